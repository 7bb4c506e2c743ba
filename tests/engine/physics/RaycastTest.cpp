#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include "PhysicsFixture.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;
using physics_test::ExpectNear;
using physics_test::PhysicsTest;

namespace {

const glm::vec3 kAhead{0, 0, 1};

struct RaycastTest : PhysicsTest {
    // Three unit boxes straight ahead, on layers 0, 10 and 11.
    void SetUp() override {
        Place<BoxCollider>("near", {0, 0, 5}, 0);
        Place<BoxCollider>("mid", {0, 0, 10}, 10);
        Place<BoxCollider>("far", {0, 0, 15}, 11);
    }
};

}  // namespace

TEST_F(RaycastTest, NearestHitOnTheLayersOfTheMask) {
    struct Case {
        int mask;
        float maxDistance;
        const char* expected;
    } cases[] = {
        {Physics::AllLayers, Physics::Infinity, "near"},
        {1 << 10, Physics::Infinity, "mid"},
        {(1 << 10) | (1 << 11), Physics::Infinity, "mid"},
        {1 << 11, Physics::Infinity, "far"},
        {~1, Physics::Infinity, "mid"},
        {1 << 3, Physics::Infinity, ""},
        {0, Physics::Infinity, ""},
        {Physics::AllLayers, 4.4f, ""},
        {1 << 11, 14.6f, "far"},
        {1 << 11, 14.4f, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RayHits({0, 0, 0}, kAhead, c.maxDistance, c.mask), c.expected)
            << "mask " << c.mask << " within " << c.maxDistance;
}

TEST_F(RaycastTest, ReportsPointNormalDistanceAndObject) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.2f, 0.3f, 0}, {0, 0, 2}, hit));  // the direction need not be unit length
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    ExpectNear(hit.point, {0.2f, 0.3f, 4.5f}, 1e-5f, "point");
    ExpectNear(hit.normal, {0, 0, -1}, 1e-5f, "normal");
    ASSERT_NE(hit.gameObject(), nullptr);
    EXPECT_EQ(hit.gameObject()->name(), "near");
    EXPECT_EQ(hit.transform(), &hit.gameObject()->transform());
    EXPECT_EQ(hit.rigidbody(), nullptr);

    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit)) << "no direction";
    EXPECT_FALSE(hit.collider);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, -kAhead, hit)) << "behind";
}

TEST_F(PhysicsTest, EachShapeIsHitOnItsSurface) {
    Place<SphereCollider>("sphere", {0, 0, 5}).transform().SetLocalScale({1, 2, 1});  // radius grows to 1
    auto& capsule = Place<CapsuleCollider>("capsule", {10, 0, 5});
    capsule.direction = CapsuleDirection::X;  // from x = 8 to 12, radius 0.5
    capsule.height = 4;
    auto& box = Place<BoxCollider>("box", {20, 0, 5});
    box.transform().SetEulerAngles({0, 45, 0});  // an edge points at the ray
    box.center = {0, 0.25f, 0};
    box.size = {1, 0.5f, 1};
    const float half = glm::root_two<float>() / 2;
    struct Case {
        glm::vec3 origin;
        const char* expected;
        float distance;
        glm::vec3 normal;
    } cases[] = {
        {{0, 0, 0}, "sphere", 4, {0, 0, -1}},
        {{0.6f, 0, 0}, "sphere", 4.2f, {0.6f, 0, -0.8f}},
        {{10, 0, 0}, "capsule", 4.5f, {0, 0, -1}},           // the side
        {{11.8f, 0, 0}, "capsule", 4.6f, {0.6f, 0, -0.8f}},  // the cap at x = 11.5
        {{12.1f, 0, 0}, "", 0, {}},
        {{20.1f, 0.1f, 0}, "box", 5.1f - half, {half, 0, -half}},  // either side of the edge
        {{19.9f, 0.1f, 0}, "box", 5.1f - half, {-half, 0, -half}},
        {{20, -0.1f, 0}, "", 0, {}},  // under the raised centre
    };
    ExpectNear(box.bounds().center, {20, 0.25f, 5}, 1e-5f, "box bounds centre");
    ExpectNear(box.bounds().extents, {half, 0.25f, half}, 1e-5f, "turned box bounds");
    ExpectNear(capsule.bounds().extents, {2, 0.5f, 0.5f}, 1e-5f, "capsule bounds");
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool didHit = Physics::Raycast(c.origin, kAhead, hit);
        ASSERT_EQ(didHit ? hit.gameObject()->name() : "", c.expected) << "from x " << c.origin.x;
        if (!didHit) continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.expected;
        ExpectNear(hit.normal, c.normal, 1e-4f, c.expected);
    }
}

TEST_F(PhysicsTest, TriggersAreSeenOnlyWhenTheCastAsks) {
    Place<BoxCollider>("trigger", {0, 0, 5}).isTrigger = true;
    Place<BoxCollider>("solid", {0, 0, 10});
    struct Case {
        QueryTriggerInteraction triggers;
        bool globalSetting;
        const char* expected;
    } cases[] = {
        {QueryTriggerInteraction::Collide, false, "trigger"},
        {QueryTriggerInteraction::Ignore, true, "solid"},
        {QueryTriggerInteraction::UseGlobal, true, "trigger"},
        {QueryTriggerInteraction::UseGlobal, false, "solid"},
    };
    for (const Case& c : cases) {
        Physics::queriesHitTriggers = c.globalSetting;
        EXPECT_EQ(RayHits({0, 0, 0}, kAhead, Physics::Infinity, Physics::AllLayers, c.triggers), c.expected)
            << static_cast<int>(c.triggers) << " with the global setting " << c.globalSetting;
    }
    Physics::queriesHitTriggers = true;
}

