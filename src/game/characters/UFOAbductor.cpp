/*
 * One routine carries the whole course: it waits for a level, bobs around the start position until
 * rescue is set, frees the captive once and climbs to escapeHeight. Trigger and ResetTrigger only
 * change the flag, which the bob loop reads once a frame, so a trigger that comes before the level
 * is ready still counts.
 */
#include "game/characters/UFOAbductor.h"

#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/characters/Abductee.h"
#include "game/flow/GameControl.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UFOAbductor);

namespace {
constexpr float kClimbAcceleration = 4.0f;  // metres per second, each second
constexpr float kBeamShrinkSpeed = 4.0f;    // scale units per second
}  // namespace

void UFOAbductor::VisitFields(engine::FieldVisitor& v) {
    Triggerable::VisitFields(v);
    v.Field("standardWobble", standardWobble);
    v.Field("wobbleSpeed", wobbleSpeed);
    v.Field("escapeSpeed", escapeSpeed);
    v.Field("startPosition", startPosition);
    v.Field("beam", beam);
    v.Field("abductee", abductee);
    v.Field("rescue", rescue);
}

void UFOAbductor::Trigger() {
    rescue = true;
}

void UFOAbductor::ResetTrigger() {
    rescue = false;
}

void UFOAbductor::Start() {
    // Replaces any loaded value; must be taken before the bob moves the object.
    startPosition = transform().position();
    StartRoutine(HoverCR());
}

engine::Routine UFOAbductor::HoverCR() {
    while (!GameControl::CurrentLevel()) co_await engine::NextFrame();
    engine::Transform& t = transform();
    while (!rescue) {
        // w runs from 0 to 1 and back, so a full bob lasts twice wobbleSpeed. With wobble 0.2, w =
        // 0.25 gives 2 * 0.2 * 0.25 - 0.2 = -0.1 m. A wobbleSpeed of 0 holds the lowest point.
        const float w =
            wobbleSpeed > 0.0f
                ? engine::Clamp01(engine::PingPong(engine::Time::time(), wobbleSpeed) / wobbleSpeed)
                : 0.0f;
        t.SetPosition(startPosition +
                      glm::vec3(0.0f, 1.0f, 0.0f) * (2.0f * standardWobble * w - standardWobble));
        co_await engine::NextFrame();
    }
    if (Abductee* captive = abductee.Get()) captive->Rescue();
    // Compares world height, not distance climbed. From rest at height 0 the climb takes about
    // sqrt(2 * 500 / 4) = 15.8 s.
    while (t.position().y < escapeHeight) {
        const float dt = engine::Time::deltaTime();
        escapeSpeed += kClimbAcceleration * dt;
        t.SetPosition(t.position() + glm::vec3(0.0f, escapeSpeed * dt, 0.0f));
        if (engine::GameObject* b = beam.Get())
            b->transform().SetLocalScale(
                engine::MoveTowards(b->transform().localScale(), glm::vec3(0.0f), kBeamShrinkSpeed * dt));
        co_await engine::NextFrame();
    }
}

}  // namespace game
