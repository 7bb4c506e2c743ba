#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/gl/ProceduralPoses.h"

using namespace engine;

namespace {

class PoseTableTest : public ::testing::Test {
  protected:
    void SetUp() override {
        runtime.CreateScene("s");
        runtime.SetActiveScene(runtime.scenes().back().get());
        animator = GameObject::Create("Person")->AddComponent<Animator>();
        table.selectorParameter = "AnimInt";
        table.rateParameter = "Speed";
        table.phaseParameter = "Offset";
    }
    Vector3 Offset(double t) const { return Vector3(table.PoseMatrix(*animator, t)[3]); }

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
    walk.bobHeight = 0.2f;
    walk.rate = 2.0f;  // two bobs a second
    table.SetIntPose(1, walk);
    animator->SetInteger("AnimInt", 1);
    EXPECT_NEAR(Offset(0.0).y, 0.0f, 1e-6f);
    EXPECT_NEAR(Offset(0.25).y, 0.2f, 1e-5f) << "top of the bob half a cycle in";
    EXPECT_NEAR(Offset(0.5).y, 0.0f, 1e-5f);
    animator->SetFloat("Speed", 0.5f);
    EXPECT_NEAR(Offset(0.5).y, 0.2f, 1e-5f) << "half speed: half a cycle at 0.5 s";
    animator->speed = 0.0f;
    EXPECT_NEAR(Offset(0.5).y, 0.0f, 1e-6f) << "animator speed 0 holds the pose";
    animator->speed = 1.0f;
    animator->SetFloat("Speed", 1.0f);
    animator->SetFloat("Offset", 0.25f);  // a quarter of a bob ahead
    EXPECT_NEAR(Offset(0.0).y, 0.1f, 1e-5f);
    EXPECT_NEAR(Offset(0.125).y, 0.2f, 1e-5f);
}
