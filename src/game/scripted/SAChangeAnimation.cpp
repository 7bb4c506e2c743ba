#include "game/scripted/SAChangeAnimation.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Routine.h"
#include "game/characters/Character.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SAChangeAnimation);

engine::Routine SAChangeAnimation::RunScriptedAction(engine::Ref<Character> person) {
    Status verdict = Status::stop;
    co_await StandardPreamble(person, verdict);
    if (verdict != Status::run) co_return;
    person->SetAnim(changeAnim, false);
}

void SAChangeAnimation::VisitFields(engine::FieldVisitor& v) {
    ScriptedAction::VisitFields(v);
    v.Field("changeAnim", changeAnim);
}

}  // namespace game
