#include "game/characters/ZapAltAnimation.h"

#include "engine/base/MathUtil.h"
#include "engine/base/Random.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ZapAltAnimation);

void ZapAltAnimation::Animate() {
    // A second Animate while running would remember a mid-pulse scale as the start; keep one.
    if (engine::RoutineScheduler::Current().IsRunning(wobble_)) {
        animating = true;
        return;
    }
    wobble_ = StartRoutine(AnimateCR());
}

// Each pulse: the first step lands in the frame it starts, one step a frame after that; the
// stop flag is read only between pulses.
engine::Routine ZapAltAnimation::AnimateCR() {
    animating = true;
    const glm::vec3 startScale = transform().localScale();
    glm::vec3 from = startScale;
    while (animating) {
        const float duration = engine::Random::Range(lerpRange.x, lerpRange.y);
        glm::vec3 to = startScale;
        for (int axis = 0; axis < 3; ++axis)
            to[axis] *= engine::Random::Range(zapMultiplier.x, zapMultiplier.y);
        float timer = 0.0f;
        do {
            timer += engine::Time::deltaTime();
            const float t = engine::Clamp01(zapCurve.Evaluate(duration > 0.0f ? timer / duration : 1.0f));
            transform().SetLocalScale(from + (to - from) * t);
            co_await engine::NextFrame();
        } while (timer < duration);
        from = to;
    }
    transform().SetLocalScale(startScale);
}

void ZapAltAnimation::VisitFields(engine::FieldVisitor& v) {
    v.Field("zapMultiplier", zapMultiplier);
    v.Field("lerpRange", lerpRange);
    v.Field("zapCurve", zapCurve);
    v.Field("animating", animating);
}

}  // namespace game
