/*
 * Checks a transform's world and local pose against values worked out by hand, then checks the
 * world matrices it keeps against ones multiplied up from the local poses. The fixture gives each
 * test a fresh runtime with a turned and scaled parent and a separate child at known places, so
 * the expected numbers follow from those few values. The longest test runs a table of changes on
 * one chain of transforms, each starting from the state the one before it left.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/MathUtil.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {
// The tolerance is absolute, 1e-4 on each component, to take up the rounding of the rotations. A
// miss is reported under the given name and the test goes on.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, const char* what) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f)))
        << what << ": (" << a.x << "," << a.y << "," << a.z << ") vs (" << b.x << "," << b.y << "," << b.z
        << ")";
}

// Members are built in the order they are declared, so the runtime must stay first: the two Create
// calls take no runtime argument, and their objects land in its scene.
struct TransformTest : ::testing::Test {
    Runtime rt;
    Transform& parent = GameObject::Create("parent")->transform();
    Transform& child = GameObject::Create("child")->transform();
    void SetUp() override {
        parent.SetPosition({10, 0, 0});
        // With this turn the parent's own +Z points along the world's +X, and its own +X along the
        // world's -Z.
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
    // Local (1, 0, 0) doubles to (2, 0, 0) by the parent's scale, turns to (0, 0, -2) and, added
    // to (10, 0, 0), gives (10, 0, -2).
    ExpectNear(child.position(), {10, 0, -2}, "world moves with the parent");
}

TEST_F(TransformTest, ChildFollowsItsParent) {
    child.SetParent(&parent);
    parent.Translate({0, 3, 0}, Space::World);
    ExpectNear(child.position(), {10, 3, 5}, "moved");
    // The child stands 5 along +Z from the parent. Turned by -90 about y, that offset becomes (-5,
    // 0, 0), so x goes from 10 to 5.
    parent.Rotate({0, -90, 0}, Space::World);
    ExpectNear(child.position(), {5, 3, 0}, "turned left");
}

TEST_F(TransformTest, LookAtAndRotateAround) {
    child.LookAt(glm::vec3(10, 0, 15));
    ExpectNear(child.forward(), {0, 0, 1}, "look ahead");
    child.LookAt(glm::vec3(20, 0, 5));
    ExpectNear(child.forward(), {1, 0, 0}, "look right");
    ExpectNear(child.eulerAngles(), {0, 90, 0}, "as euler");
    // The offset from the pivot, (0, 0, 5), turns to (5, 0, 0), and the forward direction turns by
    // the same 90 degrees.
    child.RotateAround({10, 0, 0}, {0, 1, 0}, 90);
    ExpectNear(child.position(), {15, 0, 0}, "around the parent's spot");
    ExpectNear(child.forward(), {0, 0, -1}, "turned with it");
}

TEST_F(TransformTest, CannotParentUnderOwnChild) {
    testing_support::LogCapture log;
    child.SetParent(&parent);
    // This would close a loop in the hierarchy, so the call must leave the parent a root and log
    // an error.
    parent.SetParent(&child);
    EXPECT_EQ(parent.parent(), nullptr);
    EXPECT_TRUE(log.HasError("Cannot parent 'parent' under its own child 'child'"));
}

TEST_F(TransformTest, FindByPath) {
    child.SetParent(&parent);
    GameObject::Create("leaf", &child);
    ASSERT_NE(parent.Find("child/leaf"), nullptr);
    EXPECT_EQ(parent.Find("child/leaf")->name(), "leaf");
    // A path starts at the direct children and is not searched for deeper down: leaf is a
    // grandchild, so its bare name finds nothing.
    EXPECT_EQ(parent.Find("leaf"), nullptr);
    EXPECT_EQ(rt.activeScene()->Find("parent/child/leaf"), &parent.Find("child/leaf")->gameObject());
}

namespace {
// The world matrix worked out from scratch: the local poses multiplied up the parents.
glm::mat4 Fresh(const Transform& t) {
    // Read from the right: scale first, then turn, then move. The comparisons below are exact, so
    // the order of the products matters even for rounding.
    const glm::mat4 m = glm::translate(glm::mat4(1.0f), t.localPosition()) *
                        glm::mat4_cast(t.localRotation()) * glm::scale(glm::mat4(1.0f), t.localScale());
    return t.parent() ? Fresh(*t.parent()) * m : m;
}
}  // namespace

// The kept world matrices against the ones worked out from scratch after each change, on a chain
// root > mid > leaf and a second root; and the stamps a drawer keys on move exactly when they must.
TEST_F(TransformTest, KeptWorldMatricesFollowEveryChange) {
    Transform& mid = child;
    mid.SetParent(&parent);
    Transform& leaf = GameObject::Create("leaf", &mid)->transform();
    leaf.SetLocalPosition({0, 1, 0});
    Transform& other = GameObject::Create("other")->transform();
    other.SetPosition({-4, 2, 0});
    (void)leaf.localToWorldMatrix();
    const uint64_t stillWorld = leaf.worldStamp(), stillHierarchy = leaf.hierarchyStamp();
    EXPECT_EQ(leaf.worldStamp(), stillWorld) << "nothing moved: the same matrix";
    other.Translate({1, 0, 0});
    EXPECT_EQ(leaf.worldStamp(), stillWorld) << "another object moved";

    struct Step {
        const char* what;
        std::function<void()> change;
        bool reparents;
    };
    // The order matters, as the changes add up: moving the other root reaches the leaf because the
    // middle was put under it one step earlier.
    const Step steps[] = {
        {"the root moves",
         [&] {
             parent.Translate({0, 0, 3}, Space::World);
         },
         false},
        {"the root turns",
         [&] {
             parent.Rotate({30, 0, 0});
         },
         false},
        {"the middle scales",
         [&] {
             mid.SetLocalScale({1, 3, 1});
         },
         false},
        {"the leaf moves",
         [&] {
             leaf.SetLocalPosition({2, 0, 0});
         },
         false},
        {"the middle goes under another root, keeping its world pose", [&] { mid.SetParent(&other, true); },
         true},
        {"the new root moves",
         [&] {
             other.SetPosition({7, 0, 1});
         },
         false},
        {"the middle goes to the top, keeping its local pose", [&] { mid.SetParent(nullptr, false); }, true},
        {"the leaf goes under the first root", [&] { leaf.SetParent(&parent, false); }, true},
        {"the root lets its children go", [&] { parent.DetachChildren(); }, true},
    };
    for (const Step& s : steps) {
        const uint64_t world = leaf.worldStamp(), hierarchy = leaf.hierarchyStamp();
        s.change();
        for (const Transform* t : {&parent, &mid, &leaf, &other}) {
            EXPECT_EQ(t->localToWorldMatrix(), Fresh(*t)) << s.what << ": " << t->name();
            // A point taken to the world and back must return to itself. The tolerance is wider
            // here because the inverse adds rounding of its own.
            EXPECT_TRUE(glm::all(glm::epsilonEqual(
                t->worldToLocalMatrix() * Fresh(*t) * glm::vec4(1, 2, 3, 1), glm::vec4(1, 2, 3, 1), 1e-3f)))
                << s.what << ": " << t->name() << "'s inverse";
        }
        EXPECT_EQ(leaf.position(), glm::vec3(Fresh(leaf)[3])) << s.what;
        // The stamp must move even when the middle changes parent with its world pose kept.
        EXPECT_NE(leaf.worldStamp(), world) << s.what;
        // Tests both directions: a new parent anywhere above the leaf moves this stamp, and a
        // plain move, turn or scale leaves it alone.
        EXPECT_EQ(leaf.hierarchyStamp() != hierarchy, s.reparents) << s.what;
    }
    EXPECT_NE(leaf.hierarchyStamp(), stillHierarchy);
}

// A parent removed at the end of the frame: a child moved out of it first keeps a right matrix.
TEST_F(TransformTest, KeptWorldMatricesSurviveARemovedParent) {
    // The local (10, 0, 5) is kept, so the child jumps to (20, 0, -20) in the world.
    child.SetParent(&parent, false);
    Transform& leaf = GameObject::Create("leaf", &child)->transform();
    leaf.SetLocalPosition({0, 1, 0});
    (void)leaf.localToWorldMatrix();
    leaf.SetParent(nullptr, true);
    const glm::mat4 kept = leaf.localToWorldMatrix();
    rt.Destroy(&parent.gameObject());
    // Destroy leaves the removal to the end of the frame, so one step has to run before the matrix
    // is compared again.
    rt.Step(1.0 / 60);
    EXPECT_EQ(leaf.localToWorldMatrix(), kept);
    EXPECT_EQ(leaf.localToWorldMatrix(), Fresh(leaf));
}
