/*
 * A single routine flickers the light until onVictory is set, then fades the intensity to zero and
 * ends. Each flicker draws a random length and random targets, and blends to them from whatever
 * the light shows at that moment, so flickers join without a jump. The victory subscription, held
 * from OnEnable to OnDisable, sets the flag that ends both the running flicker and the loop.
 */
#include "game/characters/UFOLightJiggle.h"

#include "engine/base/MathUtil.h"
#include "engine/base/Random.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "game/flow/GameControl.h"
#include "game/level/LevelControl.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UFOLightJiggle);

namespace {
constexpr float kFadeTime = 0.5f;
}

void UFOLightJiggle::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("triggerSection", triggerSection);
    v.Field("startPosition", startPosition);
    v.Field("myLight", myLight);
    v.Field("rangeRange", rangeRange);
    v.Field("intensityRange", intensityRange);
    v.Field("colorRange", colorRange);
    v.Field("wobbleRange", wobbleRange);
    v.Field("changeEvery", changeEvery);
    v.Field("onVictory", onVictory);
}

void UFOLightJiggle::OnEnable() {
    // The callback captures a bare this, so the subscription must not outlast the component;
    // OnDisable drops it.
    victory_ = GameControl::OnVictory.Subscribe([this] { OnVictory(); });
}

void UFOLightJiggle::OnDisable() {
    victory_.Reset();
}

void UFOLightJiggle::OnVictory() {
    const LevelControl* level = GameControl::CurrentLevel();
    // The section is compared at the moment of the victory, and the flag is only ever raised here,
    // so later wins elsewhere change nothing.
    if (level && level->currentSection() == triggerSection) onVictory = true;
}

void UFOLightJiggle::Start() {
    StartRoutine(FlickerCR());
}

engine::Routine UFOLightJiggle::FlickerCR() {
    while (!GameControl::CurrentLevel()) co_await engine::NextFrame();
    // Replaces any assigned light with the one on this object. Without one, the object still
    // wanders and the light steps are skipped.
    myLight = GetComponent<engine::Light>();
    startPosition = transform().position();
    while (!onVictory) {
        const float length = engine::Random::Range(changeEvery.x, changeEvery.y);
        // Offset from the start position, not the current one, so the wander stays within
        // wobbleRange and cannot drift away.
        const glm::vec3 toPosition = startPosition + engine::Random::insideUnitSphere() * wobbleRange;
        const float toRange = engine::Random::Range(rangeRange.x, rangeRange.y);
        const float toIntensity = engine::Random::Range(intensityRange.x, intensityRange.y);
        const engine::Color toColor = colorRange.Evaluate(engine::Random::value());
        const glm::vec3 fromPosition = transform().position();
        const engine::Light* light = myLight.Get();
        const float fromRange = light ? light->range : 0.0f;
        const float fromIntensity = light ? light->intensity : 0.0f;
        const engine::Color fromColor = light ? light->color : engine::Color(1.0f);
        // Testing onVictory here cuts a flicker short, and the fade then begins from the intensity
        // reached so far.
        for (float elapsed = 0.0f; elapsed < length && !onVictory; elapsed += engine::Time::deltaTime()) {
            // With a length of 0.2 s, 0.05 s elapsed gives t = 0.25.
            const float t = length > 0.0f ? engine::Clamp01(elapsed / length) : 1.0f;
            transform().SetPosition(engine::Lerp(fromPosition, toPosition, t));
            if (engine::Light* l = myLight.Get()) {
                l->range = engine::Lerp(fromRange, toRange, t);
                l->intensity = engine::Lerp(fromIntensity, toIntensity, t);
                l->color = engine::Lerp(fromColor, toColor, t);
            }
            co_await engine::NextFrame();
        }
        // Needed when length is 0: the inner loop then never yields, and without this wait the
        // outer loop would spin inside one frame.
        co_await engine::NextFrame();
    }
    const float fromIntensity = myLight ? myLight.Get()->intensity : 0.0f;
    for (float elapsed = 0.0f;; elapsed += engine::Time::deltaTime()) {
        const float t = engine::Clamp01(elapsed / kFadeTime);
        if (engine::Light* l = myLight.Get()) l->intensity = engine::Lerp(fromIntensity, 0.0f, t);
        // Tested after the write, so the last step sets the intensity to exactly 0 before the
        // routine ends.
        if (t >= 1.0f) break;
        co_await engine::NextFrame();
    }
}

}  // namespace game
