#pragma once
// The swaying of a UFO: each axis swings between its minimum and maximum angle along its own
// curve and period. A trigger switches to a second parameter set.
#include <glm/vec3.hpp>

#include "engine/animation/AnimationCurve.h"
#include "game/common/Triggerable.h"

namespace game {

class UFORotate : public Triggerable {
    ENGINE_COMPONENT(UFORotate)
  public:
    glm::vec3 maxRotation{5.0f, 360.0f, 7.0f};  // degrees
    glm::vec3 minRotation{-8.0f, 0.0f, -5.0f};
    engine::AnimationCurve xCurve;
    engine::AnimationCurve yCurve;
    engine::AnimationCurve zCurve;
    glm::vec3 rotationSpeeds{1.2f, 4.0f, 0.7f};  // periods in seconds

    // Used while triggered.
    glm::vec3 maxRotationTrig{5.0f, 360.0f, 7.0f};
    glm::vec3 minRotationTrig{-8.0f, 0.0f, -5.0f};
    engine::AnimationCurve xCurveTrig;
    engine::AnimationCurve yCurveTrig;
    engine::AnimationCurve zCurveTrig;
    glm::vec3 rotationSpeedsTrig{1.2f, 4.0f, 0.7f};

    bool triggered = false;
    glm::vec3 randomStart{0.0f};  // per-axis time offsets, drawn when started

    void Trigger() override;
    void ResetTrigger() override;

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;
    void LateUpdate() override;
};

}  // namespace game
