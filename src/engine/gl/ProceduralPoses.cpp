/*
 * Turns an animator's parameters and a time into a matrix for the body and one for each swung
 * joint. Load or the Set calls fill the table, and Resolve links swings to joints by index, which
 * Evaluate depends on; code that edits the lists directly has to call Resolve afterwards. Evaluate
 * fills a PoseFrame, ChainOf finds the joints above an object, and ApplyJoint multiplies them in
 * from the outermost down. PoseMatrix runs those three steps for a single object.
 */
#include "engine/gl/ProceduralPoses.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/MathUtil.h"
#include "engine/content/AssetChecks.h"
#include "engine/content/ContentFiles.h"
#include "engine/content/FieldReader.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
constexpr float kShakeRate = 9.0f;  // jitter cycles per cycle of the pose rate
constexpr size_t kMaxActive = 8;    // poses summed at once: the selected one and the bools

// A share in [0, 1) that differs from one animator to the next and stays put for each.
float SeededShare(uint32_t key) {
    // Mixing the bits spreads neighbouring keys apart. The remainder is at most 10006, so the
    // share stays below 1.
    uint32_t h = key * 0x9e3779b9u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    return static_cast<float>(h % 10007u) / 10007.0f;
}

struct Active {
    std::array<const ProceduralPose*, kMaxActive> poses{};
    size_t count = 0;
    // Poses past the eighth are dropped. Evaluate adds the selected int pose first, so it always
    // has a place. The pointers lead into the table's own lists, which must not change while they
    // are in use.
    void Add(const ProceduralPose& p) {
        if (count < kMaxActive) poses[count++] = &p;
    }
};

// Poses hold no references.
class NoReferences final : public content::RefResolver {
  public:
    std::string Resolve(const content::Json&, const RefField&) override {
        return "a pose file holds no references";
    }
};

std::string PoseFileProblem(std::string_view name) {
    // Loading into a scratch table leaves the one in use untouched. The details go to the log; the
    // returned text is just a summary, empty on success.
    PoseTable scratch;
    return scratch.Load(fmt::format("{}.json", name)) ? std::string() : "refused; people would stand still";
}

// `pellowick validate` reads the pose file as what it is, not as a scene.
[[maybe_unused]] const bool kPoseFileChecked = (content::RegisterAssetCheck("poses", &PoseFileProblem), true);

}  // namespace

void RigJoint::VisitFields(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("pivot", pivot);
}

// jointIndex is not visited, because Resolve derives it from the joint's name.
void JointSwing::VisitFields(FieldVisitor& v) {
    v.Field("joint", joint);
    v.Field("rotation", rotation);
    v.Field("offset", offset);
    v.Field("swing", swing);
    v.Field("rate", rate);
    v.Field("phase", phase);
}

void ProceduralPose::VisitFields(FieldVisitor& v) {
    v.Field("offset", offset);
    v.Field("rotation", rotation);
    v.Field("bobHeight", bobHeight);
    v.Field("swayAngle", swayAngle);
    v.Field("shakeAngle", shakeAngle);
    v.Field("rate", rate);
    v.Field("followSpeed", followSpeed);
    v.Field("joints", joints);
}

void IntPoseEntry::VisitFields(FieldVisitor& v) {
    v.Field("value", value);
    v.Field("name", name);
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
    v.Field("phaseSpread", phaseSpread);
    v.Field("fallbackValue", fallbackValue);
    v.Field("joints", joints);
    v.Field("intPoses", intPoses);
    v.Field("boolPoses", boolPoses);
}

// Replacing a pose keeps the entry's name; a new entry has none. The copied pose may carry joint
// indices from another rig, so Resolve must run again. Its problem lines are dropped here, and a
// swing whose joint is unknown is left at -1, which Evaluate skips.
void PoseTable::SetIntPose(int value, const ProceduralPose& pose) {
    auto it = std::find_if(intPoses.begin(), intPoses.end(),
                           [&](const IntPoseEntry& e) { return e.value == value; });
    if (it != intPoses.end())
        it->pose = pose;
    else
        intPoses.push_back({value, {}, pose});
    Resolve();
}

