#include "game/scripted/SASetRotation.h"

#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/characters/Character.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SASetRotation);

engine::Routine SASetRotation::RunScriptedAction(engine::Ref<Character> person) {
    Status verdict = Status::stop;
    co_await StandardPreamble(person, verdict);
    if (verdict != Status::run) co_return;
    person->transform().SetRotation(engine::Euler(setRotation));
}

void SASetRotation::VisitFields(engine::FieldVisitor& v) {
    ScriptedAction::VisitFields(v);
    v.Field("setRotation", setRotation);
}

}  // namespace game
