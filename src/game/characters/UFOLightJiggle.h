#pragma once
// The flickering light under a UFO: it wanders, changes range, brightness and colour in short
// random flickers, and fades out when the section it belongs to is won.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/Gradient.h"
#include "engine/base/Subscription.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
class Light;
}  // namespace engine

namespace game {

class UFOLightJiggle : public engine::Behaviour {
    ENGINE_COMPONENT(UFOLightJiggle)
  public:
    int triggerSection = 0;
    glm::vec3 startPosition{0.0f};
    engine::Ref<engine::Light> myLight;
    glm::vec2 rangeRange{0.0f};
    glm::vec2 intensityRange{0.0f};
    engine::Gradient colorRange;
    float wobbleRange = 0.0f;
    glm::vec2 changeEvery{0.1f, 0.2f};  // seconds of one flicker
    bool onVictory = false;

    void OnVictory();

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine FlickerCR();
    engine::Subscription victory_;
};

}  // namespace game