void PoseTable::SetBoolPose(std::string_view parameter, const ProceduralPose& pose) {
    auto it = std::find_if(boolPoses.begin(), boolPoses.end(),
                           [&](const BoolPoseEntry& e) { return e.parameter == parameter; });
    if (it != boolPoses.end())
        it->pose = pose;
    else
        boolPoses.push_back({std::string(parameter), pose});
    Resolve();
}

std::vector<std::string> PoseTable::Resolve() {
    std::vector<std::string> problems;
    // JointIndex returns the first match, so a repeated name shows up as a lower index: with
    // "ArmR" at 0 and 3, joints[3] gets 0 back and is reported.
    for (size_t i = 0; i < joints.size(); ++i)
        if (JointIndex(joints[i].name) != static_cast<int>(i))
            problems.push_back(fmt::format("joints[{}]: joint \"{}\" is named twice", i, joints[i].name));
    const auto swings = [&](ProceduralPose& pose, const std::string& where) {
        for (size_t k = 0; k < pose.joints.size(); ++k) {
            JointSwing& s = pose.joints[k];
            s.jointIndex = JointIndex(s.joint);
            if (s.jointIndex < 0)
                problems.push_back(
                    fmt::format("{}.joints[{}]: no joint \"{}\" in the rig", where, k, s.joint));
        }
    };
    for (size_t i = 0; i < intPoses.size(); ++i) swings(intPoses[i].pose, fmt::format("intPoses[{}]", i));
    for (size_t i = 0; i < boolPoses.size(); ++i) swings(boolPoses[i].pose, fmt::format("boolPoses[{}]", i));
    // The counter is shared by all tables, so a table that replaces another never repeats its
    // revision once resolved. A count per table could, and a caller comparing revisions would miss
    // the change.
    static uint64_t revisions = 0;
    revision_ = ++revisions;
    return problems;
}

int PoseTable::JointIndex(std::string_view name) const {
    for (size_t i = 0; i < joints.size(); ++i)
        if (joints[i].name == name) return static_cast<int>(i);
    return -1;
}

Matrix4x4 PoseTable::PoseMatrix(const Animator& animator, double time, const GameObject* object) const {
    PoseFrame frame;
    Evaluate(animator, time, frame);
    if (!frame.posed || !object || joints.empty()) return frame.body;
    // The chain is innermost first and is walked backwards: for {hand, arm} the result is body *
    // arm * hand.
    const JointChain chain = ChainOf(animator, *object);
    Matrix4x4 m = frame.body;
    // From the body down: each joint turns about its pivot, carrying the ones below.
    for (size_t d = chain.depth; d-- > 0;) ApplyJoint(frame, chain.joints[d], m);
    return m;
}

