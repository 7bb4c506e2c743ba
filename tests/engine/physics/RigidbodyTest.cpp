#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;
using physics_test::ExpectNear;
using physics_test::PhysicsTest;

namespace {

struct RigidbodyTest : PhysicsTest {
    // A unit box with a body, high in the air.
    Rigidbody& Crate(const glm::vec3& position = {0, 10, 0}) {
        auto& box = Place<BoxCollider>("crate", position);
        return *box.gameObject().AddComponent<Rigidbody>();
    }
    // Fixed steps are 0.02 s.
    void RunSeconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) rt.Step(0.02);
    }
};

}  // namespace

TEST_F(RigidbodyTest, FallsUnderGravity) {
    Rigidbody& body = Crate();
    RunSeconds(1);
    // Half g t squared, within what stepping at 50 Hz adds (one step's worth: g t dt / 2 = 0.1 m).
    EXPECT_NEAR(body.transform().position().y, 10 - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(body.velocity().y, -9.81f, 0.01f);
    ExpectNear(body.transform().position() * glm::vec3(1, 0, 1), {0, 0, 0}, 1e-5f, "straight down");
}

TEST_F(RigidbodyTest, GravityPullsEveryMassAlikeAndIsReadEachStep) {
    struct Case {
        float mass;
        bool useGravity;
        bool collider;
        float expected;  // m/s along y after 0.2 s of full gravity and 0.3 s of 2 m/s²
    } cases[] = {
        {1, true, true, -9.81f * 0.2f - 2 * 0.3f},
        {5, true, true, -9.81f * 0.2f - 2 * 0.3f},
        {1, true, false, -9.81f * 0.2f - 2 * 0.3f},  // a body without colliders falls too
        {1, false, true, 0},
    };
    std::vector<Rigidbody*> bodies;
    float x = 0;
    for (const Case& c : cases) {
        GameObject* o = GameObject::Create("body");
        o->transform().SetPosition({x += 10, 0, 0});
        if (c.collider) o->AddComponent<BoxCollider>();
        Rigidbody* body = o->AddComponent<Rigidbody>();
        body->mass = c.mass;
        body->useGravity = c.useGravity;
        bodies.push_back(body);
    }
    RunSeconds(0.2);
    Physics::gravity = {0, -2, 0};
    RunSeconds(0.3);
    Physics::gravity = {0, -9.81f, 0};
    for (size_t i = 0; i < bodies.size(); ++i)
        EXPECT_NEAR(bodies[i]->velocity().y, cases[i].expected, 1e-4f) << "case " << i;
}

TEST_F(RigidbodyTest, ForcesChangeTheVelocityByTheirMode) {
    struct Case {
        ForceMode mode;
        float mass;
        float expected;  // m/s along z after one fixed step
    } cases[] = {
        {ForceMode::Impulse, 2, 2},         // 4 N s / 2 kg
        {ForceMode::VelocityChange, 2, 4},  // whatever the mass
        {ForceMode::Force, 2, 0.04f},       // 4 N / 2 kg for 0.02 s
    };
    float x = 0;
    for (const Case& c : cases) {
        Rigidbody& body = Crate({x += 10, 0, 0});
        body.useGravity = false;
        body.mass = c.mass;
        body.AddForce({0, 0, 4}, c.mode);
        rt.Step(0.02);
        EXPECT_NEAR(body.velocity().z, c.expected, 1e-5f) << static_cast<int>(c.mode);
    }
    Rigidbody& body = Crate({x += 10, 0, 0});
    body.useGravity = false;
    body.AddForce({0, 0, 3}, ForceMode::Impulse);
    EXPECT_FLOAT_EQ(body.velocity().z, 3) << "an impulse acts at once";
    RunSeconds(1);
    EXPECT_NEAR(body.transform().position().z, 3, 1e-3f);
    body.AddForce({0, 0, 3}, ForceMode::Impulse);
    EXPECT_FLOAT_EQ(body.velocity().z, 6) << "impulses add up";
}

TEST_F(RigidbodyTest, TorqueImpulseTurnsByTheInertiaOfItsColliders) {
    Rigidbody& body = Crate({0, 0, 0});
    body.useGravity = false;
    body.AddTorque({0, 1, 0}, ForceMode::Impulse);
    // A unit cube of 1 kg has inertia 1/6 about each axis.
    ExpectNear(body.angularVelocity(), {0, 6, 0}, 1e-4f, "turn rate");
    body.AddTorque({0, -6, 1}, ForceMode::VelocityChange);
    ExpectNear(body.angularVelocity(), {0, 0, 1}, 1e-4f, "velocity change");
}

TEST_F(RigidbodyTest, KinematicBodiesFollowTheirTransformAndIgnoreForces) {
    Rigidbody& body = Crate();
    body.isKinematic = true;
    body.AddForce({0, 100, 0}, ForceMode::Impulse);
    RunSeconds(0.5);
    ExpectNear(body.transform().position(), {0, 10, 0}, 1e-6f, "held in place");
    EXPECT_EQ(body.velocity(), glm::vec3(0.0f));

    // Carried by a moving parent, as an object held in a hand is.
    GameObject* hand = GameObject::Create("hand");
    body.transform().SetParent(&hand->transform());
    hand->transform().SetPosition({5, 0, 0});
    RunSeconds(0.5);
    ExpectNear(body.transform().position(), {5, 10, 0}, 1e-5f, "carried");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 20, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody(), &body);
    EXPECT_FLOAT_EQ(hit.distance, 9.5f);

    // Dropped: detached, then dynamic with gravity; it falls from where it was, from rest.
    body.transform().SetParent(nullptr);
    body.isKinematic = false;
    rt.Step(0.02);
    EXPECT_NEAR(body.velocity().y, -9.81f * 0.02f, 1e-4f);
    RunSeconds(0.5);
    EXPECT_LT(body.transform().position().y, 9);
    EXPECT_NEAR(body.transform().position().x, 5, 1e-4f);

    // Made kinematic again it freezes where it lies.
    body.isKinematic = true;
    const glm::vec3 frozen = body.transform().position();
    RunSeconds(0.5);
    ExpectNear(body.transform().position(), frozen, 1e-6f, "frozen");
}

