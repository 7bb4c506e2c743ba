#pragma once
// Jitters its object about its parent's origin for good: each shake picks a new random end and
// glides there from the last one over shakesDelay.
#include "engine/animation/AnimationCurve.h"
#include "engine/base/MathTypes.h"
#include "engine/core/Behaviour.h"

namespace game {

class ShakeObject : public engine::Behaviour {
    ENGINE_COMPONENT(ShakeObject)
  public:
    engine::Vector3 shakeStrength{0.1f};
    float shakesDelay = 0.025f;  // seconds per shake
    engine::AnimationCurve shakeCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;

  private:
    engine::Routine ShakeCR();
};

}  // namespace game
