#pragma once
// A swinging door: opens to triggerEuler and back to its placed pose, turning round from where it
// stands when the command changes mid-swing; while it stands open it bounces on its hinge.
#include "engine/animation/AnimationCurve.h"
#include "engine/base/MathTypes.h"
#include "game/triggers/TriggerDoorMotion.h"

namespace game {

class TruckDoor : public TriggerDoorMotion {
    ENGINE_COMPONENT(TruckDoor)
  public:
    engine::Vector3 triggerEuler{0.0f};  // open, local Euler degrees
    engine::Quaternion triggerRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Quaternion resetRotation{1.0f, 0.0f, 0.0f, 0.0f};  // the door as placed
    float rotationTime = 0.5f;
    engine::Vector3 bounceEuler{0.0f};
    engine::Quaternion bounceRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float bounceTime = 0.5f;
    engine::AnimationCurve bounceCurve;

    void Trigger() override;

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;
    void Update() override;

    float MotionTime() const override { return rotationTime; }
    void Place(float r) override;
    void Settle(bool open) override;

  private:
    float bounceClock_ = 0.0f;
};

}  // namespace game
