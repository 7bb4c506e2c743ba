/*
 * Runs one endless routine from Start that moves the object between random local offsets. Each
 * shake begins from the offset picked for the one before, and the local position is overwritten
 * throughout, so any placement must come from the parent.
 */
#include "game/props/ShakeObject.h"

#include "engine/base/MathUtil.h"
#include "engine/base/Random.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ShakeObject);

void ShakeObject::Start() {
    StartRoutine(ShakeCR());
}

engine::Routine ShakeObject::ShakeCR() {
    engine::Vector3 from(0.0f);
    transform().SetLocalPosition(from);
    for (;;) {
        // Squaring favours small offsets: a roll of 0.5 gives a quarter of the strength. One sign
        // serves all three axes, so they flip together.
        const float r1 = engine::Random::value(), r2 = engine::Random::value(), r3 = engine::Random::value();
        const float sign = engine::Random::value() > 0.5f ? -1.0f : 1.0f;
        const engine::Vector3 to =
            engine::Vector3(r1 * r1 * shakeStrength.x, r2 * r2 * shakeStrength.y, r3 * r3 * shakeStrength.z) *
            sign;
        // A shake of no length lands on its end at once rather than dividing by zero.
        for (float elapsed = 0.0f; elapsed < shakesDelay; elapsed += engine::Time::deltaTime()) {
            transform().SetLocalPosition(engine::Lerp(from, to, shakeCurve.Evaluate(elapsed / shakesDelay)));
            co_await engine::NextFrame();
        }
        if (shakesDelay <= 0.0f) transform().SetLocalPosition(to);
        // This wait gives up the frame even when shakesDelay is 0; without it the outer loop would
        // then never return.
        co_await engine::NextFrame();
        from = to;
    }
}

void ShakeObject::VisitFields(engine::FieldVisitor& v) {
    v.Field("shakeStrength", shakeStrength);
    v.Field("shakesDelay", shakesDelay);
    v.Field("shakeCurve", shakeCurve);
}

}  // namespace game
