/*
 * Drives an object along its waypoints from one long routine, TravelCR, which moves and turns it
 * and calls SpinWheels for each frame of wheel and body motion. Start launches the routine unless
 * the car waits for a trigger. The commands talk to it through stopAtWaypoint, which it checks
 * between legs and after each delay, not during a drive. Start must run before the first bob,
 * since it works out the two body rotations that SpinWheels blends.
 */
#include "game/props/MovingCar.h"

#include <limits>

#include "engine/base/Log.h"
#include "engine/base/MathUtil.h"
#include "engine/base/Random.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/flow/GameControl.h"

namespace game {

ENGINE_REGISTER_COMPONENT(MovingCar);

namespace {
constexpr float kSlowestSpeed = 0.001f;
}

void MovingCar::Awake() {
    // A random phase within one cycle, so cars with the same settings don't bob in step.
    bobTotal = engine::Random::Range(0.0f, bobSpeed);
}

void MovingCar::Start() {
    bobRotStart = engine::Euler(bobEulerStart);
    bobRotEnd = engine::Euler(bobEulerEnd);
    if (!waitForTrigger) StartRoutine(TravelCR());
}

void MovingCar::Trigger() {
    // Clearing the flag first withdraws a stop that the running routine has not yet reached. The
    // routine leaves travelCRStarted set, so later triggers do no more than this.
    stopAtWaypoint = false;
    if (!travelCRStarted) StartRoutine(TravelCR());
}

void MovingCar::ResetTrigger() {
    engine::Log::Info("Reset");
    stopAtWaypoint = true;
}

void MovingCar::SpinWheels(float moveSpeed) {
    const float dt = engine::Time::deltaTime();
    bobTotal += dt;
    for (const auto& ref : wheels)
        if (engine::GameObject* wheel = ref.Get())
            wheel->transform().Rotate(wheelRotationDirection, wheelRotationFactor * moveSpeed * dt);
    engine::GameObject* body = carBody.Get();
    if (!body) return;
    // Maps the running time to a 0 to 1 position in the cycle: with bobSpeed 2 and bobTotal 5,
    // Repeat gives 1 and the curve is read at 0.5. A bobSpeed of 0 reads the curve's start and
    // avoids the division.
    bobEvaluation = bodyBob.Evaluate(bobSpeed > 0.0f ? engine::Repeat(bobTotal, bobSpeed) / bobSpeed : 0.0f);
    engine::Transform& t = body->transform();
    engine::Vector3 p = t.localPosition();
    // Height is set outright, not added, so the bob cannot drift; the body's own local x and z are
    // kept.
    p.y = bobHeight * bobEvaluation;
    t.SetLocalPosition(p);
    t.SetLocalRotation(engine::Slerp(bobRotStart, bobRotEnd, bobEvaluation));
}

float MovingCar::LegSpeed(const Waypoint& wp) const {
    if (wp.moveSpeed >= kSlowestSpeed) return wp.moveSpeed;
    // With no usable speed at all, the largest float makes one step longer than the leg, so the
    // car jumps to the node on the first frame in which time passes.
    return defaultMoveSpeed >= kSlowestSpeed ? defaultMoveSpeed : std::numeric_limits<float>::max();
}

engine::Quaternion MovingCar::LookAtNode(const engine::Vector3& node) const {
    engine::Vector3 target = node;
    const engine::Vector3 here = transform().position();
    // Levelling the target with the car leaves a purely horizontal direction, so the car turns
    // without pitching on slopes.
    if (disableVerticalRotation) target.y = here.y;
    return engine::LookRotation(target - here, engine::Vector3(0.0f, 1.0f, 0.0f));
}

// A lap: each waypoint's delay (wheels turning with keepWheelsTurning), its triggers, then the
// drive to its node (waypoint 0 is where the lap starts: reached by teleport on repeated laps).
// A pending stop ends the lap at the next delay or arrival.
engine::Routine MovingCar::TravelCR() {
    travelCRStarted = true;
    // These waits come before the route is looked at, so a car without a route also holds its
    // wheels still until the first tap.
    if (waitForInitialTouch) {
        while (!GameControl::CurrentLevel()) co_await engine::NextFrame();
        while (!GameControl::InitialTouch()) co_await engine::NextFrame();
    }
    // A leg needs two waypoints, and the teleport below reads waypoints[1]. With fewer, the car
    // stays put and turns its wheels for good; a repeating lap over an empty route would loop
    // without ever giving up the frame.
    if (waypoints.size() < 2)
        for (;;) {
            SpinWheels(wheelSpeedOverride);
            co_await engine::NextFrame();
        }
    for (;;) {
        for (size_t i = 0; i < waypoints.size() && !stopAtWaypoint; ++i) {
            const Waypoint& wp = waypoints[i];
            if (keepWheelsTurning) {
                for (float elapsed = 0.0f; elapsed < wp.moveDelay; elapsed += engine::Time::deltaTime()) {
                    SpinWheels(waypoints[i].moveSpeed);
                    co_await engine::NextFrame();
                }
            } else {
                co_await engine::WaitSeconds(wp.moveDelay);
            }
            // A stop may have arrived during the delay; leaving here keeps this waypoint's
            // triggers from firing.
            if (stopAtWaypoint) break;
            for (const InteractPlayer& trigger : waypoints[i].triggers) GameControl::Interact(&trigger);
            engine::Transform& t = transform();
            // Waypoint 0 has a delay and triggers but no drive. Without the teleport, a repeated
            // lap goes straight from the last node to waypoint 1.
            if (i == 0) {
                if (!firstLoop && teleportToStartPoint) {
                    t.SetPosition(waypoints[0].WaypointPos());
                    if (!disableRotation) t.SetRotation(LookAtNode(waypoints[1].WaypointPos()));
                }
                firstLoop = false;
                continue;
            }
            const engine::Vector3 node = waypoints[i].WaypointPos();
            // Worked out once from where the leg begins, so the car turns towards one fixed
            // heading while it drives.
            const engine::Quaternion facing = LookAtNode(node);
            const float speed = LegSpeed(waypoints[i]);
            for (;;) {
                const float dt = engine::Time::deltaTime();
                if (!disableRotation)
                    t.SetRotation(engine::RotateTowards(t.rotation(), facing, rotationSpeed * dt));
                t.SetPosition(engine::MoveTowards(t.position(), node, speed * dt));
                SpinWheels(waypoints[i].moveSpeed);
                // Tested after the move and before the wait, so the next waypoint's delay begins
                // in the frame of arrival.
                if (engine::SamePosition(t.position(), node)) break;
                co_await engine::NextFrame();
            }
        }
        if (!repeat || stopAtWaypoint) break;
    }
    // With keepWheelsTurning the routine outlives the route, and the parked car goes on turning
    // its wheels at wheelSpeedOverride.
    if (!keepWheelsTurning) co_return;
    for (;;) {
        SpinWheels(wheelSpeedOverride);
        co_await engine::NextFrame();
    }
}

// The two bob rotations are visited as well, but Start overwrites them from the Euler fields, so
// those are the ones to set.
void MovingCar::VisitFields(engine::FieldVisitor& v) {
    Triggerable::VisitFields(v);
    v.Field("stopAtWaypoint", stopAtWaypoint);
    v.Field("defaultMoveSpeed", defaultMoveSpeed);
    v.Field("wheelSpeedOverride", wheelSpeedOverride);
    v.Field("rotationSpeed", rotationSpeed);
    v.Field("wheelRotationFactor", wheelRotationFactor);
    v.Field("wheelRotationDirection", wheelRotationDirection);
    v.Field("repeat", repeat);
    v.Field("waitForInitialTouch", waitForInitialTouch);
    v.Field("waitForTrigger", waitForTrigger);
    v.Field("teleportToStartPoint", teleportToStartPoint);
    v.Field("disableRotation", disableRotation);
    v.Field("disableVerticalRotation", disableVerticalRotation);
    v.Field("keepWheelsTurning", keepWheelsTurning);
    v.Field("carBody", carBody);
    v.Field("wheels", wheels);
    v.Field("bobHeight", bobHeight);
    v.Field("bobSpeed", bobSpeed);
    v.Field("bodyBob", bodyBob);
    v.Field("bobTotal", bobTotal);
    v.Field("bobEulerStart", bobEulerStart);
    v.Field("bobEulerEnd", bobEulerEnd);
    v.Field("bobRotStart", bobRotStart);
    v.Field("bobRotEnd", bobRotEnd);
    v.Field("bodyRotBob", bodyRotBob);
    v.Field("waypoints", waypoints);
    v.Field("firstLoop", firstLoop);
    v.Field("travelCRStarted", travelCRStarted);
    v.Field("showDebugGizmos", showDebugGizmos);
    v.Field("bobEvaluation", bobEvaluation);
}

}  // namespace game
