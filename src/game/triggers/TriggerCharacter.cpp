#include "game/triggers/TriggerCharacter.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "game/scripted/SAWaitForTrigger.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TriggerCharacter);

void TriggerCharacter::VisitFields(engine::FieldVisitor& v) {
    v.Field("actionToTrigger", actionToTrigger);
}

void TriggerCharacter::SetFlag(bool value) {
    if (SAWaitForTrigger* action = actionToTrigger.Get()) action->TriggerScriptedAction(value);
}

}  // namespace game
