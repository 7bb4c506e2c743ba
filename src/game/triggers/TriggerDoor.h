#pragma once
// A hinged door on this object: opens to triggerEuler and closes back to the pose it was placed in.
// One motion runs at a time and follows the current direction, so a reset while opening turns the
// door round from where it stands.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/AnimationCurve.h"
#include "game/triggers/Triggerable.h"

namespace game {

class TriggerDoor : public Triggerable {
    ENGINE_COMPONENT(TriggerDoor)
  public:
    glm::vec3 triggerEuler{0.0f};                       // local Euler angles of the open door
    glm::quat triggerRotation{1.0f, 0.0f, 0.0f, 0.0f};  // computed when started
    glm::quat resetRotation{1.0f, 0.0f, 0.0f, 0.0f};    // computed when started: the door as placed
    float rotationTime = 0.5f;                          // seconds from closed to open
    engine::AnimationCurve openCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    bool trigger = false;  // direction: true while opening
    bool coroutineRunning = false;
    float timer = 0.0f;  // 0 closed .. rotationTime open
    bool playSFX = true;
    bool playTaptic = true;

    void Trigger() override;
    void ResetTrigger() override;
    // True while the motion still has to go in the current direction.
    bool Opening() const;

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;

  private:
    engine::Routine MotionCR();
};

}  // namespace game
