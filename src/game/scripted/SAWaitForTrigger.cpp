#include "game/scripted/SAWaitForTrigger.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Routine.h"
#include "game/characters/Character.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SAWaitForTrigger);

engine::Routine SAWaitForTrigger::RunScriptedAction(engine::Ref<Character> person) {
    engine::Ref<SAWaitForTrigger> self(this);
    Status verdict = Status::stop;
    co_await StandardPreamble(person, verdict);
    if (verdict != Status::run) co_return;
    while (self && !trigger) co_await engine::NextFrame();
}

void SAWaitForTrigger::VisitFields(engine::FieldVisitor& v) {
    ScriptedAction::VisitFields(v);
    v.Field("trigger", trigger);
}

}  // namespace game
