#include <gtest/gtest.h>

#include "engine/base/MathUtil.h"
#include "engine/core/Transform.h"
#include "game/level/LevelWorld.h"
#include "game/scripted/SAMoveWaypoints.h"
#include "game/scripted/ScriptedWorld.h"
#include "support/LogCapture.h"

using namespace scripted_test;
using game::CharacterAnim;
using game::CharacterStatus;

namespace {

struct WalkWorld : ScriptedWorld {
    game::SAMoveWaypoints* move = Action<game::SAMoveWaypoints>();

    engine::GameObject* Node(const engine::Vector3& at, float yaw = 0.0f) {
        auto* node = engine::GameObject::Create("Node");
        node->transform().SetPositionAndRotation(at, engine::Euler(0.0f, yaw, 0.0f));
        return node;
    }
    game::Waypoint& Leg(engine::GameObject* node, float speed = 4.0f, float delay = 0.0f) {
        move->moveWaypoints.emplace_back(node, std::vector<game::InteractPlayer>{}, delay, speed, nullptr);
        return move->moveWaypoints.back();
    }
};

float Yaw(const game::Character* c) {
    return c->transform().eulerAngles().y;
}

}  // namespace

TEST(SAMoveWaypoints, WalksEachLegFacingAlongItAndEndsTurnedLikeTheLastNode) {
    WalkWorld w;
    game::Character* person = w.Person();
    auto* arrived = engine::GameObject::Create("Trigger")->AddComponent<game_test::CountingTrigger>();
    w.Leg(w.Node({0, 0, 2})).triggers.push_back({arrived, 0.0f, false});
    w.Leg(w.Node({2, 0, 2}, 180.0f), 2.0f);
    auto* run = w.StartAction(w.move, person);

    w.Step(2);
    EXPECT_EQ(arrived->triggered, 1);  // fired as the leg starts
    EXPECT_EQ(w.AnimOf(person), int(CharacterAnim::Movement));
    EXPECT_FLOAT_EQ(w.SpeedOf(person), 4.0f);
    w.Step(30);  // 2 m at 4 m/s, then onto the second leg
    EXPECT_FLOAT_EQ(w.SpeedOf(person), 2.0f);
    w.Step(20);  // a quarter turn at 360 degrees per second
    EXPECT_NEAR(Yaw(person), 90.0f, 1e-3f);
    w.StepUntilDone(run, 200);
    ASSERT_TRUE(run->done());
    EXPECT_TRUE(engine::SamePosition(person->transform().position(), {2, 0, 2}));
    EXPECT_NEAR(Yaw(person), 180.0f, 1e-3f);
}

TEST(SAMoveWaypoints, StandsStillWhileRecoveringAndWalksOnWithItsAnimation) {
    WalkWorld w;
    game::Character* person = w.Person();
    w.Leg(w.Node({0, 0, 4}));
    auto* run = w.StartAction(w.move, person);
    w.Step(10);
    person->currentStatus = CharacterStatus::Recovering;
    person->SetAnim(CharacterAnim::Knock_Back, false);
    person->SetAnimSpeed(1.0f);
    w.Step();
    const engine::Vector3 held = person->transform().position();
    w.Step(30);
    EXPECT_EQ(person->transform().position(), held);
    EXPECT_EQ(w.AnimOf(person), int(CharacterAnim::Knock_Back));
    person->currentStatus = CharacterStatus::Default;
    w.Step();
    EXPECT_EQ(w.AnimOf(person), int(CharacterAnim::Movement));
    EXPECT_FLOAT_EQ(w.SpeedOf(person), 4.0f);
    EXPECT_GT(person->transform().position().z, held.z);
    w.StepUntilDone(run, 100);
    EXPECT_TRUE(engine::SamePosition(person->transform().position(), {0, 0, 4}));
}

TEST(SAMoveWaypoints, PausesAtANodeWithTheRightAnimation) {
    for (bool startAnimAfter : {false, true}) {
        SCOPED_TRACE(startAnimAfter);
        WalkWorld w;
        game::Character* person = w.Person();
        person->startAnim = CharacterAnim::Wave;
        w.move->useStartAnimationAfterMove = startAnimAfter;
        w.Leg(w.Node({0, 0, 1}), 4.0f, 0.5f);
        auto* run = w.StartAction(w.move, person);
        w.Step(10);
        EXPECT_EQ(w.AnimOf(person), int(startAnimAfter ? CharacterAnim::Wave : CharacterAnim::Idle));
        EXPECT_EQ(person->transform().position(), engine::Vector3(0.0f));
        w.StepUntilDone(run, 100);
        EXPECT_EQ(w.AnimOf(person), int(startAnimAfter ? CharacterAnim::Wave : CharacterAnim::Movement));
    }
}

TEST(SAMoveWaypoints, NodeStraightAboveKeepsThePreviousFacing) {
    WalkWorld w;
    game::Character* person = w.Person();
    person->transform().SetRotation(engine::Euler(0.0f, 45.0f, 0.0f));
    w.move->matchFinalRotation = false;
    w.Leg(w.Node({0, 3, 0}, 120.0f));
    auto* run = w.StartAction(w.move, person);
    w.StepUntilDone(run, 100);
    ASSERT_TRUE(run->done());
    EXPECT_TRUE(engine::SamePosition(person->transform().position(), {0, 3, 0}));
    EXPECT_NEAR(Yaw(person), 45.0f, 1e-3f);
}

