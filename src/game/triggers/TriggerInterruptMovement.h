#pragma once
// Cuts short people's waypoint walks; reset lets the next walks run to their end again.
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/common/Triggerable.h"
#include "game/scripted/SAMoveWaypoints.h"

namespace game {

class TriggerInterruptMovement : public Triggerable {
    ENGINE_COMPONENT(TriggerInterruptMovement)
  public:
    std::vector<engine::Ref<SAMoveWaypoints>> movementToInterrupt;

    void Trigger() override { SetInterrupt(true); }
    void ResetTrigger() override { SetInterrupt(false); }

    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("movementToInterrupt", movementToInterrupt);
    }

  private:
    void SetInterrupt(bool value);
};

}  // namespace game
