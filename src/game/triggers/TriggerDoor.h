#pragma once
// A hinged door on this object: opens to triggerEuler and closes back to the pose it was placed in.
// One motion runs at a time and follows the current direction, so a reset while opening turns the
// door round from where it stands.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/AnimationCurve.h"
#include "game/triggers/TriggerDoorMotion.h"

namespace game {

class TriggerDoor : public TriggerDoorMotion {
    ENGINE_COMPONENT(TriggerDoor)
  public:
    glm::vec3 triggerEuler{0.0f};                       // local Euler angles of the open door
    glm::quat triggerRotation{1.0f, 0.0f, 0.0f, 0.0f};  // computed when started
    glm::quat resetRotation{1.0f, 0.0f, 0.0f, 0.0f};    // computed when started: the door as placed
    float rotationTime = 0.5f;                          // seconds from closed to open
    engine::AnimationCurve openCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    bool playSFX = true;
    bool playTaptic = true;

    void Trigger() override;

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;

  private:
    float MotionTime() const override;
    void Place(float r) override;
    void Settle(bool open) override;
};

}  // namespace game
