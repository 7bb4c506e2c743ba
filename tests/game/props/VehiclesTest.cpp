#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "game/characters/PeopleWorld.h"
#include "game/props/FallOffVehicle.h"
#include "game/props/MovingCar.h"
#include "game/props/RoadZ.h"
#include "game/props/TriggerPirateRescue.h"
#include "game/props/TriggerPlankDisembark.h"
#include "game/props/locomotiveController.h"
#include "game/triggers/TimedWorld.h"
#include "support/LogCapture.h"

using namespace game_test;
using engine::Vector3;

namespace {

engine::GameObject* Node(const Vector3& at) {
    auto* n = engine::GameObject::Create("Node");
    n->transform().SetPosition(at);
    return n;
}

game::Waypoint Stop(const Vector3& at, float speed, float delay = 0.0f,
                    std::vector<game::InteractPlayer> triggers = {}) {
    game::Waypoint wp;
    wp.node = Node(at);
    wp.moveSpeed = speed;
    wp.moveDelay = delay;
    wp.triggers = std::move(triggers);
    return wp;
}

// A car, held until its fields are set.
game::MovingCar* MakeCar(std::vector<game::Waypoint> route) {
    auto* go = engine::GameObject::Create("Car");
    go->SetActive(false);
    auto* car = go->AddComponent<game::MovingCar>();
    car->waypoints = std::move(route);
    car->wheels = {engine::GameObject::Create("Wheel", &go->transform())};
    return car;
}

float WheelTurn(const game::MovingCar& car) {
    return engine::Angle(car.wheels[0]->transform().localRotation(), engine::Quaternion(1, 0, 0, 0));
}

}  // namespace

TEST(MovingCar, DrivesItsRouteAndASpeedOfZeroTakesTheDefault) {
    for (const float speed : {2.0f, 0.0f}) {
        SCOPED_TRACE(speed);
        TimedWorld t;
        game::MovingCar* car = MakeCar({Stop({0, 0, 0}, 2.0f), Stop({0, 0, 4}, speed)});
        car->gameObject().SetActive(true);
        t.StepSeconds(speed > 0.0f ? 2.1 : 1.1);  // 4 units at 2, or at the default 4
        EXPECT_TRUE(engine::SamePosition(car->transform().position(), Vector3(0, 0, 4)));
    }
}

TEST(MovingCar, WithOneWaypointItOnlyTurnsItsWheelsAndBobs) {
    TimedWorld t;
    game::MovingCar* car = MakeCar({Stop({0, 0, 5}, 2.0f)});
    car->gameObject().SetActive(true);
    t.Step(6);
    EXPECT_EQ(car->transform().position(), Vector3(0.0f));
    EXPECT_NEAR(WheelTurn(*car), 114.65f * 8.0f * 6 * kStep, 0.5f);
}

TEST(MovingCar, RepeatedLapsTeleportBackAndKeepTheWheelRate) {
    TimedWorld t;
    auto* atStart = engine::GameObject::Create("T")->AddComponent<CountingTrigger>();
    game::MovingCar* car = MakeCar(
        {Stop({0, 0, 0}, 6.0f, 0.0f, {game::InteractPlayer(atStart, 0, false)}), Stop({0, 0, 1}, 6.0f)});
    car->repeat = true;
    car->teleportToStartPoint = true;
    car->keepWheelsTurning = true;
    car->gameObject().SetActive(true);
    t.StepSeconds(1.0);
    EXPECT_GE(atStart->triggered, 5);  // a lap of 1/6 s, restarted from node 0 each time
    EXPECT_LT(car->transform().position().z, 1.0f + 1e-4f);
    EXPECT_FALSE(car->firstLoop);
}

TEST(MovingCar, ResetWhileWaitingStopsThereWithoutFiringItsTriggers) {
    TimedWorld t;
    auto* second = engine::GameObject::Create("T")->AddComponent<CountingTrigger>();
    game::MovingCar* car = MakeCar(
        {Stop({0, 0, 0}, 4.0f), Stop({0, 0, 2}, 4.0f, 1.0f, {game::InteractPlayer(second, 0, false)})});
    car->gameObject().SetActive(true);
    t.StepSeconds(0.5);
    car->ResetTrigger();
    t.StepSeconds(1.5);
    EXPECT_EQ(second->triggered, 0);
    EXPECT_EQ(car->transform().position(), Vector3(0.0f));
    car->Trigger();  // a stopped car never drives again
    t.StepSeconds(1.5);
    EXPECT_EQ(car->transform().position(), Vector3(0.0f));
}

TEST(Locomotive, WithoutRodsItTurnsOnlyItsWheels) {
    TimedWorld t;
    auto* go = engine::GameObject::Create("Loco");
    go->SetActive(false);
    auto* loco = go->AddComponent<game::locomotiveController>();
    auto* left = engine::GameObject::Create("wheelL1", &go->transform());
    auto* right = engine::GameObject::Create("wheelR1", &go->transform());
    go->SetActive(true);
    t.Step(3);
    EXPECT_FALSE(loco->useLod);
    const float turned = loco->speed * 3 * static_cast<float>(kStep);
    EXPECT_NEAR(engine::EulerAngles(left->transform().localRotation()).z, 360.0f - turned, 0.1f);
    EXPECT_NEAR(engine::EulerAngles(right->transform().localRotation()).z, turned, 0.1f);
}

