#pragma once
// Fires one of the two one-shot animation triggers of the person.
#include "game/common/ScriptedAction.h"

namespace game {

class SAAnimTrigger : public ScriptedAction {
    ENGINE_COMPONENT(SAAnimTrigger)
  public:
    bool triggerA = false;  // "Trigger_A" when set, else "Trigger_B"

    engine::Routine RunScriptedAction(engine::Ref<Character> person) override;
    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
