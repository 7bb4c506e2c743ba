#include "engine/gl/ProceduralPoses.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

#include "engine/animation/Animator.h"
#include "engine/base/MathUtil.h"
#include "engine/core/FieldVisitor.h"

namespace engine {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
constexpr float kShakeRate = 9.0f;  // jitter cycles per cycle of the pose rate

struct PoseSum {
    Vector3 offset{0.0f};
    Vector3 rotation{0.0f};
    bool any = false;

    void Add(const ProceduralPose& p, float seconds, float shift) {
        const float phase = seconds * p.rate + shift;
        offset += p.offset;
        offset.y += p.bobHeight * 0.5f * (1.0f - std::cos(phase * kTau));  // rests at the bottom
        rotation += p.rotation;
        rotation.z += p.swayAngle * std::sin(phase * kTau);
        rotation.x += p.shakeAngle * std::sin(phase * kTau * kShakeRate);
        rotation.y += p.shakeAngle * std::sin(phase * kTau * kShakeRate * 1.37f);
        any = true;
    }
};

}  // namespace

void ProceduralPose::VisitFields(FieldVisitor& v) {
    v.Field("offset", offset);
    v.Field("rotation", rotation);
    v.Field("bobHeight", bobHeight);
    v.Field("swayAngle", swayAngle);
    v.Field("shakeAngle", shakeAngle);
    v.Field("rate", rate);
}

void IntPoseEntry::VisitFields(FieldVisitor& v) {
    v.Field("value", value);
    v.Field("pose", pose);
}

void BoolPoseEntry::VisitFields(FieldVisitor& v) {
    v.Field("parameter", parameter);
    v.Field("pose", pose);
}

void PoseTable::VisitFields(FieldVisitor& v) {
    v.Field("selectorParameter", selectorParameter);
    v.Field("rateParameter", rateParameter);
    v.Field("phaseParameter", phaseParameter);
    v.Field("intPoses", intPoses);
    v.Field("boolPoses", boolPoses);
}

void PoseTable::SetIntPose(int value, const ProceduralPose& pose) {
    for (IntPoseEntry& e : intPoses)
        if (e.value == value) {
            e.pose = pose;
            return;
        }
    intPoses.push_back({value, pose});
}

void PoseTable::SetBoolPose(std::string_view parameter, const ProceduralPose& pose) {
    for (BoolPoseEntry& e : boolPoses)
        if (e.parameter == parameter) {
            e.pose = pose;
            return;
        }
    boolPoses.push_back({std::string(parameter), pose});
}

Matrix4x4 PoseTable::PoseMatrix(const Animator& animator, double time) const {
    float rate = animator.speed;
    if (!rateParameter.empty() && animator.HasParameter(rateParameter))
        rate *= animator.GetFloat(rateParameter);
    const float shift = phaseParameter.empty() ? 0.0f : animator.GetFloat(phaseParameter);
    // Wrapped so float sines stay smooth over a long run; the jump every 1000 s is one frame.
    const float seconds = static_cast<float>(std::fmod(time * rate, 1000.0));

    PoseSum sum;
    if (!selectorParameter.empty() && animator.HasParameter(selectorParameter)) {
        const int value = animator.GetInteger(selectorParameter);
        for (const IntPoseEntry& e : intPoses)
            if (e.value == value) {
                sum.Add(e.pose, seconds, shift);
                break;
            }
    }
    for (const BoolPoseEntry& e : boolPoses)
        if (animator.GetBool(e.parameter)) sum.Add(e.pose, seconds, shift);
    if (!sum.any) return Matrix4x4(1.0f);
    return glm::translate(Matrix4x4(1.0f), sum.offset) * glm::mat4_cast(Euler(sum.rotation));
}

PoseTable& PoseTable::current() {
    static PoseTable table;
    return table;
}

}  // namespace engine
