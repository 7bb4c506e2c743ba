#pragma once
// Releases a person's list held on a wait-for-trigger action; reset holds it again.
#include "engine/core/Ref.h"
#include "game/common/Triggerable.h"

namespace game {

class SAWaitForTrigger;

class TriggerCharacter : public Triggerable {
    ENGINE_COMPONENT(TriggerCharacter)
  public:
    engine::Ref<SAWaitForTrigger> actionToTrigger;

    void Trigger() override { SetFlag(true); }
    void ResetTrigger() override { SetFlag(false); }

    void VisitFields(engine::FieldVisitor& v) override;

  private:
    void SetFlag(bool value);
};

}  // namespace game