void PoseTable::Evaluate(const Animator& animator, double time, PoseFrame& out) const {
    out.posed = false;
    out.body = Matrix4x4(1.0f);
    out.joints.resize(joints.size());
    // Clearing the flag is enough to reset a joint. Its other members keep values from an earlier
    // frame and mean nothing until swung is set again.
    for (PoseFrame::Joint& j : out.joints) j.swung = false;
    Active active;
    if (!selectorParameter.empty() && animator.HasParameter(selectorParameter)) {
        const int value = animator.GetInteger(selectorParameter);
        // One pass finds both entries. If neither exists, no int pose is added and nothing is
        // logged, but the bool poses still apply.
        const IntPoseEntry* chosen = nullptr;
        const IntPoseEntry* fallback = nullptr;
        for (const IntPoseEntry& e : intPoses) {
            if (e.value == value) chosen = &e;
            if (e.value == fallbackValue) fallback = &e;
        }
        if (!chosen && fallback) {
            // The list is mutable so that this const method can remember what it logged. A
            // successful Load replaces it along with the table, so the same value can then be
            // logged again.
            if (std::find(warnedValues_.begin(), warnedValues_.end(), value) == warnedValues_.end()) {
                warnedValues_.push_back(value);
                Log::Warning("No pose for {0} {1}; showing pose {2} ('{3}')", selectorParameter, value,
                             fallbackValue, animator.gameObject().name());
            }
            chosen = fallback;
        }
        if (chosen) active.Add(chosen->pose);
    }
    for (const BoolPoseEntry& e : boolPoses)
        if (animator.GetBool(e.parameter)) active.Add(e.pose);
    if (active.count == 0) return;
    out.posed = true;

    // Stays 1 when the parameter is missing, so poses with followSpeed run at their own rate.
    float speedRate = 1.0f;
    if (!rateParameter.empty() && animator.HasParameter(rateParameter))
        speedRate = animator.GetFloat(rateParameter);
    float shift = phaseParameter.empty() ? 0.0f : animator.GetFloat(phaseParameter);
    // Seeded by the object holding the animator, so bodies hung from one object (a person's
    // outside and its X-ray inside) move in step.
    if (phaseSpread != 0.0f) {
        const Transform* holder = animator.transform().parent();
        shift += phaseSpread * SeededShare(holder ? holder->gameObject().Id().index : animator.Id().index);
    }
    // Each pose's phase in cycles; wrapped so float sines stay smooth over a long run (the jump
    // every 1000 s is one frame).
    std::array<float, kMaxActive> phases{};
    for (size_t i = 0; i < active.count; ++i) {
        const ProceduralPose& p = *active.poses[i];
        // The product and the wrap are done in double, before narrowing to float: 7250.25 cycles
        // become 250.25 with the fraction intact.
        const double rate = static_cast<double>(animator.speed) * p.rate * (p.followSpeed ? speedRate : 1.0f);
        phases[i] = static_cast<float>(std::fmod(time * rate, 1000.0)) + shift;
    }

    Vector3 offset{0.0f}, rotation{0.0f};
    for (size_t i = 0; i < active.count; ++i) {
        const ProceduralPose& p = *active.poses[i];
        const float phase = phases[i];
        offset += p.offset;
        // The cosine term runs from 0 at phase 0 to bobHeight at phase 0.5 and back, so a positive
        // height never dips below the rest position.
        offset.y += p.bobHeight * 0.5f * (1.0f - std::cos(phase * kTau));  // rests at the bottom
        rotation += p.rotation;
        rotation.z += p.swayAngle * std::sin(phase * kTau);
        rotation.x += p.shakeAngle * std::sin(phase * kTau * kShakeRate);
        // The factor 1.37 gives 12.33 jitters a cycle against 9 about x, so the two axes drift
        // apart instead of tracing one line.
        rotation.y += p.shakeAngle * std::sin(phase * kTau * kShakeRate * 1.37f);
    }
    // The body turns about its own origin first and is shifted afterwards.
    out.body = glm::translate(Matrix4x4(1.0f), offset) * glm::mat4_cast(Euler(rotation));

    // Each swung joint's turn and shift, summed over the poses in order.
    for (size_t i = 0; i < active.count; ++i)
        for (const JointSwing& s : active.poses[i]->joints) {
            // Skips swings that Resolve could not link, and indices left over from a longer joint
            // list.
            if (s.jointIndex < 0 || static_cast<size_t>(s.jointIndex) >= joints.size()) continue;
            PoseFrame::Joint& j = out.joints[static_cast<size_t>(s.jointIndex)];
            // The first swing to reach a joint clears the previous frame's sums; later ones add to
            // it. The flag must therefore be set after this test.
            if (!j.swung) j.angles = j.shift = Vector3(0.0f);
            // At pose phase 0.25 and rate 1, a swing with phase 0 is at its positive peak and one
            // with phase 0.5 at its negative peak, which is how two legs move in opposition.
            j.angles += s.rotation + s.swing * std::sin((phases[i] * s.rate + s.phase) * kTau);
            j.shift += s.offset;
            j.swung = true;
        }
    for (size_t k = 0; k < out.joints.size(); ++k) {
        PoseFrame::Joint& j = out.joints[k];
        if (!j.swung) continue;
        // Angles are summed per axis over all poses and converted once, so the order of the poses
        // does not affect how the turns combine.
        j.turn = Euler(j.angles);
        // Moved to the pivot plus the shift, turned, moved back: built straight from the turn,
        // which costs a fraction of multiplying the three out, and is what they multiply out to.
        const Vector3& pivot = joints[k].pivot;
        const glm::mat3 r = glm::mat3_cast(j.turn);
        j.local = Matrix4x4(r);
        // The last column is pivot + shift - r * pivot, which keeps the pivot in place apart from
        // the shift. For pivot (0, 1, 0), a quarter turn about z and no shift it is (1, 1, 0), and
        // the pivot, turned to (-1, 0, 0), lands back on (0, 1, 0).
        j.local[3] = Vector4(r[0] * -pivot.x + r[1] * -pivot.y + r[2] * -pivot.z + (j.shift + pivot), 1.0f);
    }
}

