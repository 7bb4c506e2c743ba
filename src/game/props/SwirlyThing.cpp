/*
 * Swirls a list of objects in one coroutine until a reset is seen, then starts a fix coroutine for
 * each object and shakes the camera twice. The lists run parallel by index, and At supplies a
 * default where a tuning list is too short. The first trigger sets swirlyStarted and nothing here
 * clears it, so later triggers are ignored. A reset merely raises fixSwirly, which the swirl loop
 * checks once a frame.
 */
#include "game/props/SwirlyThing.h"

#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/services/Haptics.h"
#include "game/triggers/TriggerEffects.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SwirlyThing);

namespace {
// Lets the tuning lists be shorter than swirlyGOs: an index past the end yields the fallback
// instead of reading out of range.
template <typename T>
T At(const std::vector<T>& values, size_t i, T fallback) {
    return i < values.size() ? values[i] : fallback;
}
}  // namespace

void SwirlyThing::Trigger() {
    if (swirlyStarted) return;
    swirlyStarted = true;
    // Forgets a reset that came before the first trigger; left set, it would end the swirl loop
    // before its first step.
    fixSwirly = false;
    StartRoutine(SwirlCR());
}

engine::Routine SwirlyThing::SwirlCR() {
    while (!fixSwirly) {
        const float dt = engine::Time::deltaTime();
        const engine::Vector3 centre = transform().position();
        for (size_t i = 0; i < swirlyGOs.size(); ++i) {
            engine::GameObject* go = swirlyGOs[i].Get();
            const float modifier = At(swirlyRotationModifier, i, 0.0f);
            // A zero or absent modifier skips the object's own spin as well as its orbit.
            if (!go || modifier == 0.0f) continue;
            // At the default 22.5 degrees per second, a modifier of 2 gives 45, a full circle in 8
            // seconds; a negative one reverses the orbit.
            go->transform().RotateAround(centre, swirlyRotateDir, swirlyRotateSpeed * dt * modifier);
            go->transform().Rotate(At(swirlyLocalRotation, i, engine::Vector3(0.0f)) * dt,
                                   engine::Space::Self);
        }
        co_await engine::NextFrame();
    }
    // The fixes are started, not awaited, so they run side by side, each after its own delay, and
    // the first shake does not wait for them.
    for (size_t i = 0; i < swirlyGOs.size(); ++i) StartRoutine(FixCR(i));
    ShakeActiveCamera(kFixShake);
    engine::Haptics::HeavyImpact();
    co_await engine::WaitSeconds(kFixPause);
    ShakeActiveCamera(kFixLongShake);
}

engine::Routine SwirlyThing::FixCR(size_t i) {
    co_await engine::WaitSeconds(At(fixDelay, i, 0.0f));
    // Looked up after the delay, since the object may have gone in the meantime. The index itself
    // is not checked, so swirlyGOs must not shrink once the fixes start.
    engine::GameObject* go = swirlyGOs[i].Get();
    if (!go || i >= swirlyFixGO.size() || !swirlyFixGO[i]) co_return;
    engine::Transform& t = go->transform();
    const engine::Vector3 fromPos = t.position();
    const engine::Quaternion fromRot = t.rotation();
    const engine::Vector3 fromScale = t.localScale();
    const float lerpTime = At(fixLerpTime, i, 0.0f);
    // Blends from the pose held when the delay ended. The target is read again at each step, so a
    // moving fix object is followed. Position and rotation go through their clamped curves, while
    // scale uses p directly.
    co_await BlendOver(lerpTime, [this, i, fromPos, fromRot, fromScale](float p) {
        engine::GameObject* o = swirlyGOs[i].Get();
        const engine::GameObject* fix = swirlyFixGO[i].Get();
        if (!o || !fix) return;
        const engine::Transform& f = fix->transform();
        engine::Transform& ot = o->transform();
        ot.SetPosition(engine::Lerp(fromPos, f.position(), engine::Clamp01(fixPosCurve.Evaluate(p))));
        ot.SetRotation(engine::Lerp(fromRot, f.rotation(), engine::Clamp01(fixRotCurve.Evaluate(p))));
        ot.SetLocalScale(engine::Lerp(fromScale, f.localScale(), p));
    });
    go = swirlyGOs[i].Get();
    const engine::GameObject* fix = swirlyFixGO[i].Get();
    if (!go || !fix) co_return;
    // Copies the target pose exactly, even if a curve does not end at 1.
    go->transform().SetPosition(fix->transform().position());
    go->transform().SetRotation(fix->transform().rotation());
    go->transform().SetLocalScale(fix->transform().localScale());
    engine::Haptics::MediumImpact();
}

void SwirlyThing::VisitFields(engine::FieldVisitor& v) {
    Triggerable::VisitFields(v);
    v.Field("swirlyRotateDir", swirlyRotateDir);
    v.Field("swirlyRotateSpeed", swirlyRotateSpeed);
    v.Field("swirlyGOs", swirlyGOs);
    v.Field("swirlyFixGO", swirlyFixGO);
    v.Field("swirlyRotationModifier", swirlyRotationModifier);
    v.Field("swirlyLocalRotation", swirlyLocalRotation);
    v.Field("fixDelay", fixDelay);
    v.Field("fixLerpTime", fixLerpTime);
    v.Field("fixPosCurve", fixPosCurve);
    v.Field("fixRotCurve", fixRotCurve);
    v.Field("swirlyStarted", swirlyStarted);
    v.Field("fixSwirly", fixSwirly);
}

}  // namespace game
