#pragma once
// Objects that swirl about an axis through this object once triggered, and on reset fly back,
// one by one, to the poses of their fix objects while the camera shakes.
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/base/MathTypes.h"
#include "engine/core/Ref.h"
#include "game/common/Triggerable.h"

namespace game {

class SwirlyThing : public Triggerable {
    ENGINE_COMPONENT(SwirlyThing)
  public:
    static constexpr float kFixShake = 1.0f;
    static constexpr float kFixPause = 4.0f;
    static constexpr float kFixLongShake = 5.0f;

    engine::Vector3 swirlyRotateDir{0.0f, 0.0f, 1.0f};  // world axis
    float swirlyRotateSpeed = 22.5f;                    // degrees per second
    std::vector<engine::Ref<engine::GameObject>> swirlyGOs;
    std::vector<engine::Ref<engine::GameObject>> swirlyFixGO;  // one target per swirling object
    std::vector<float> swirlyRotationModifier;                 // 0 keeps the object still
    std::vector<engine::Vector3> swirlyLocalRotation;          // own spin, degrees per second
    std::vector<float> fixDelay;
    std::vector<float> fixLerpTime;
    engine::AnimationCurve fixPosCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve fixRotCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    bool swirlyStarted = false;
    bool fixSwirly = false;

    void Trigger() override;
    void ResetTrigger() override { fixSwirly = true; }

    void VisitFields(engine::FieldVisitor& v) override;

  private:
    engine::Routine SwirlCR();
    engine::Routine FixCR(size_t i);
};

}  // namespace game
