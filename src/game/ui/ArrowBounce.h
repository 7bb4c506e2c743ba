#pragma once
// Bobs a pointer arrow up and back on a loop, squashing it as it goes.
#include <glm/vec3.hpp>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Behaviour.h"

namespace game {

class ArrowBounce : public engine::Behaviour {
    ENGINE_COMPONENT(ArrowBounce)
  public:
    float bounceTime = 0.0f;
    glm::vec3 bounceHeight{0.0f};
    engine::AnimationCurve bounceCurve;
    engine::AnimationCurve xScaleCurve;
    engine::AnimationCurve yScaleCurve;
    glm::vec3 startLocalPos{0.0f};
    glm::vec3 jumpLocalPos{0.0f};
    float samplePos = 0.0f;

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void Update() override;
};

}  // namespace game