TEST(SAMoveWaypoints, RemovedNodeSendsThePersonToTheNext) {
    WalkWorld w;
    game::Character* person = w.Person();
    engine::GameObject* far = w.Node({0, 0, 10});
    w.Leg(far);
    w.Leg(w.Node({1, 0, 0}));
    auto* run = w.StartAction(w.move, person);
    w.Step(5);
    engine::Destroy(far);
    w.StepUntilDone(run, 100);
    ASSERT_TRUE(run->done());
    EXPECT_TRUE(engine::SamePosition(person->transform().position(), {1, 0, 0}));
}

TEST(SAMoveWaypoints, RouteOfEmptyEntriesOnlyAppliesTheFinalAnimation) {
    WalkWorld w;
    game::Character* person = w.Person();
    person->transform().SetRotation(engine::Euler(0.0f, 30.0f, 0.0f));
    person->startAnim = CharacterAnim::Sit_Nod;
    w.move->useStartAnimationAfterMove = true;
    w.move->moveWaypoints.resize(2);
    auto* run = w.StartAction(w.move, person);
    w.StepUntilDone(run, 10);
    ASSERT_TRUE(run->done());
    EXPECT_EQ(person->transform().position(), engine::Vector3(0.0f));
    EXPECT_NEAR(Yaw(person), 30.0f, 1e-3f);
    EXPECT_EQ(w.AnimOf(person), int(CharacterAnim::Sit_Nod));
}

TEST(SAMoveWaypoints, InterruptEndsTheWalkAtTheNextCheck) {
    WalkWorld w;
    game::Character* person = w.Person();
    w.Leg(w.Node({0, 0, 10}));
    auto* run = w.StartAction(w.move, person);
    w.Step(5);
    w.move->Interrupt(true);
    w.Step();
    EXPECT_TRUE(run->done());
    const engine::Vector3 stopped = person->transform().position();
    w.Step(5);
    EXPECT_EQ(person->transform().position(), stopped);

    auto* again = w.StartAction(w.move, person);  // stays interrupted until reset
    w.Step(2);
    EXPECT_TRUE(again->done());
    EXPECT_EQ(person->transform().position(), stopped);
}

TEST(SAMoveWaypoints, OneActionWalksSeveralPeopleAtOnce) {
    WalkWorld w;
    game::Character* a = w.Person({0, 0, 0});
    game::Character* b = w.Person({0, 0, -2});
    w.Leg(w.Node({0, 0, 2}));
    auto* runA = w.StartAction(w.move, a);
    auto* runB = w.StartAction(w.move, b);
    w.StepUntilDone(runB, 100);
    EXPECT_TRUE(runA->done());
    EXPECT_LT(runA->endedAt, runB->endedAt);
    EXPECT_TRUE(engine::SamePosition(b->transform().position(), {0, 0, 2}));
}

TEST(SAMoveWaypoints, ObsoleteRouteIsOnlyWarnedAboutInPlay) {
    WalkWorld w;
    game::Character* person = w.Person();
    w.move->waypoints.push_back(w.Node({0, 0, 3}));
    testing_support::LogCapture log;
    auto* run = w.StartAction(w.move, person);
    w.Step(2);
    EXPECT_TRUE(run->done());
    EXPECT_TRUE(log.HasWarning("Action: Migrate waypoints to MoveWaypoints"));
    EXPECT_EQ(person->transform().position(), engine::Vector3(0.0f));
}

TEST(SAMoveWaypoints, NoWalkingOrTurningSpeedEndsTheWalkInsteadOfHanging) {
    WalkWorld w;
    testing_support::LogCapture log;
    game::Character* person = w.Person();
    w.move->defaultMoveSpeed = 2.0f;
    w.move->rotationSpeed = 0.0f;
    w.Leg(w.Node({0, 0, 2}, 90.0f), 0.0f);
    auto* run = w.StartAction(w.move, person);
    w.StepUntilDone(run, 200);
    ASSERT_TRUE(run->done());
    EXPECT_TRUE(engine::SamePosition(person->transform().position(), {0, 0, 2}));
    EXPECT_FLOAT_EQ(w.SpeedOf(person), 2.0f);
    EXPECT_TRUE(log.HasWarning("Action: route entry 0 has speed 0, walking at 2"));
    EXPECT_NEAR(Yaw(person), 90.0f, 1e-3f);  // the last node's facing, taken at once
}

TEST(SAMoveWaypoints, AuthoringCheckFillsSpeedsAndMigratesTheObsoleteRoute) {
    WalkWorld w;
    w.move->moveSpeed = 2.5f;
    w.Leg(w.Node({0, 0, 1}), 0.0f);
    w.Leg(w.Node({0, 0, 2}), 3.0f);
    w.move->OnValidate();
    EXPECT_FLOAT_EQ(w.move->defaultMoveSpeed, 2.5f);
    EXPECT_FLOAT_EQ(w.move->moveWaypoints[0].moveSpeed, 2.5f);
    EXPECT_FLOAT_EQ(w.move->moveWaypoints[1].moveSpeed, 3.0f);

    engine::GameObject* old[] = {w.Node({1, 0, 0}), w.Node({2, 0, 0}), w.Node({3, 0, 0})};
    for (auto* n : old) w.move->waypoints.push_back(n);
    testing_support::LogCapture log;
    w.move->OnValidate();
    EXPECT_TRUE(log.HasWarning("Action: Waypoints Migrated"));
    ASSERT_EQ(w.move->moveWaypoints.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(w.move->moveWaypoints[i].node.Get(), old[i]);
        EXPECT_FLOAT_EQ(w.move->moveWaypoints[i].moveSpeed, 2.5f);
        EXPECT_FLOAT_EQ(w.move->moveWaypoints[i].moveDelay, 0.0f);
        EXPECT_TRUE(w.move->moveWaypoints[i].triggers.empty());
    }
}
