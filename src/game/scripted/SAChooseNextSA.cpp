#include "game/scripted/SAChooseNextSA.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Routine.h"
#include "game/characters/Character.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SAChooseNextSA);

engine::Routine SAChooseNextSA::RunScriptedAction(engine::Ref<Character> person) {
    Status verdict = Status::stop;
    co_await StandardPreamble(person, verdict);
    if (verdict != Status::run) co_return;
    // The preamble's run verdict means the person is still there.
    person->SetNextScriptedAction(nextScriptableAction, CharacterStatus::Default);
}

void SAChooseNextSA::VisitFields(engine::FieldVisitor& v) {
    ScriptedAction::VisitFields(v);
    v.Field("nextScriptableAction", nextScriptableAction);
}

}  // namespace game
