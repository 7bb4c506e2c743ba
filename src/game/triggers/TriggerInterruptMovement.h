#pragma once
// Cuts short people's waypoint walks; reset lets the next walks run to their end again.
#include <vector>

#include "engine/core/Ref.h"
#include "game/common/Triggerable.h"

namespace game {

class SAMoveWaypoints;

class TriggerInterruptMovement : public Triggerable {
    ENGINE_COMPONENT(TriggerInterruptMovement)
  public:
    std::vector<engine::Ref<SAMoveWaypoints>> movementToInterrupt;

    void Trigger() override { SetInterrupt(true); }
    void ResetTrigger() override { SetInterrupt(false); }

    void VisitFields(engine::FieldVisitor& v) override;

  private:
    void SetInterrupt(bool value);
};

}  // namespace game
