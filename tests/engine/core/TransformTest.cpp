#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/base/MathUtil.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {
void ExpectNear(const glm::vec3& a, const glm::vec3& b, const char* what) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f)))
        << what << ": (" << a.x << "," << a.y << "," << a.z << ") vs (" << b.x << "," << b.y << "," << b.z
        << ")";
}

struct TransformTest : ::testing::Test {
    Runtime rt;
    Transform& parent = GameObject::Create("parent")->transform();
    Transform& child = GameObject::Create("child")->transform();
    void SetUp() override {
        parent.SetPosition({10, 0, 0});
        parent.SetEulerAngles({0, 90, 0});
        parent.SetLocalScale({2, 2, 2});
        child.SetPosition({10, 0, 5});
    }
};
}  // namespace

TEST_F(TransformTest, ParentingKeepsTheWorldPoseOrTheLocalValues) {
    child.SetParent(&parent, true);
    ExpectNear(child.position(), {10, 0, 5}, "world kept");
    // 5 units ahead in the world is -5 on the parent's x (turned 90 about y), halved by its scale.
    ExpectNear(child.localPosition(), {-2.5f, 0, 0}, "local");
    ExpectNear(child.localScale(), {0.5f, 0.5f, 0.5f}, "scale");
    child.SetParent(nullptr, true);
    child.SetLocalPosition({1, 0, 0});
    child.SetParent(&parent, false);
    ExpectNear(child.localPosition(), {1, 0, 0}, "local kept");
    ExpectNear(child.position(), {10, 0, -2}, "world moves with the parent");
}

TEST_F(TransformTest, ChildFollowsItsParent) {
    child.SetParent(&parent);
    parent.Translate({0, 3, 0}, Space::World);
    ExpectNear(child.position(), {10, 3, 5}, "moved");
    parent.Rotate({0, -90, 0}, Space::World);
    ExpectNear(child.position(), {5, 3, 0}, "turned left");
}

TEST_F(TransformTest, LookAtAndRotateAround) {
    child.LookAt(glm::vec3(10, 0, 15));
    ExpectNear(child.forward(), {0, 0, 1}, "look ahead");
    child.LookAt(glm::vec3(20, 0, 5));
    ExpectNear(child.forward(), {1, 0, 0}, "look right");
    ExpectNear(child.eulerAngles(), {0, 90, 0}, "as euler");
    child.RotateAround({10, 0, 0}, {0, 1, 0}, 90);
    ExpectNear(child.position(), {15, 0, 0}, "around the parent's spot");
    ExpectNear(child.forward(), {0, 0, -1}, "turned with it");
}

TEST_F(TransformTest, CannotParentUnderOwnChild) {
    testing_support::LogCapture log;
    child.SetParent(&parent);
    parent.SetParent(&child);
    EXPECT_EQ(parent.parent(), nullptr);
    EXPECT_TRUE(log.HasError("Cannot parent 'parent' under its own child 'child'"));
}

TEST_F(TransformTest, FindByPath) {
    child.SetParent(&parent);
    GameObject::Create("leaf", &child);
    ASSERT_NE(parent.Find("child/leaf"), nullptr);
    EXPECT_EQ(parent.Find("child/leaf")->name(), "leaf");
    EXPECT_EQ(parent.Find("leaf"), nullptr);
    EXPECT_EQ(rt.activeScene()->Find("parent/child/leaf"), &parent.Find("child/leaf")->gameObject());
}
