#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/level/LevelWorld.h"
#include "game/triggers/TriggerAddForce.h"
#include "game/triggers/TriggerCarriageSmash.h"
#include "game/triggers/TriggerExplodeRigidbody.h"
#include "support/LogCapture.h"

using namespace game_test;

namespace {

engine::Rigidbody* Body(const char* name, const glm::vec3& position, bool kinematic = false) {
    auto* o = engine::GameObject::Create(name);
    o->transform().SetPosition(position);
    auto* rb = o->AddComponent<engine::Rigidbody>();
    rb->useGravity = !kinematic;
    rb->isKinematic = kinematic;
    return rb;
}

void ExpectNearVec(const glm::vec3& a, const glm::vec3& b, const char* what) {
    EXPECT_LT(glm::length(a - b), 1e-3f) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                         << b.x << ", " << b.y << ", " << b.z << ")";
}

}  // namespace

TEST(TriggerAddForce, EveryFiringPushesAgainUnlessMarkedTriggered) {
    struct Case {
        bool triggered;
        bool triggerOnAwake;
        int firings;
        float expectedVx;  // mass 1, no gravity: each impulse adds 2 m/s
    };
    for (const Case& c : {Case{false, false, 1, 2}, Case{false, false, 2, 4}, Case{false, true, 1, 4},
                          Case{true, true, 2, 0}}) {
        SCOPED_TRACE(testing::Message() << c.triggered << c.triggerOnAwake << c.firings);
        LevelWorld w;
        engine::Rigidbody* rb = Body("Crate", {0, 5, 0});
        rb->useGravity = false;
        auto* t = engine::GameObject::Create("Push")->AddComponent<game::TriggerAddForce>();
        t->rb = rb;
        t->triggered = c.triggered;
        t->triggerOnAwake = c.triggerOnAwake;
        t->forceToAdd = {2, 0, 0};
        t->torqueToAdd = {0, 1, 0};
        w.Step();
        for (int i = 0; i < c.firings; ++i) {
            game::InteractPlayer fire(t, 0, i % 2 == 1);  // reset pushes like a trigger
            game::GameControl::Interact(&fire);
        }
        EXPECT_NEAR(rb->velocity().x, c.expectedVx, 1e-4f);
        EXPECT_EQ(rb->angularVelocity().y > 0, c.expectedVx > 0);
    }
}

TEST(TriggerAddForce, WithoutABodyDoesNothing) {
    LevelWorld w;
    auto* t = engine::GameObject::Create("Push")->AddComponent<game::TriggerAddForce>();
    t->triggerOnAwake = true;
    w.Step();
    t->Trigger();  // no crash, nothing to push
}

TEST(TriggerExplodeRigidbody, PushesAlongStartDirectionsAndResetFreezesBodiesWhereTheyLie) {
    LevelWorld w;
    engine::Rigidbody* right = Body("Right", {3, 0, 0}, true);
    engine::Rigidbody* up = Body("Up", {0, 2, 0}, true);
    engine::Rigidbody* centre = Body("Centre", {0, 0, 0}, true);  // at the blast point: no push
    auto* t = engine::GameObject::Create("Blast")->AddComponent<game::TriggerExplodeRigidbody>();
    t->rigidbodies = {right, up, nullptr, centre};
    t->screenShakeTime = 0;
    w.Step();
    ASSERT_EQ(t->explodeDirection.size(), 4u);
    ExpectNearVec(t->explodeDirection[0], {1, 0, 0}, "right");
    ExpectNearVec(t->explodeDirection[1], {0, 1, 0}, "up");
    ExpectNearVec(t->explodeDirection[3], {0, 0, 0}, "centre");

    // Moving a body after start does not change where the blast sends it.
    right->gameObject().transform().SetPosition({0, 0, 3});
    t->Trigger();
    for (engine::Rigidbody* rb : {right, up, centre}) {
        EXPECT_FALSE(rb->isKinematic);
        EXPECT_TRUE(rb->useGravity);
    }
    ExpectNearVec(right->velocity(), {10, 0, 0}, "right pushed");
    ExpectNearVec(up->velocity(), {0, 10, 0}, "up pushed");
    ExpectNearVec(centre->velocity(), {0, 0, 0}, "centre falls only");

    w.Step(10);
    t->ResetTrigger();
    w.Step();
    const glm::vec3 frozenAt = right->gameObject().transform().position();
    w.Step(30);
    EXPECT_TRUE(right->isKinematic);
    EXPECT_FALSE(right->useGravity);
    ExpectNearVec(right->gameObject().transform().position(), frozenAt, "frozen");

    t->Trigger();
    ExpectNearVec(right->velocity(), {10, 0, 0}, "pushed again along +X");
}

TEST(TriggerExplodeRigidbody, ShakesTheLevelCameraOnlyWithAShakeTime) {
    for (float shake : {0.0f, 0.5f}) {
        SCOPED_TRACE(shake);
        LevelWorld w;
        w.level->levelCamera->cam = engine::GameObject::Create("Lens", &w.level->levelCamera->transform())
                                        ->AddComponent<engine::Camera>();
        auto* t = engine::GameObject::Create("Blast")->AddComponent<game::TriggerExplodeRigidbody>();
        t->screenShakeTime = shake;
        w.LoadToStartPanel();
        t->Trigger();
        EXPECT_FLOAT_EQ(w.level->levelCamera->shakeDuration, shake);
    }
}

TEST(TriggerCarriageSmash, DropsPushesAndRemovesItsObjectLater) {
    LevelWorld w;
    engine::Rigidbody* rb = Body("Carriage", {0, 5, 0}, true);
    auto* t = engine::GameObject::Create("Smash")->AddComponent<game::TriggerCarriageSmash>();
    t->rb = rb;
    t->forceVector = {0, 0, 4};
    t->destroyTime = 1.0f;
    engine::Ref<game::TriggerCarriageSmash> ref = t;
    w.Step();
    t->Trigger();
    EXPECT_FALSE(rb->isKinematic);
    EXPECT_TRUE(rb->useGravity);
    EXPECT_NEAR(rb->velocity().z, 4, 1e-4f);
    w.Step(50);
    EXPECT_TRUE(ref);
    w.Step(15);
    EXPECT_FALSE(ref);
}

TEST(TriggerCarriageSmash, ResetIsRefusedWithAnError) {
    LevelWorld w;
    testing_support::LogCapture log;
    engine::Rigidbody* rb = Body("Carriage", {0, 5, 0}, true);
    auto* t = engine::GameObject::Create("Smash")->AddComponent<game::TriggerCarriageSmash>();
    t->rb = rb;
    w.Step();
    t->ResetTrigger();
    EXPECT_TRUE(log.HasError("Smash: a carriage smash cannot be reset"));
    EXPECT_TRUE(rb->isKinematic);
}
