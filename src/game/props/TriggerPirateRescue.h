#pragma once
// A pirate ship sails off screen, comes back close up and lowers its gangplank. Every firing
// (reset too) starts the voyage again beside any that still runs.
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/base/MathTypes.h"
#include "engine/core/Ref.h"
#include "game/common/Triggerable.h"

namespace game {

class MovingCar;

class TriggerPirateRescue : public Triggerable {
    ENGINE_COMPONENT(TriggerPirateRescue)
  public:
    static constexpr float kLandShake = 0.25f;

    bool pirateRescue = false;  // set: the trigger does nothing
    engine::Ref<MovingCar> boat;
    float offscreenMoveTime = 2.0f;
    std::vector<engine::Ref<engine::GameObject>> moveOffScreen;  // from, to
    float distanceScale = 1.0f;                                  // not used
    float onScreenMoveTime = 3.0f;
    std::vector<engine::Ref<engine::GameObject>> moveOnScreen;  // from (a whole pose), to
    engine::Vector3 closeScale{1.0f};
    float gangPlankTime = 2.0f;
    engine::Ref<engine::GameObject> gangPlank;
    std::vector<engine::Ref<engine::GameObject>> moveGangPlank;  // from, to
    engine::AnimationCurve gangPlankRotationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    void Trigger() override { Sail(); }
    void ResetTrigger() override { Sail(); }

    void VisitFields(engine::FieldVisitor& v) override;

  private:
    // Each of the three lists needs its two objects; without them the voyage is refused.
    void Sail();
    engine::Routine SailCR();
    engine::Routine MoveBoat(float seconds, engine::Ref<engine::GameObject> from,
                             engine::Ref<engine::GameObject> to);
};

}  // namespace game
