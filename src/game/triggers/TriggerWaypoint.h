#pragma once
// The gate a waypoint can wait on: the ride stops there until something fires this trigger.
#include "game/common/Triggerable.h"

namespace game {

class TriggerWaypoint : public Triggerable {
    ENGINE_COMPONENT(TriggerWaypoint)
  public:
    bool triggered() const { return triggered_; }

    void Trigger() override { triggered_ = true; }
    void ResetTrigger() override { triggered_ = false; }

  private:
    bool triggered_ = false;
};

}  // namespace game
