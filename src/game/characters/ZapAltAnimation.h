#pragma once
// The wobble of a zapped body or object: random per-axis scale pulses eased by a curve.
#include <glm/vec2.hpp>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Behaviour.h"

namespace game {

class ZapAltAnimation : public engine::Behaviour {
    ENGINE_COMPONENT(ZapAltAnimation)
  public:
    glm::vec2 zapMultiplier{1.1f, 0.9f};  // range of the scale factor drawn per axis
    glm::vec2 lerpRange{0.1f, 0.2f};      // range of one pulse's duration, seconds
    engine::AnimationCurve zapCurve;      // easing over 0..1
    bool animating = false;

    // Starts the wobble; while one runs, only keeps it going.
    void Animate();
    // The running pulse finishes, then the start scale comes back.
    void StopAnimate() { animating = false; }

    void VisitFields(engine::FieldVisitor& v) override;

  private:
    engine::Routine AnimateCR();
    engine::RoutineHandle wobble_;
};

}  // namespace game
