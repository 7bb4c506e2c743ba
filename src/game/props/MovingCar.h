#pragma once
// A car or cart that drives its own route of waypoints, turning its wheels and bobbing its body
// as it goes. It can wait for the first tap or for a trigger, repeat its route and be told to
// stop at the next waypoint.
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/base/MathTypes.h"
#include "engine/core/Ref.h"
#include "game/common/Triggerable.h"
#include "game/level/Waypoint.h"

namespace game {

class MovingCar : public Triggerable {
    ENGINE_COMPONENT(MovingCar)
  public:
    bool stopAtWaypoint = false;
    float defaultMoveSpeed = 4.0f;  // for waypoints whose speed is below 0.001
    float wheelSpeedOverride = 8.0f;
    float rotationSpeed = 360.0f;  // degrees per second
    float wheelRotationFactor = 114.65f;
    engine::Vector3 wheelRotationDirection{-1.0f, 0.0f, 0.0f};  // the wheel's own frame
    bool repeat = false;
    bool waitForInitialTouch = false;
    bool waitForTrigger = false;
    bool teleportToStartPoint = false;
    bool disableRotation = false;
    bool disableVerticalRotation = false;
    bool keepWheelsTurning = false;
    engine::Ref<engine::GameObject> carBody;
    std::vector<engine::Ref<engine::GameObject>> wheels{4};
    float bobHeight = 0.0f;
    float bobSpeed = 1.0f;  // seconds of one bob cycle
    engine::AnimationCurve bodyBob;
    float bobTotal = 0.0f;
    engine::Vector3 bobEulerStart{0.0f};
    engine::Vector3 bobEulerEnd{0.0f};
    engine::Quaternion bobRotStart{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Quaternion bobRotEnd{1.0f, 0.0f, 0.0f, 0.0f};
    engine::AnimationCurve bodyRotBob;  // not used
    std::vector<Waypoint> waypoints;
    bool firstLoop = true;
    bool travelCRStarted = false;
    bool showDebugGizmos = false;
    float bobEvaluation = 0.0f;  // the current bob amount

    void Trigger() override;
    void ResetTrigger() override;
    // One frame of wheels and bob at the given travel speed.
    void SpinWheels(float moveSpeed);

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::Routine TravelCR();
    // Speeds below 0.001 take the default, so that every leg of the route ends.
    float LegSpeed(const Waypoint& wp) const;
    engine::Quaternion LookAtNode(const engine::Vector3& node) const;
};

}  // namespace game
