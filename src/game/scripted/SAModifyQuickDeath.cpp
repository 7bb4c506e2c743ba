#include "game/scripted/SAModifyQuickDeath.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Routine.h"
#include "game/characters/Character.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SAModifyQuickDeath);

engine::Routine SAModifyQuickDeath::RunScriptedAction(engine::Ref<Character> person) {
    Status verdict = Status::stop;
    co_await StandardPreamble(person, verdict);
    if (verdict != Status::run) co_return;
    person->quickDeath = changeQuickDeathTo;
}

void SAModifyQuickDeath::VisitFields(engine::FieldVisitor& v) {
    ScriptedAction::VisitFields(v);
    v.Field("changeQuickDeathTo", changeQuickDeathTo);
}

}  // namespace game
