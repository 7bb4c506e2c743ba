#include "game/scripted/SAMoveWaypoints.h"

#include <fmt/format.h>

#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/characters/Character.h"
#include "game/flow/GameControl.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SAMoveWaypoints);

namespace {

// A node closer than this horizontally counts as straight above or below.
constexpr float kStraightAbove = 1e-5f;
// Below this an entry's speed counts as unset (the authoring check's own bound).
constexpr float kUnsetSpeed = 0.001f;
constexpr float kFallbackSpeed = 4.0f;  // the class default, when defaultMoveSpeed is unset too

}  // namespace

engine::Routine SAMoveWaypoints::CheckGoOn(engine::Ref<Character> person, bool& goOn, bool& paused) {
    engine::Ref<SAMoveWaypoints> self(this);
    Status verdict = CheckCharacterReady(person.Get());
    paused = verdict == Status::pause;
    if (paused) co_await WaitWhilePaused(person, verdict);
    goOn = self && verdict == Status::run && !interrupt;
}

// Per leg, within one frame: turn, step, and on arrival go straight on to the next leg, so a
// route of nodes that are all reached at once takes no frames. Otherwise the wait comes after
// the step and the readiness check after the wait.
engine::Routine SAMoveWaypoints::RunScriptedAction(engine::Ref<Character> person) {
    engine::Ref<SAMoveWaypoints> self(this);
    co_await engine::WaitSeconds(startDelay);
    if (!self) co_return;
    if (!waypoints.empty())
        engine::Log::Warning("{0}: Migrate waypoints to MoveWaypoints", gameObject().name());
    if (moveWaypoints.empty()) co_return;

    bool goOn = false;
    bool paused = false;
    co_await CheckGoOn(person, goOn, paused);
    if (!goOn) co_return;

    engine::Quaternion targetRotation = person->transform().rotation();
    for (size_t i = 0; i < moveWaypoints.size(); ++i) {
        if (!moveWaypoints[i].node) continue;
        if (moveWaypoints[i].moveDelay > 0.0f) {
            person->SetAnim(useStartAnimationAfterMove ? person->startAnim : CharacterAnim::Idle, false);
            co_await engine::WaitSeconds(moveWaypoints[i].moveDelay);
            if (!self) co_return;
        }
        co_await CheckGoOn(person, goOn, paused);
        if (!goOn) co_return;
        // The route may have changed during the waits.
        if (i >= moveWaypoints.size() || !moveWaypoints[i].node) continue;

        for (size_t t = 0; t < moveWaypoints[i].triggers.size(); ++t)
            GameControl::Interact(&moveWaypoints[i].triggers[t]);
        float speed = moveWaypoints[i].moveSpeed;
        if (speed < kUnsetSpeed) {
            // A walk at no speed never arrives and would hold the whole action list.
            const float fallback = defaultMoveSpeed >= kUnsetSpeed ? defaultMoveSpeed : kFallbackSpeed;
            engine::Log::Warning("{0}: route entry {1} has speed {2}, walking at {3}", gameObject().name(), i,
                                 speed, fallback);
            speed = fallback;
        }
        const engine::Ref<engine::GameObject> node = moveWaypoints[i].node;
        person->SetAnim(movementAnim, false);
        person->SetAnimSpeed(speed);

        engine::Vector3 flat = node->transform().position() - person->transform().position();
        flat.y = 0.0f;
        if (glm::length(flat) > kStraightAbove)
            targetRotation = engine::LookRotation(flat, {0.0f, 1.0f, 0.0f});

        while (true) {
            engine::Transform& body = person->transform();
            const float dt = engine::Time::deltaTime();
            body.SetRotation(engine::RotateTowards(body.rotation(), targetRotation, rotationSpeed * dt));
            const engine::Vector3 goal = node->transform().position();
            body.SetPosition(engine::MoveTowards(body.position(), goal, speed * dt));
            if (engine::SamePosition(body.position(), goal)) break;

            co_await engine::NextFrame();
            if (!self || !person) co_return;
            if (!node) break;
            co_await CheckGoOn(person, goOn, paused);
            if (!goOn) co_return;
            if (paused) {
                person->SetAnim(movementAnim, false);
                person->SetAnimSpeed(speed);
            }
            if (!node) break;
        }
    }

    if (matchFinalRotation && !moveWaypoints.empty() && moveWaypoints.back().node) {
        const engine::Ref<engine::GameObject> last = moveWaypoints.back().node;
        // A person who cannot turn (no turning speed) takes the rotation at once.
        if (rotationSpeed <= 0.0f) person->transform().SetRotation(last->transform().rotation());
        while (last && !engine::SameRotation(person->transform().rotation(), last->transform().rotation())) {
            co_await CheckGoOn(person, goOn, paused);
            if (!goOn || !last) co_return;
            engine::Transform& body = person->transform();
            body.SetRotation(engine::RotateTowards(body.rotation(), last->transform().rotation(),
                                                   rotationSpeed * engine::Time::deltaTime()));
            co_await engine::NextFrame();
            if (!self || !person) co_return;
        }
    }

    if (useStartAnimationAfterMove) person->SetAnim(person->startAnim, false);
}

void SAMoveWaypoints::OnValidate(engine::content::ContentCheck* report) {
    defaultMoveSpeed = moveSpeed;
    for (size_t i = 0; i < moveWaypoints.size(); ++i) {
        Waypoint& w = moveWaypoints[i];
        if (w.moveSpeed >= kUnsetSpeed) continue;
        if (report)
            report->Warning(*this, fmt::format("moveWaypoints[{0}].moveSpeed", i),
                            fmt::format("speed {0} never arrives; takes {1}", w.moveSpeed, defaultMoveSpeed));
        w.moveSpeed = defaultMoveSpeed;
    }
    if (waypoints.size() > moveWaypoints.size()) {
        if (report) report->Warning(*this, "waypoints", "obsolete route format; migrate it to moveWaypoints");
        moveWaypoints.clear();
        for (const engine::Ref<engine::GameObject>& node : waypoints)
            moveWaypoints.emplace_back(node, std::vector<InteractPlayer>{}, 0.0f, defaultMoveSpeed, nullptr);
        engine::Log::Warning("{0}: Waypoints Migrated", gameObject().name());
    }
}

void SAMoveWaypoints::VisitFields(engine::FieldVisitor& v) {
    ScriptedAction::VisitFields(v);
    v.Field("useStartAnimationAfterMove", useStartAnimationAfterMove);
    v.Field("matchFinalRotation", matchFinalRotation);
    v.Field("moveSpeed", moveSpeed);
    v.Field("defaultMoveSpeed", defaultMoveSpeed);
    v.Field("rotationSpeed", rotationSpeed);
    v.Field("waypoints", waypoints);
    v.Field("moveWaypoints", moveWaypoints);
    v.Field("movementAnim", movementAnim);
    v.Field("showDebugGizmos", showDebugGizmos);
    v.Field("interrupt", interrupt);
}

}  // namespace game