TEST_F(RigidbodyTest, LandsOnAStaticColliderAndItsCollidersMoveWithIt) {
    auto& floor = Place<BoxCollider>("floor", {0, -0.5f, 0});
    floor.size = {20, 1, 20};
    Rigidbody& body = Crate({0, 3, 0});
    body.transform().SetLocalScale({2, 2, 2});  // the crate is 2 m across
    // A child collider: a ball on a stick above the crate, 2 m up and 0.5 m round once scaled.
    auto& ball = Place<SphereCollider>("ball", {0, 5, 0}, 0, &body.transform());
    ball.radius = 0.25f;
    EXPECT_EQ(ball.attachedRigidbody(), &body);
    RunSeconds(3);
    EXPECT_NEAR(body.transform().position().y, 1, 0.05f) << "resting on the floor";
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject(), &ball.gameObject()) << "the child came down with its body";
    EXPECT_NEAR(hit.point.y, body.transform().position().y + 2.5f, 1e-3f);
    EXPECT_EQ(hit.rigidbody(), &body);
}

TEST_F(RigidbodyTest, TriggersAndDisabledBodiesDoNotCollide) {
    auto& net = Place<BoxCollider>("net", {0, 5, 0});
    net.size = {20, 1, 20};
    net.isTrigger = true;
    Rigidbody& falling = Crate({0, 8, 0});
    RunSeconds(1.5);
    EXPECT_LT(falling.transform().position().y, 0) << "fell through the trigger";

    Rigidbody& off = Crate({5, 10, 0});
    off.SetEnabled(false);
    RunSeconds(0.5);
    EXPECT_EQ(off.transform().position().y, 10) << "a disabled body does not move";
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 20, 0}, {0, -1, 0}, hit)) << "its collider stays, alone";
    EXPECT_EQ(hit.rigidbody(), &off) << "still names the body it sits under";
    off.SetEnabled(true);
    RunSeconds(0.5);
    EXPECT_LT(off.transform().position().y, 10);
}

