#pragma once
// A person held in a UFO's beam or an alien pod: sways while captive, and once rescued floats
// down to its landing spot, cheers and is counted by the level. It cannot be zapped.
#include <glm/vec3.hpp>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
}

namespace game {

class CharacterBody;
class TriggerAlienPod;

class Abductee : public engine::Behaviour {
    ENGINE_COMPONENT(Abductee)
  public:
    glm::vec3 landPosition{0.0f};  // local
    glm::vec3 landEuler{0.0f, 180.0f, 0.0f};
    engine::Ref<CharacterBody> body;
    float wobbleTime = 2.0f;  // seconds of one sway from one end to the other
    engine::AnimationCurve wobbleCurve;
    glm::vec3 wobble0{0.0f};  // local sway ends
    glm::vec3 wobble1{0.0f};
    bool rescued = false;
    float landSpeed = 1.0f;  // metres per second
    float rescueCountDelay = 0.25f;
    engine::Ref<TriggerAlienPod> myPod;  // set by the pod holding the person

    void Rescue();

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;

  private:
    engine::Routine CaptivityCR();
    engine::Routine CountRescueCR();
};

}  // namespace game