TEST_F(RaycastTest, DisabledInactiveAndDestroyedCollidersAreNeverHit) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kAhead, hit));
    Collider* nearest = hit.collider.Get();
    GameObject& nearGo = nearest->gameObject();

    nearest->SetEnabled(false);
    EXPECT_EQ(RayHits({0, 0, 0}, kAhead), "mid") << "disabled";
    nearest->SetEnabled(true);
    EXPECT_EQ(RayHits({0, 0, 0}, kAhead), "near") << "enabled again";

    GameObject* holder = GameObject::Create("holder");
    nearGo.transform().SetParent(&holder->transform());
    holder->SetActive(false);
    EXPECT_EQ(RayHits({0, 0, 0}, kAhead), "mid") << "parent inactive";
    holder->SetActive(true);
    EXPECT_EQ(RayHits({0, 0, 0}, kAhead), "near") << "parent active again";

    Destroy(nearest);
    rt.Step(1.0 / 60);
    EXPECT_EQ(RayHits({0, 0, 0}, kAhead), "mid") << "component destroyed";
    EXPECT_FALSE(hit.collider) << "the old hit reads as missing";
}

TEST_F(RaycastTest, ARayStartingInsideAColliderIsNotStoppedByIt) {
    // The common engine convention: the collider around the origin is not hit, the next one is.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 5}, kAhead, hit));
    EXPECT_EQ(hit.gameObject()->name(), "mid");
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    EXPECT_EQ(RayHits({0, 0, 15.2f}, kAhead), "") << "nothing beyond the last one";
    EXPECT_EQ(RayHits({0, 0, 15.2f}, -kAhead), "mid");
}

TEST_F(PhysicsTest, CollidersFollowTheirTransformsAtOnce) {
    auto& box = Place<BoxCollider>("box", {0, 0, 5});
    EXPECT_EQ(RayHits({0, 0, 0}, kAhead), "box");

    box.transform().SetPosition({3, 0, 5});  // moved by code, cast in the same frame
    EXPECT_EQ(RayHits({0, 0, 0}, kAhead), "");
    EXPECT_EQ(RayHits({3, 0, 0}, kAhead), "box");

    // Under a parent that is turned, moved and scaled.
    GameObject* parent = GameObject::Create("parent");
    box.transform().SetParent(&parent->transform(), false);
    box.transform().SetLocalPosition({0, 0, 2});
    parent->transform().SetPosition({0, 0, 10});
    parent->transform().SetEulerAngles({0, 90, 0});  // the child's +z offset now points along +x
    EXPECT_EQ(RayHits({2, 0, 0}, kAhead), "box");
    parent->transform().SetLocalScale({3, 3, 3});  // offset 6 along x, box 3 wide
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({6, 0, 0}, kAhead, hit));
    EXPECT_FLOAT_EQ(hit.distance, 8.5f);
    ASSERT_TRUE(Physics::Raycast({7.4f, 0, 0}, kAhead, hit)) << "the scaled box reaches 1.5 from its centre";
    EXPECT_EQ(RayHits({7.6f, 0, 0}, kAhead), "");

    // A shape edit alone reaches casts at the next sync: a fixed step, a move of the collider, or
    // an explicit one. Its own z lies along world x, now 1.5 wide.
    box.size = {1, 1, 0.5f};
    Physics::SyncTransforms();
    EXPECT_EQ(RayHits({5.2f, 0, 0}, kAhead), "");
    EXPECT_EQ(RayHits({6.7f, 0, 0}, kAhead), "box");

    box.gameObject().SetLayer(4);
    EXPECT_EQ(RayHits({6, 0, 0}, kAhead, Physics::Infinity, 1 << 4), "box");
    EXPECT_EQ(RayHits({6, 0, 0}, kAhead, Physics::Infinity, 1 << 0), "");
}

TEST_F(PhysicsTest, CastsSeeWhatMovedAndWhatStayedWhereItIs) {
    Place<BoxCollider>("still", {0, 0, 5});
    GameObject* rig = GameObject::Create("rig");
    GameObject* arm = GameObject::Create("arm", &rig->transform());
    Place<BoxCollider>("carried", {3, 0, 5}, 0, &arm->transform());
    for (int i = 1; i <= 3; ++i) {
        const float y = 2.0f * static_cast<float>(i);
        rig->transform().SetPosition({0, y, 0});  // the grandparent moves, between casts
        EXPECT_EQ(RayHits({3, y, 0}, kAhead), "carried") << i;
        EXPECT_EQ(RayHits({3, y - 2, 0}, kAhead), "") << i;
        EXPECT_EQ(RayHits({0, 0, 0}, kAhead), "still") << i;
    }
    // Moved, then destroyed before any cast: the cast after it trips on nothing.
    arm->transform().SetLocalPosition({0, 1, 0});
    Destroy(rig);
    rt.Step(1.0 / 60.0);
    EXPECT_EQ(RayHits({3, 7, 0}, kAhead), "");
    EXPECT_EQ(RayHits({0, 0, 0}, kAhead), "still");
}

TEST(PhysicsWorldTest, EachRuntimeStartsWithAnEmptyWorld) {
    {
        Runtime first;
        GameObject::Create("box")->AddComponent<BoxCollider>();
        RaycastHit hit;
        EXPECT_TRUE(Physics::Raycast({0, 0, -5}, kAhead, hit));
    }
    Runtime second;
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, kAhead, hit)) << "nothing left of the first runtime";
    GameObject* o = GameObject::Create("other");
    o->transform().SetPosition({0, 0, 3});
    o->AddComponent<SphereCollider>();
    ASSERT_TRUE(Physics::Raycast({0, 0, -5}, kAhead, hit));
    EXPECT_FLOAT_EQ(hit.distance, 7.5f);
}
