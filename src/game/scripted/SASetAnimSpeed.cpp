#include "game/scripted/SASetAnimSpeed.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Routine.h"
#include "game/characters/Character.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SASetAnimSpeed);

engine::Routine SASetAnimSpeed::RunScriptedAction(engine::Ref<Character> person) {
    Status verdict = Status::stop;
    co_await StandardPreamble(person, verdict);
    if (verdict != Status::run) co_return;
    person->SetAnimSpeed(animSpeed);
}

void SASetAnimSpeed::VisitFields(engine::FieldVisitor& v) {
    ScriptedAction::VisitFields(v);
    v.Field("animSpeed", animSpeed);
}

}  // namespace game
