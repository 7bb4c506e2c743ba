#pragma once
// Arrows shot from arrowInWorld at this object's position, from a pool of maxArrows copies of
// arrowPrefab. A flight ends on target, or when its arrow is next in line to be reused.
#include <vector>

#include "engine/core/Ref.h"
#include "game/common/Triggerable.h"

namespace game {

class TriggerArrowFlight : public Triggerable {
    ENGINE_COMPONENT(TriggerArrowFlight)
  public:
    float targetWidth = 0.25f;
    float forwardSpeed = 16.0f;    // units per second
    float rotationSpeed = 360.0f;  // degrees per second
    engine::Ref<engine::GameObject> arrowPrefab;
    engine::Ref<engine::GameObject> arrowInWorld;            // the launch pose
    std::vector<engine::Ref<engine::GameObject>> arrowPool;  // made once a level is current
    int maxArrows = 5;
    int nextArrow = 0;
    int arrowTotal = 0;

    void Trigger() override;
    // Not supported: logs an error.
    void ResetTrigger() override;

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;

  private:
    engine::Routine FillPoolCR();
    engine::Routine FlightCR(int arrowIndex, int arrowNumber);
};

}  // namespace game
