#pragma once
// Releases a person's list held on a wait-for-trigger action; reset holds it again.
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/common/Triggerable.h"
#include "game/scripted/SAWaitForTrigger.h"

namespace game {

class TriggerCharacter : public Triggerable {
    ENGINE_COMPONENT(TriggerCharacter)
  public:
    engine::Ref<SAWaitForTrigger> actionToTrigger;

    void Trigger() override { SetFlag(true); }
    void ResetTrigger() override { SetFlag(false); }

    void VisitFields(engine::FieldVisitor& v) override { v.Field("actionToTrigger", actionToTrigger); }

  private:
    void SetFlag(bool value) {
        if (SAWaitForTrigger* action = actionToTrigger.Get()) action->TriggerScriptedAction(value);
    }
};

}  // namespace game