// Walks up from the object and stops before the animator's own object. Objects that are not joints
// are passed over and take no slot. Beyond kMaxDepth joints the outermost ones are left out.
JointChain PoseTable::ChainOf(const Animator& animator, const GameObject& object) const {
    JointChain chain;
    const GameObject& body = animator.gameObject();
    for (const Transform* t = &object.transform();
         t && &t->gameObject() != &body && chain.depth < JointChain::kMaxDepth; t = t->parent())
        if (const int j = JointIndex(t->gameObject().name()); j >= 0) chain.joints[chain.depth++] = j;
    return chain;
}

// Multiplying on the right makes the joint act within the frame of those already in m. An index of
// -1 or a joint at rest leaves m unchanged, so a result of JointIndex can be passed unchecked.
void PoseTable::ApplyJoint(const PoseFrame& frame, int joint, Matrix4x4& m) const {
    const auto k = static_cast<size_t>(joint);
    if (joint < 0 || k >= frame.joints.size() || k >= joints.size()) return;
    const PoseFrame::Joint& j = frame.joints[k];
    if (j.swung) m = m * j.local;
}

bool PoseTable::Load(std::string_view file) {
    content::FileProblems problems{std::string(file)};
    std::string bad;
    const std::optional<std::string> path = content::NormalizePath(file, bad);
    if (!path) {
        problems.Add(bad);
        return false;
    }
    const std::optional<content::Json> doc = content::ReadJsonFile(*path, problems);
    if (!doc) return false;
    if (!doc->is_object()) {
        problems.Add("a pose file holds one JSON object");
        return false;
    }
    // Everything is read into a separate table and moved over at the end, so a refused file
    // changes nothing here.
    PoseTable read;
    NoReferences refs;
    content::FieldReader reader(
        refs, [&](const std::string& field, const std::string& message) { problems.Add({}, field, message); },
        false);
    reader.Read(*doc, "PoseTable", [&](FieldVisitor& v) { read.VisitFields(v); });
    // Has to come before the problem count is tested, since its lines count as problems. The joint
    // indices and the new revision then travel with the move.
    for (const std::string& line : read.Resolve()) problems.Add(line);
    // SetIntPose cannot create two entries for one value, but a file can; each entry is compared
    // with those before it.
    for (size_t i = 0; i < read.intPoses.size(); ++i)
        for (size_t k = 0; k < i; ++k)
            if (read.intPoses[k].value == read.intPoses[i].value)
                problems.Add(
                    fmt::format("intPoses[{}]: value {} has a pose already", i, read.intPoses[i].value));
    if (problems.count() > 0) return false;
    *this = std::move(read);
    return true;
}

PoseTable& PoseTable::current() {
    // Built on the first call, so it can be used from other static initialisers whatever their
    // order.
    static PoseTable table;
    return table;
}

}  // namespace engine