// Bodies leave the world's list of moving bodies by their place in it; each leaving moves the last
// into its place, so leaving in a scattered order checks that every move is kept track of.
TEST_F(RigidbodyTest, BodiesLeaveInAnyOrderAndTheRestKeepFalling) {
    std::vector<Rigidbody*> crates;
    for (int i = 0; i < 7; ++i) {
        crates.push_back(&Crate({i * 3.0f, 10, 0}));
        Place<SphereCollider>("sensor", {i * 3.0f, 12, 0}, 0, &crates.back()->transform()).isTrigger = true;
    }
    RunSeconds(0.2);
    const std::vector<int> leaving{0, 5, 2, 6};
    for (int i : leaving) crates[i]->SetEnabled(false);
    std::vector<float> before;
    for (Rigidbody* c : crates) before.push_back(c->transform().position().y);
    RunSeconds(0.5);
    for (int i = 0; i < 7; ++i) {
        const bool left = std::find(leaving.begin(), leaving.end(), i) != leaving.end();
        const float y = crates[i]->transform().position().y;
        if (left)
            EXPECT_EQ(y, before[i]) << "crate " << i << " left and stays";
        else
            EXPECT_LT(y, before[i] - 0.5f) << "crate " << i << " still falls";
    }
    crates[3]->SetEnabled(false);
    crates[0]->SetEnabled(true);
    RunSeconds(0.3);
    EXPECT_LT(crates[0]->transform().position().y, before[0]) << "back in, it falls again";
    EXPECT_LT(crates[4]->transform().position().y, before[4] - 1.0f);
    for (Rigidbody* c : crates) Destroy(&c->gameObject());
    rt.Step(0.02);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({9, 20, 0}, {0, -1, 0}, hit, Physics::Infinity, Physics::AllLayers,
                                  QueryTriggerInteraction::Collide))
        << "the crates and their triggers are gone";
}

TEST(RigidbodyWorldTest, BodiesOfALaterRuntimeStillStep) {
    for (int run = 0; run < 2; ++run) {
        Runtime rt;
        GameObject* o = GameObject::Create("crate");
        o->AddComponent<BoxCollider>();
        auto* body = o->AddComponent<Rigidbody>();
        for (int i = 0; i < 10; ++i) rt.Step(0.02);
        EXPECT_LT(body->transform().position().y, -0.1f) << "run " << run;
    }
}

TEST_F(RigidbodyTest, CollidersJoinAndLeaveBodies) {
    const glm::vec3 down{0, -1, 0};
    auto& box = Place<BoxCollider>("box", {0, 10, 0});
    auto& sensor = Place<SphereCollider>("sensor", {3, 10, 0}, 0, &box.transform());
    sensor.isTrigger = true;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 20, 0}, down, hit));
    EXPECT_EQ(hit.rigidbody(), nullptr);

    Rigidbody* body = box.gameObject().AddComponent<Rigidbody>();
    ASSERT_TRUE(Physics::Raycast({0, 20, 0}, down, hit));
    EXPECT_EQ(hit.rigidbody(), body) << "a body added later takes the colliders below it";

    RunSeconds(1);
    const float y = body->transform().position().y;
    ASSERT_LT(y, 6);
    ASSERT_TRUE(Physics::Raycast({3, 20, 0}, down, hit));
    EXPECT_EQ(hit.gameObject(), &sensor.gameObject());
    EXPECT_NEAR(hit.point.y, y + 0.5f, 1e-3f) << "the trigger went down with its body";
    EXPECT_EQ(hit.rigidbody(), body);

    sensor.transform().SetParent(nullptr);
    RunSeconds(0.5);
    ASSERT_TRUE(Physics::Raycast({3, 20, 0}, down, hit));
    EXPECT_NEAR(hit.point.y, y + 0.5f, 1e-3f) << "taken off, it stays where it was";
    EXPECT_EQ(hit.rigidbody(), nullptr);

    // Solid and under the body again, it is part of the body's shape: it lands on the floor.
    auto& floor = Place<BoxCollider>("floor", {0, -20.5f, 0});
    floor.size = {20, 1, 20};
    sensor.isTrigger = false;
    sensor.transform().SetParent(&body->transform());
    RunSeconds(4);
    EXPECT_NEAR(body->transform().position().y, -19.5f, 0.05f) << "the crate rests on the floor";
    Destroy(&box.gameObject());
    rt.Step(0.02);
    ASSERT_TRUE(Physics::Raycast({3, 20, 0}, down, hit));
    EXPECT_EQ(hit.gameObject(), &floor.gameObject()) << "the body and its colliders are gone";
}
