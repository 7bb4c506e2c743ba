/*
 * Computes the local rotation afresh in each LateUpdate from the clock, the active parameter set
 * and a per-axis time offset; no angle carries over between frames. Trigger and ResetTrigger
 * choose the set, and a switch shows at the next LateUpdate without a blend.
 */
#include "game/characters/UFORotate.h"

#include "engine/base/MathUtil.h"
#include "engine/base/Random.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UFORotate);

void UFORotate::VisitFields(engine::FieldVisitor& v) {
    Triggerable::VisitFields(v);
    v.Field("maxRotation", maxRotation);
    v.Field("minRotation", minRotation);
    v.Field("xCurve", xCurve);
    v.Field("yCurve", yCurve);
    v.Field("zCurve", zCurve);
    v.Field("rotationSpeeds", rotationSpeeds);
    v.Field("maxRotationTrig", maxRotationTrig);
    v.Field("minRotationTrig", minRotationTrig);
    v.Field("xCurveTrig", xCurveTrig);
    v.Field("yCurveTrig", yCurveTrig);
    v.Field("zCurveTrig", zCurveTrig);
    v.Field("rotationSpeedsTrig", rotationSpeedsTrig);
    v.Field("triggered", triggered);
    v.Field("randomStart", randomStart);
}

void UFORotate::Trigger() {
    triggered = true;
}

void UFORotate::ResetTrigger() {
    triggered = false;
}

void UFORotate::Start() {
    // An offset of up to one period can start an axis anywhere on its curve, which keeps several
    // UFOs out of step. The triggered set uses the same offsets.
    for (int axis = 0; axis < 3; ++axis)
        randomStart[axis] = engine::Random::Range(0.0f, rotationSpeeds[axis]);
}

void UFORotate::LateUpdate() {
    const glm::vec3& lo = triggered ? minRotationTrig : minRotation;
    const glm::vec3& hi = triggered ? maxRotationTrig : maxRotation;
    const glm::vec3& periods = triggered ? rotationSpeedsTrig : rotationSpeeds;
    const engine::AnimationCurve* curves[3] = {triggered ? &xCurveTrig : &xCurve,
                                               triggered ? &yCurveTrig : &yCurve,
                                               triggered ? &zCurveTrig : &zCurve};
    const float now = engine::Time::time();
    glm::vec3 angles{0.0f};
    for (int axis = 0; axis < 3; ++axis) {
        // A zero period holds the axis at the curve's start.
        const float period = periods[axis];
        // With offset 1, time 9 and period 4, Repeat(10, 4) is 2 and the phase is 0.5.
        const float phase = period > 0.0f ? engine::Repeat(randomStart[axis] + now, period) / period : 0.0f;
        // The clamp keeps the angle between lo and hi even if the curve overshoots.
        const float s = engine::Clamp01(curves[axis]->Evaluate(phase));
        angles[axis] = lo[axis] + (hi[axis] - lo[axis]) * s;
    }
    // Replaces the whole local rotation, so any lasting tilt belongs on a parent.
    transform().SetLocalRotation(engine::Euler(angles));
}

}  // namespace game
