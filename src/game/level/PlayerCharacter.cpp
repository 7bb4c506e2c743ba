#include "game/level/PlayerCharacter.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/flow/GameControl.h"
#include "game/level/LevelControl.h"
#include "game/level/Section.h"
#include "game/triggers/TriggerWaypoint.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PlayerCharacter);

namespace {

// Whether yaw y (not wrapped) lies inside the section's allowed arc. L > R means the arc
// passes through north.
bool YawAllowed(const Section* section, float y) {
    if (!section || section->noRotationLimit) return true;
    const float l = section->leftYRotationRange, r = section->rightYRotationRange;
    if (l <= r) return l <= y && y <= r;
    return !(r < y && y < l);
}

}  // namespace

void PlayerCharacter::VisitFields(engine::FieldVisitor& v) {
    v.Field("rotationSpeedWaypoint", rotationSpeedWaypoint);
    v.Field("rotationSpeedPlayer", rotationSpeedPlayer);
}

void PlayerCharacter::SetStartingPos() {
    LevelControl* level = GameControl::CurrentLevel();
    if (!level) return;
    const int current = level->currentSection();
    if (current <= 0) {
        const Section* s = GameControl::CurrentSection();
        if (!s || s->waypoints.empty()) return;
        transform().SetPositionAndRotation(s->WaypointPos(0), s->WaypointRot(0));
        return;
    }
    if (current > static_cast<int>(level->sections.size())) return;
    const Section& previous = level->sections[static_cast<size_t>(current - 1)];
    if (previous.waypoints.empty()) return;
    const size_t last = previous.waypoints.size() - 1;
    transform().SetPositionAndRotation(previous.WaypointPos(last), previous.WaypointRot(last));
}

// Per waypoint, frame by frame:
//   leg start (same frame as the previous waypoint's end): note the start rotation and distance;
//   each ride frame: wait, then step by moveSpeed * deltaTime and blend the rotation by the
//     smooth step of the progress, so arrival and the look rotation coincide;
//   arrival frame: fire the triggers, then turn on the spot if anything is left to turn;
//   then the gate (one frame at a time), then moveDelay seconds.
engine::Routine PlayerCharacter::MoveRoute(std::vector<Waypoint>* routeToFollow) {
    if (!routeToFollow) {
        engine::Log::Error("Route Error");
        co_return;
    }
    engine::Transform& rig = transform();
    engine::Quaternion startRotation = rig.rotation();
    engine::Quaternion lookRotation = startRotation;
    co_await engine::NextFrame();

    for (size_t i = 0; i < routeToFollow->size(); ++i) {
        Waypoint& w = (*routeToFollow)[i];
        if (!w.node) {
            // Its pose would read as the world origin.
            engine::Log::Warning("{0}: waypoint {1} has no node, skipped", gameObject().name(), i);
            continue;
        }
        lookRotation = w.WaypointRot();
        startRotation = rig.rotation();
        const float totalDistance = glm::distance(rig.position(), w.WaypointPos());
        if (w.moveSpeed < 0.001f) w.moveSpeed = 3.0f;

        while (!engine::SamePosition(rig.position(), w.WaypointPos())) {
            co_await engine::NextFrame();
            if (!w.node) break;  // removed during the ride: the rig stops where it is
            const engine::Vector3 target = w.WaypointPos();
            rig.SetPosition(
                engine::MoveTowards(rig.position(), target, w.moveSpeed * engine::Time::deltaTime()));
            const float remaining = glm::distance(rig.position(), target);
            const float p =
                totalDistance > 0.0f ? engine::Clamp01((totalDistance - remaining) / totalDistance) : 1.0f;
            rig.SetRotation(engine::Lerp(startRotation, lookRotation, p * p * (3.0f - 2.0f * p)));
        }

        for (const InteractPlayer& trigger : w.triggers)
            if (trigger.triggerable) GameControl::Interact(&trigger);

        // A rig that cannot turn (no turning speed) snaps instead of waiting for ever.
        while (rotationSpeedWaypoint > 0.0f && !engine::SameRotation(rig.rotation(), lookRotation)) {
            rig.SetRotation(engine::RotateTowards(rig.rotation(), lookRotation,
                                                  rotationSpeedWaypoint * engine::Time::deltaTime()));
            co_await engine::NextFrame();
        }
        rig.SetRotation(lookRotation);

        while (w.waitForTrigger && !w.waitForTrigger->triggered()) co_await engine::NextFrame();
        if (w.moveDelay > 0.0f) co_await engine::WaitSeconds(w.moveDelay);
    }
}

void PlayerCharacter::SetYaw(float yaw) {
    const engine::Vector3 e = transform().eulerAngles();
    transform().SetRotation(engine::Euler(e.x, yaw, e.z));
}

void PlayerCharacter::RotateViewEdge(float xPercent, float threshold) {
    float d;
    if (xPercent > 1.0f - threshold)
        d = xPercent - (1.0f - threshold);
    else if (xPercent < threshold)
        d = xPercent - threshold;
    else
        return;
    const float y = transform().eulerAngles().y + engine::Clamp(d / threshold, -1.0f, 1.0f) *
                                                      rotationSpeedPlayer * engine::Time::deltaTime();
    if (!YawAllowed(GameControl::CurrentSection(), y)) return;
    SetYaw(y);
}

void PlayerCharacter::RotateViewPan(float xPercent) {
    if (std::fabs(xPercent) <= 0.1f) return;
    const float d = xPercent > 0.0f ? (xPercent - 0.1f) / 0.9f : (xPercent + 0.1f) / 0.9f;
    const float y = transform().eulerAngles().y +
                    engine::Clamp(d, -1.0f, 1.0f) * rotationSpeedPlayer * engine::Time::deltaTime();
    if (!YawAllowed(GameControl::CurrentSection(), y)) return;
    SetYaw(y);
}

bool PlayerCharacter::RotateViewKeyboard(float xPercent) {
    float y = transform().eulerAngles().y +
              engine::Clamp(xPercent, -1.0f, 1.0f) * rotationSpeedPlayer * engine::Time::deltaTime();
    const Section* section = GameControl::CurrentSection();
    bool clamped = false;
    if (!YawAllowed(section, y)) {
        const float l = section->leftYRotationRange, r = section->rightYRotationRange;
        if (l <= r)
            y = y > r ? r : l;
        else
            y = std::fabs(y - r) < std::fabs(y - l) ? r : l;
        clamped = true;
    }
    SetYaw(y);
    return clamped;
}

}  // namespace game
