#pragma once
// Holds a list until a trigger sets its flag. The flag stays set until the trigger is reset, so
// a later run passes at once.
#include "game/common/ScriptedAction.h"

namespace game {

class SAWaitForTrigger : public ScriptedAction {
    ENGINE_COMPONENT(SAWaitForTrigger)
  public:
    bool trigger = false;

    // Set by the character trigger when it fires, cleared when it is reset.
    void TriggerScriptedAction(bool value) { trigger = value; }

    engine::Routine RunScriptedAction(engine::Ref<Character> person) override;
    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
