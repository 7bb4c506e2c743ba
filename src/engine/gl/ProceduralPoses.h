#pragma once
// How an Animator's parameters show without animation clips: simple procedural poses, chosen by
// data the game or content fills in (the engine knows no parameter names of its own).
//
// One int parameter (`selectorParameter`, e.g. the game's animation number) picks a pose from
// `intPoses`; each bool parameter named in `boolPoses` adds its pose while it is true. A float
// parameter (`rateParameter`) and Animator::speed scale the pose's rate; another
// (`phaseParameter`, in cycles of each pose) shifts its phase so a crowd does not bob in step.
//
// The pose is drawn only: it moves the animator's object and everything under it in the picture,
// never the Transforms the game reads.
#include <string>
#include <vector>

#include "engine/base/MathTypes.h"

namespace engine {

class Animator;
class FieldVisitor;

struct ProceduralPose {
    Vector3 offset{0.0f};     // in the animator object's frame
    Vector3 rotation{0.0f};   // Euler degrees: a lean, a fall (90 about x), a crouch tilt
    float bobHeight = 0.0f;   // up-down, units
    float swayAngle = 0.0f;   // side-to-side roll, degrees
    float shakeAngle = 0.0f;  // fast jitter (fear, being zapped), degrees
    float rate = 1.0f;        // cycles per second of bob and sway

    void VisitFields(FieldVisitor& v);
};

struct IntPoseEntry {
    int value = 0;
    ProceduralPose pose;
    void VisitFields(FieldVisitor& v);
};

struct BoolPoseEntry {
    std::string parameter;
    ProceduralPose pose;
    void VisitFields(FieldVisitor& v);
};

struct PoseTable {
    std::string selectorParameter;
    std::string rateParameter;
    std::string phaseParameter;
    std::vector<IntPoseEntry> intPoses;
    std::vector<BoolPoseEntry> boolPoses;

    // Replaces the entry for `value`, or adds it.
    void SetIntPose(int value, const ProceduralPose& pose);
    void SetBoolPose(std::string_view parameter, const ProceduralPose& pose);

    // The pose as a matrix in the animator object's frame at game time `time`; identity when
    // no entry applies. Allocates nothing.
    Matrix4x4 PoseMatrix(const Animator& animator, double time) const;

    void VisitFields(FieldVisitor& v);

    // The table in use; `current() = {}` empties it.
    static PoseTable& current();
};

}  // namespace engine
