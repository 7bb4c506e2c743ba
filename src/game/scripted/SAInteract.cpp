#include "game/scripted/SAInteract.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Routine.h"
#include "game/characters/Character.h"
#include "game/flow/GameControl.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SAInteract);

engine::Routine SAInteract::RunScriptedAction(engine::Ref<Character> person) {
    Status verdict = Status::stop;
    co_await StandardPreamble(person, verdict);
    if (verdict != Status::run) co_return;
    // Index loop: a fired trigger may change this list.
    for (size_t i = 0; i < interactWith.size(); ++i) GameControl::Interact(&interactWith[i]);
}

void SAInteract::VisitFields(engine::FieldVisitor& v) {
    ScriptedAction::VisitFields(v);
    v.Field("interactWith", interactWith);
}

}  // namespace game
