#pragma once
// Fades a text in and out along a curve, from its own colour to the same colour transparent.
#include <glm/vec4.hpp>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
class FieldVisitor;
}  // namespace engine

namespace game {

class PulseText : public engine::Behaviour {
    ENGINE_COMPONENT(PulseText)
  public:
    engine::Ref<engine::Text> text;
    float pulseTime = 1.0f;
    engine::AnimationCurve pulseCurve;
    float totalTime = 0.0f;
    glm::vec4 colorA{1.0f};
    glm::vec4 colorB{1.0f};

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void Update() override;
};

}  // namespace game
