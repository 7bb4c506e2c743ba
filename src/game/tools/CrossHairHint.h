#pragma once
// A spinning crosshair that shows the player where to tap: grows in when triggered (once per
// level), spins until reset, then shrinks away.
#include "engine/base/MathTypes.h"
#include "engine/core/Ref.h"
#include "game/common/Triggerable.h"

namespace game {

class CrossHairHint : public Triggerable {
    ENGINE_COMPONENT(CrossHairHint)
  public:
    engine::Ref<engine::GameObject> crossHairGO;
    engine::Vector3 rotationVector{0.0f, 0.0f, 180.0f};  // degrees per second, own axes
    float scaleInTimer = 1.0f;                           // seconds of growing in
    float scaleOutTimer = 0.5f;                          // divisor of the shrinking scale
    bool triggered = false;
    bool stopped = false;

    // Shows the crosshair; later calls do nothing.
    void Trigger() override;
    // Makes it shrink away.
    void ResetTrigger() override { stopped = true; }

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;

  private:
    engine::Routine ShowCR();
};

}  // namespace game
