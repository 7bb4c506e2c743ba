/*
 * Plays a timed effect whose look follows from the time since activation: Update turns it into a
 * progress, reads the curves and places the rings, glow and light from them. OnEnable stamps the
 * start time and starts the sound coroutine, so activating the object again replays the effect
 * from the beginning. Once the time is up, Update deactivates the object without drawing a step at
 * progress 1.
 */
#include "game/props/TeleportEffect.h"

#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/level/AudioManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TeleportEffect);

namespace {
// With the glow value held to 0..1, the light's intensity runs from 0.5 to 3.0.
constexpr float kGlowLightBase = 0.5f;
constexpr float kGlowLightRange = 2.5f;
}  // namespace

void TeleportEffect::OnEnable() {
    startTime = engine::Time::time();
    StartRoutine(SoundCR());
}

engine::Routine TeleportEffect::SoundCR() {
    // Half of the default 1.2 seconds puts the sound at 0.6.
    co_await engine::WaitSeconds(teleportTime * 0.5f);
    if (AudioManager* audio = AudioManager::inst.Get()) AudioManager::PlaySingleSound(&audio->teleportSFX);
}

void TeleportEffect::Update() {
    const float elapsed = engine::Time::time() - startTime;
    // Leaving here also covers a teleportTime of 0, which would otherwise be a divisor below.
    if (elapsed >= teleportTime) {
        gameObject().SetActive(false);
        return;
    }
    lerp = elapsed / teleportTime;
    const float a = engine::Clamp01(ringHeightOverTime.Evaluate(lerp));
    const float b = engine::Clamp01(glowScaleCurveOverTime.Evaluate(lerp));
    // Rings and heights pair up by index; a ring without a height is left as it stands.
    for (size_t i = 0; i < teleportRings.size() && i < ringHeights.size(); ++i) {
        engine::GameObject* ring = teleportRings[i].Get();
        if (!ring) continue;
        engine::Transform& t = ring->transform();
        // From a start height of 10 to a final height of 2, a travel of 0.5 puts the ring at 6, so
        // its size is read from the curve at 0.6.
        const engine::Vector3 p = engine::Lerp(ringStart, ringHeights[i], a);
        t.SetLocalPosition(p);
        // A start at height 0 gives no fraction to read the size by: the ring shows full size.
        const float height = ringStart.y != 0.0f ? p.y / ringStart.y : 1.0f;
        t.SetLocalScale(engine::Vector3(engine::Clamp01(ringScaleCurvebyHeight.Evaluate(height))));
    }
    if (engine::GameObject* glow = teleportGlowObj.Get()) {
        // The glow shares the rings' travel but has its own growth: it starts at full height with
        // no width and widens to full size.
        glow->transform().SetLocalPosition(engine::Lerp(ringStart, centerHeight, a));
        glow->transform().SetLocalScale(
            engine::Lerp(engine::Vector3(0.0f, 1.0f, 0.0f), engine::Vector3(1.0f), b));
    }
    if (engine::Light* light = glowLight.Get()) light->intensity = b * kGlowLightRange + kGlowLightBase;
}

void TeleportEffect::VisitFields(engine::FieldVisitor& v) {
    v.Field("teleportRings", teleportRings);
    v.Field("ringHeights", ringHeights);
    v.Field("centerHeight", centerHeight);
    v.Field("ringStart", ringStart);
    v.Field("glowSmallScale", glowSmallScale);
    v.Field("teleportGlowObj", teleportGlowObj);
    v.Field("teleportTime", teleportTime);
    v.Field("glowLight", glowLight);
    v.Field("ringHeightOverTime", ringHeightOverTime);
    v.Field("ringScaleCurvebyHeight", ringScaleCurvebyHeight);
    v.Field("glowScaleCurveOverTime", glowScaleCurveOverTime);
    v.Field("startTime", startTime);
    v.Field("lerp", lerp);
}

}  // namespace game