TEST(RoadZ, PiecesGrowAtTheStartAndShrinkAtTheEnd) {
    struct Case {
        float z;
        float height;
    };
    for (const Case c : {Case{2.5f, 0.5f}, Case{50.0f, 1.0f}, Case{99.0f, 0.2f}}) {
        SCOPED_TRACE(c.z);
        TimedWorld t;
        auto* go = engine::GameObject::Create("Road");
        go->SetActive(false);
        auto* road = go->AddComponent<game::RoadZ>();
        auto* piece = engine::GameObject::Create("Piece");
        piece->transform().SetPosition({0, 0, c.z});
        road->roadPieces = {piece};
        road->roadEndZ = 100.0f;
        road->roadSpeed = 0.0f;
        road->startsMoving = true;
        go->SetActive(true);
        t.Step(2);
        EXPECT_NEAR(piece->transform().localScale().y, c.height, 1e-4f);
        EXPECT_FLOAT_EQ(piece->transform().localScale().x, 1.0f);
    }
}

TEST(RoadZ, ARoadOfNoLengthIsAnErrorAndStaysStill) {
    TimedWorld t;
    testing_support::LogCapture log;
    auto* go = engine::GameObject::Create("Road");
    go->SetActive(false);
    auto* road = go->AddComponent<game::RoadZ>();
    auto* piece = engine::GameObject::Create("Piece");
    piece->transform().SetPosition({0, 0, 3});
    road->roadPieces = {piece};
    road->startsMoving = true;
    go->SetActive(true);
    t.Step(3);
    EXPECT_TRUE(log.HasError("Road: roadEndZ must be above 0"));
    EXPECT_EQ(piece->transform().position(), Vector3(0, 0, 3));
    EXPECT_FALSE(road->moveRoad);
}

TEST(FallOffVehicle, TheFallerLeavesTheVehicleAndEvenASpeedOfZeroArrives) {
    for (const float speed : {3.0f, 0.0f}) {
        SCOPED_TRACE(speed);
        TimedWorld t;
        auto* vehicle = engine::GameObject::Create("Cart");
        people_test::Person rider = people_test::MakePerson("Rider", game::InsideType::Human);
        rider.go().transform().SetParent(&vehicle->transform());
        auto* faller =
            engine::GameObject::Create("Fall", &vehicle->transform())->AddComponent<game::FallOffVehicle>();
        faller->characterToMove = rider.c;
        faller->faceDirection = true;
        faller->waypoints = {Stop({3, 0, 0}, speed)};
        t.Step();
        faller->Trigger();
        EXPECT_EQ(rider.go().transform().parent(), nullptr);
        EXPECT_EQ(faller->transform().parent(), nullptr);
        t.StepSeconds(1.1);
        EXPECT_TRUE(engine::SamePosition(rider.go().transform().position(), Vector3(3, 0, 0)));
        EXPECT_FALSE(faller->moving);
    }
}

TEST(TriggerPirateRescue, SailsAwayComesBackCloseAndLowersTheGangplank) {
    TimedWorld t;
    game::MovingCar* ship = MakeCar({});
    ship->waitForTrigger = true;
    ship->gameObject().SetActive(true);
    auto* rescue = engine::GameObject::Create("Rescue")->AddComponent<game::TriggerPirateRescue>();
    auto* plank = engine::GameObject::Create("Plank");
    rescue->boat = ship;
    rescue->gangPlank = plank;
    rescue->closeScale = Vector3(2.0f);
    rescue->moveOffScreen = {Node({0, 0, 0}), Node({10, 0, 0})};
    rescue->moveOnScreen = {Node({0, 0, 20}), Node({0, 0, 10})};
    rescue->moveGangPlank = {Node({0, 1, 10}), Node({1, 0, 10})};
    {
        testing_support::LogCapture log;
        auto held = rescue->moveOnScreen;
        rescue->moveOnScreen.pop_back();
        rescue->Trigger();
        EXPECT_TRUE(log.HasError(
            "Rescue: the boat, the gangplank and two objects in each of moveOffScreen, moveOnScreen and "
            "moveGangPlank are needed"));
        rescue->moveOnScreen = held;
    }
    rescue->Trigger();
    t.StepSeconds(2.05);
    EXPECT_TRUE(engine::SamePosition(ship->transform().position(), Vector3(0, 0, 20)) ||
                ship->transform().position().z > 19.0f);
    EXPECT_EQ(ship->transform().localScale(), Vector3(2.0f));
    t.StepSeconds(5.1);
    EXPECT_EQ(ship->transform().position(), Vector3(0, 0, 10));
    EXPECT_EQ(plank->transform().position(), Vector3(1, 0, 10));
    EXPECT_EQ(t.Haptic(engine::Haptics::Type::HeavyImpact), 1);
    EXPECT_TRUE(t.Shaking());
}

TEST(TriggerPlankDisembark, SlidesOutThenRidesTheShipsBobUntilReset) {
    TimedWorld t;
    game::MovingCar* ship = MakeCar({Stop({0, 0, 0}, 1.0f)});
    ship->carBody = engine::GameObject::Create("Hull", &ship->transform());
    ship->bodyBob = engine::AnimationCurve::Constant(0, 1, 1);  // fully down
    ship->gameObject().SetActive(true);
    auto* plank = engine::GameObject::Create("Plank")->AddComponent<game::TriggerPlankDisembark>();
    plank->pirateShipMover = ship;
    plank->deployPlankEndPos = {0, 0, 2};
    plank->bobBotEuler = {20, 0, 0};
    t.Step();
    plank->Trigger();
    plank->ResetTrigger();
    plank->Trigger();  // still running: no second copy
    t.StepSeconds(0.5);
    EXPECT_EQ(plank->transform().localPosition(), Vector3(0, 0, 2));
    EXPECT_TRUE(engine::SameRotation(plank->transform().localRotation(), engine::Euler(20, 0, 0)));
}
