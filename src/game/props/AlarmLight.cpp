/*
 * Drives a light's intensity from a running clock. Start sets the clock's phase, then Update
 * advances it, folds it into a wave between 0 and 1 and passes that through the curve.
 */
#include "game/props/AlarmLight.h"

#include <cmath>

#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Destroy.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"

namespace game {

ENGINE_REGISTER_COMPONENT(AlarmLight);

void AlarmLight::Start() {
    if (!alarmLight) {
        engine::Destroy(this);
        return;
    }
    // Replaces any loaded pulseTotal. A clock equal to pulseTime is the peak of the wave.
    pulseTotal = startOn ? pulseTime : 0.0f;
}

void AlarmLight::Update() {
    engine::Light* light = alarmLight.Get();
    if (!light) return;
    pulseTotal += engine::Time::deltaTime();
    // With p = 3 the wave is 0 at 0 s, 0.5 at 1.5 s, 1 at 3 s, 0.5 at 4.5 s and 0 again at 6 s.
    const float p = pulseTime;
    // A pulse of no length holds the light at the curve's start instead of dividing by zero.
    const float wave = p > 0.0f ? (p - std::fabs(engine::Repeat(pulseTotal, 2.0f * p) - p)) / p : 0.0f;
    light->intensity = maxIntensity * pulseCurve.Evaluate(wave);
}

void AlarmLight::VisitFields(engine::FieldVisitor& v) {
    v.Field("alarmLight", alarmLight);
    v.Field("pulseTime", pulseTime);
    v.Field("maxIntensity", maxIntensity);
    v.Field("pulseTotal", pulseTotal);
    v.Field("startOn", startOn);
    v.Field("pulseCurve", pulseCurve);
}

}  // namespace game
