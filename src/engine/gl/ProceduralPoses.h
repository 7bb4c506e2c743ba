#pragma once
// How an Animator's parameters show without animation clips: procedural poses of a simple rig,
// chosen by data the content fills in (the engine knows no parameter or joint names of its own).
//
// One int parameter (`selectorParameter`, e.g. the game's animation number) picks a pose from
// `intPoses`, or the `fallbackValue` pose (logged once per unknown value); each bool parameter
// named in `boolPoses` adds its pose while it is true. A pose moves the whole body (offset,
// rotation, bob, sway, shake) and swings the rig's joints. Poses marked `followSpeed` run at a
// rate scaled by a float parameter (`rateParameter`); Animator::speed scales every pose. Another
// float (`phaseParameter`, in cycles) and a seeded share of `phaseSpread` per object holding an
// animator shift the phase, so a crowd does not move in step but one person's bodies do.
//
// The rig: joints named after objects under the animator ("ArmR" is the object named "ArmR" and
// everything under it), each turning about its pivot (in the animator object's frame) and
// carried by the joints of the objects above it, so the objects' nesting is the skeleton. An
// object that is no joint and has none above it moves with the whole body only.
//
// The pose is drawn only: it moves the animator's object and everything under it in the picture,
// never the Transforms the game reads.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/MathTypes.h"

namespace engine {

class Animator;
class FieldVisitor;
class GameObject;

struct RigJoint {
    std::string name;
    Vector3 pivot{0.0f};
    void VisitFields(FieldVisitor& v);
};

// One joint's turn in a pose: held at `rotation`, swinging by `swing` along a sine, and moved
// by `offset` (a body lowered onto bent legs: an X-ray body without the rig stays standing).
struct JointSwing {
    std::string joint;
    Vector3 rotation{0.0f};  // Euler degrees
    Vector3 offset{0.0f};    // in the animator object's frame, after the turn
    Vector3 swing{0.0f};     // Euler degrees either way
    float rate = 1.0f;       // swings per cycle of the pose
    float phase = 0.0f;      // cycles ahead of the pose
    int jointIndex = -1;     // filled by Resolve
    void VisitFields(FieldVisitor& v);
};

struct ProceduralPose {
    Vector3 offset{0.0f};      // in the animator object's frame
    Vector3 rotation{0.0f};    // Euler degrees: a lean, a fall (90 about x), a crouch tilt
    float bobHeight = 0.0f;    // up-down, units
    float swayAngle = 0.0f;    // side-to-side roll, degrees
    float shakeAngle = 0.0f;   // fast jitter (fear, being zapped), degrees
    float rate = 1.0f;         // cycles per second of bob, sway and swings
    bool followSpeed = false;  // the rate parameter scales the rate (walking, running)
    std::vector<JointSwing> joints;

    void VisitFields(FieldVisitor& v);
};

struct IntPoseEntry {
    int value = 0;
    std::string name;  // for the reader of the file
    ProceduralPose pose;
    void VisitFields(FieldVisitor& v);
};

struct BoolPoseEntry {
    std::string parameter;
    ProceduralPose pose;
    void VisitFields(FieldVisitor& v);
};

// One animator's pose at one time, worked out once and shared by every piece under it: the whole
// body's matrix and each swung joint's turn about its pivot.
struct PoseFrame {
    struct Joint {
        bool swung = false;
        Vector3 angles{0.0f}, shift{0.0f};  // the summed turn (Euler degrees) and shift
        Quaternion turn{1.0f, 0.0f, 0.0f, 0.0f};
        Matrix4x4 local{1.0f};  // the turn about the pivot and the shift, as one matrix
    };
    bool posed = false;  // some pose applies; otherwise everything is at rest
    Matrix4x4 body{1.0f};
    std::vector<Joint> joints;  // one a rig joint; kept between frames, so reuse allocates nothing
};

// The joints an object hangs from, innermost first.
struct JointChain {
    static constexpr size_t kMaxDepth = 16;
    std::array<int, kMaxDepth> joints{};
    size_t depth = 0;
};

struct PoseTable {
    std::string selectorParameter;
    std::string rateParameter;
    std::string phaseParameter;
    float phaseSpread = 0.0f;  // cycles
    int fallbackValue = 0;
    std::vector<RigJoint> joints;
    std::vector<IntPoseEntry> intPoses;
    std::vector<BoolPoseEntry> boolPoses;

    // Replaces the entry for `value`, or adds it.
    void SetIntPose(int value, const ProceduralPose& pose);
    void SetBoolPose(std::string_view parameter, const ProceduralPose& pose);

    // Links swings to joints by name; returns one line a problem (a swing naming no joint, a
    // joint named twice). The Set calls and Load run it.
    std::vector<std::string> Resolve();

    // The pose as a matrix in the animator object's frame at game time `time`, for `object` under
    // the animator (null: the whole body only); identity when no entry applies. Allocates its joint
    // table each call: a renderer drawing many pieces uses the parts below.
    Matrix4x4 PoseMatrix(const Animator& animator, double time, const GameObject* object = nullptr) const;

    // PoseMatrix in parts, for a caller drawing many pieces of one animator: the pose once a frame,
    // the chain once an object, and a joint's turn on top of the matrix of the joints above it.
    void Evaluate(const Animator& animator, double time, PoseFrame& out) const;
    JointChain ChainOf(const Animator& animator, const GameObject& object) const;
    void ApplyJoint(const PoseFrame& frame, int joint, Matrix4x4& m) const;
    // The rig joint named `name`, -1 for none; the nearest such object above a piece is what it
    // hangs from.
    int JointIndex(std::string_view name) const;
    // Changes whenever the rig or its poses are set again (Load, the Set calls, Resolve).
    uint64_t revision() const { return revision_; }

    void VisitFields(FieldVisitor& v);

    // Reads a pose file of the content folder ("poses.json") into this table; on a problem logs
    // one line each, names the file and keeps the table as it was.
    bool Load(std::string_view file);

    // The table in use; `current() = {}` empties it.
    static PoseTable& current();

  private:
    uint64_t revision_ = 0;
    mutable std::vector<int> warnedValues_;  // unknown selector values already logged
};

}  // namespace engine
