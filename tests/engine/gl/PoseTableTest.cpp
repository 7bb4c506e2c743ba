/*
 * Checks how a PoseTable turns an animator's parameters, a time and, if given, a rig object into a
 * matrix, and how it reads poses from a file. The fixture tests share one runtime, one animator
 * and one table: a test fills the table, sets parameters on the animator, then reads the body's
 * translation through Offset or a point on a rig piece through Drawn. The file test stands apart,
 * with its own table: it writes JSON into a temporary content root, then loads and validates it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/animation/Animator.h"
#include "engine/content/Content.h"
#include "engine/content/Validate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/gl/ProceduralPoses.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using namespace engine;
using testing_support::LogCapture;

namespace {

class PoseTableTest : public ::testing::Test {
  protected:
    // The new scene is made active before the person is created. The table gets its parameter
    // names here but no poses, so a test starts from the rest pose until it adds an entry.
    void SetUp() override {
        runtime.CreateScene("s");
        runtime.SetActiveScene(runtime.scenes().back().get());
        animator = GameObject::Create("Person")->AddComponent<Animator>();
        table.selectorParameter = "AnimInt";
        table.rateParameter = "Speed";
        table.phaseParameter = "Offset";
    }
    // Column 3 of the column-major matrix holds the translation. No object is passed, so joint
    // turns play no part in the result.
    Vector3 Offset(double t) const { return Vector3(table.PoseMatrix(*animator, t)[3]); }
    // Where the pose draws a point of `object` given in the body's frame.
    Vector3 Drawn(const GameObject& object, Vector3 point, double t = 0.0) const {
        // A w of 1 makes the matrix's translation count for the point as well as its rotation.
        return Vector3(table.PoseMatrix(*animator, t, &object) * Vector4(point, 1.0f));
    }
    GameObject* Child(const char* name, GameObject& parent) const {
        return GameObject::Create(name, &parent.transform());
    }

    Runtime runtime;
    Animator* animator = nullptr;
    PoseTable table;
};

}  // namespace

TEST_F(PoseTableTest, TheSelectorPicksThePoseAndBoolsAddTheirs) {
    ProceduralPose lean;
    lean.offset = {0, 0, 0.5f};
    ProceduralPose crouch;
    crouch.offset = {0, -0.4f, 0};
    // The two poses move different axes, so the sum (0, -0.4, 0.5) shows that the bool pose is
    // added to the selected one and does not replace it.
    table.SetIntPose(3, lean);
    table.SetBoolPose("isEating", crouch);

    EXPECT_EQ(table.PoseMatrix(*animator, 1.0), Matrix4x4(1.0f)) << "no parameter: rest pose";
    animator->SetInteger("AnimInt", 7);
    EXPECT_EQ(table.PoseMatrix(*animator, 1.0), Matrix4x4(1.0f)) << "no entry for 7";
    animator->SetInteger("AnimInt", 3);
    EXPECT_EQ(Offset(1.0), Vector3(0, 0, 0.5f));
    animator->SetBool("isEating", true);
    EXPECT_EQ(Offset(1.0), Vector3(0, -0.4f, 0.5f));

    lean.offset = {0, 0, 1};
    table.SetIntPose(3, lean);
    EXPECT_EQ(table.intPoses.size(), 1u) << "setting a value again replaces its entry";
    EXPECT_EQ(Offset(1.0), Vector3(0, -0.4f, 1));
}

TEST_F(PoseTableTest, BobbingFollowsTheRateSpeedAndPhase) {
    ProceduralPose walk;
    // The bob starts at 0, reaches its full height half a cycle in and is back at 0 after a whole
    // one. At rate 2, 0.25 s is half a cycle, giving 0.2, and 0.5 s is a whole cycle, giving 0.
    walk.bobHeight = 0.2f;
    walk.rate = 2.0f;  // two bobs a second
    walk.followSpeed = true;
    table.SetIntPose(1, walk);
    animator->SetInteger("AnimInt", 1);
    EXPECT_NEAR(Offset(0.0).y, 0.0f, 1e-6f);
    EXPECT_NEAR(Offset(0.25).y, 0.2f, 1e-5f) << "top of the bob half a cycle in";
    EXPECT_NEAR(Offset(0.5).y, 0.0f, 1e-5f);
    // The parameter multiplies the rate: 0.5 s * 2 * 0.5 is half a cycle, the top again.
    animator->SetFloat("Speed", 0.5f);
    EXPECT_NEAR(Offset(0.5).y, 0.2f, 1e-5f) << "half speed: half a cycle at 0.5 s";
    animator->speed = 0.0f;
    EXPECT_NEAR(Offset(0.5).y, 0.0f, 1e-6f) << "animator speed 0 holds the pose";
    animator->speed = 1.0f;
    animator->SetFloat("Speed", 1.0f);
    // The phase parameter counts in cycles and is added to the elapsed ones: at 0.125 s, 0.125 * 2
    // + 0.25 = 0.5, so the top comes early.
    animator->SetFloat("Offset", 0.25f);  // a quarter of a bob ahead
    EXPECT_NEAR(Offset(0.0).y, 0.1f, 1e-5f);
    EXPECT_NEAR(Offset(0.125).y, 0.2f, 1e-5f);
}

TEST_F(PoseTableTest, PosesAtRestIgnoreTheWalkingSpeed) {
    ProceduralPose idle;
    idle.bobHeight = 0.2f;
    // followSpeed is left unset. Were the 4 applied, 0.5 s would be two whole cycles and the
    // height 0 instead of 0.2.
    table.SetIntPose(0, idle);
    animator->SetInteger("AnimInt", 0);
    animator->SetFloat("Speed", 4.0f);  // left over from a walk
    EXPECT_NEAR(Offset(0.5).y, 0.2f, 1e-5f) << "one bob a second, as without a speed";
}

TEST_F(PoseTableTest, JointsTurnAboutTheirPivotsAndCarryTheJointsBelow) {
    table.joints = {{"Torso", {0, 1, 0}}, {"Arm", {0.3f, 1.4f, 0}}, {"Head", {0, 1.5f, 0}}};
    ProceduralPose bend;
    bend.joints = {{"Torso", {0, 0, 90}}, {"Arm", {0, 0, 90}}, {"Head", {0, 90, 0}}};
    table.SetIntPose(5, bend);
    animator->SetInteger("AnimInt", 5);
    GameObject& body = animator->gameObject();
    GameObject* torso = Child("Torso", body);
    GameObject* glove = Child("Glove", *Child("Arm", *torso));
    GameObject* other = Child("Other", body);
    GameObject* skull = Child("Head", body);  // an X-ray body's head: no torso above it

    // Turns by 90 degrees leave small float errors, so points are compared by distance and not for
    // equality.
    const auto near = [](Vector3 a, Vector3 b) { return glm::length(a - b) < 1e-4f; };
    EXPECT_PRED2(near, Drawn(*torso, {0, 2, 0}), Vector3(-1, 1, 0)) << "a quarter turn about the waist";
    // The hand hangs 0.5 below the arm's pivot. The arm's quarter turn takes it to (0.8, 1.4, 0),
    // which is (0.8, 0.4) from the waist; the torso's turn makes that (-0.4, 0.8), so it ends at
    // (-0.4, 1.8, 0). The other order would give another point.
    EXPECT_PRED2(near, Drawn(*glove, {0.3f, 0.9f, 0}), Vector3(-0.4f, 1.8f, 0))
        << "the arm's own turn, then the torso's; an object under a joint moves with it";
    EXPECT_PRED2(near, Drawn(*other, {0.3f, 0.9f, 0}), Vector3(0.3f, 0.9f, 0))
        << "no joint: the body's pose only";
    // From the head's pivot the point is (0, 0.2, 0.2), and a quarter turn about y takes z into x.
    // The torso's turn is absent because joints are gathered from the object's real parents, not
    // from the rig's list.
    EXPECT_PRED2(near, Drawn(*skull, {0, 1.7f, 0.2f}), Vector3(0.2f, 1.7f, 0)) << "the head's turn alone";

    // A swing and the seeded share of the phase: two people in the same pose are not in step.
    bend.joints = {{"Arm", {}, {}, {0, 0, 30}}};
    // Replacing pose 5 also drops the torso and head turns, so what moves the glove from here on
    // is the arm's swing.
    table.SetIntPose(5, bend);
    table.phaseSpread = 1.0f;
    Animator* second = GameObject::Create("Second")->AddComponent<Animator>();
    second->SetInteger("AnimInt", 5);
    GameObject* secondGlove = Child("Glove", *Child("Arm", second->gameObject()));
    const Vector3 hand{0.3f, 0.9f, 0};
    const Vector3 first = Drawn(*glove, hand, 0.2);
    EXPECT_EQ(first, Drawn(*glove, hand, 0.2)) << "the same person keeps its phase";
    EXPECT_FALSE(near(first, Drawn(*glove, hand, 0.45))) << "the arm swings";
    EXPECT_FALSE(near(first, Vector3(table.PoseMatrix(*second, 0.2, secondGlove) * Vector4(hand, 1))));
}

TEST_F(PoseTableTest, AnUnknownValueShowsTheFallbackPoseAndSaysSoOnce) {
    ProceduralPose idle;
    idle.offset = {0, 0.1f, 0};
    table.SetIntPose(0, idle);
    // Two lookups at different times must leave one line: a pose is asked for again and again
    // while the value stays unknown.
    LogCapture log;
    animator->SetInteger("AnimInt", 77);
    EXPECT_EQ(Offset(1.0), Vector3(0, 0.1f, 0));
    EXPECT_EQ(Offset(2.0), Vector3(0, 0.1f, 0));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text, "No pose for AnimInt 77; showing pose 0 ('Person')");
    // Value 3 has no entry either, so the lookup ends at the identity matrix.
    table.fallbackValue = 3;
    EXPECT_EQ(table.PoseMatrix(*animator, 1.0), Matrix4x4(1.0f)) << "no fallback pose: the rest pose";
}

TEST(PoseFile, LoadsAValidFileAndValidateRefusesOneNamingAMissingJoint) {
    // A folder of its own (mkdtemp): a leftover folder of the same name would add files to check.
    const testing_support::TempFolder folder;
    Content::SetRoot(folder.path());
    const auto write = [&](const char* file, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the next call reads it. Opening it again truncates the file, which lets the second write
        // replace the first.
        std::ofstream(folder.path() / file) << text;
    };
    write("build.json", R"({"scenes": []})");
    const std::string good =
        R"({"selectorParameter": "AnimInt", "joints": [{"name": "ArmR", "pivot": [0.2, 1.4, 0]}],
        "intPoses": [{"value": 39, "name": "Wave", "pose": {"rate": 2, "joints": [{"joint": "ArmR", "swing": [0, 0, 30]}]}}]})";
    write("poses.json", good);
    PoseTable table;
    ASSERT_TRUE(table.Load("poses.json"));
    ASSERT_EQ(table.intPoses.size(), 1u);
    // Loading resolves the joint's name to its place in the table's joint list; ArmR is the first.
    EXPECT_EQ(table.intPoses[0].pose.joints[0].jointIndex, 0);
    std::ostringstream out;
    EXPECT_EQ(ValidateContent(folder.path(), out), 0) << out.str();

    // Three separate mistakes in one file: the report must name them all, while the validator
    // still returns 1, so its result is not a count of mistakes.
    write("poses.json", R"({"joints": [{"name": "ArmR"}, {"name": "ArmR"}],
        "intPoses": [{"value": 39, "pose": {"joints": [{"joint": "Hand"}]}}, {"value": 39}]})");
    LogCapture log;
    EXPECT_FALSE(table.Load("poses.json"));
    EXPECT_EQ(table.intPoses[0].name, "Wave") << "a refused file leaves the table as it was";
    std::ostringstream bad;
    EXPECT_EQ(ValidateContent(folder.path(), bad), 1);
    for (const char* line : {"poses.json: joints[1]: joint \"ArmR\" is named twice",
                             "poses.json: intPoses[0].joints[0]: no joint \"Hand\" in the rig",
                             "poses.json: intPoses[1]: value 39 has a pose already"})
        EXPECT_NE(bad.str().find(line), std::string::npos) << line << "\n" << bad.str();
    // The content root outlives the test, so it must not go on pointing at this test's folder.
    Content::SetRoot({});
}
