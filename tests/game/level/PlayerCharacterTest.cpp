/*
 * Rides the player along waypoint routes and turns its view by hand, comparing position, yaw and
 * frame counts at 60 frames per second. A test fills the route, starts MoveRoute as a routine on
 * the player, and steps the runtime until the routine ends or the frame it cares about is reached.
 * The ride works through a pointer to the test's own route, so the route must stay alive and any
 * change the ride makes to a waypoint can be read back. The view tests skip the routine and call
 * the turning methods directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/MathUtil.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/level/LevelWorld.h"
#include "game/triggers/TriggerWaypoint.h"
#include "support/LogCapture.h"

using namespace game_test;
using engine::Euler;
using engine::Vector3;
using game::Waypoint;

namespace {

struct RideWorld : LevelWorld {
    std::vector<Waypoint> route;
    engine::RoutineHandle ride;

    // Loading comes first because it may place the player at a section's waypoint, which would
    // undo a position set by the test.
    RideWorld() { LoadToStartPanel(); }

    // Add the waypoints before calling this: the running ride holds a pointer to the route.
    void Start() { ride = player->StartRoutine(player->MoveRoute(&route)); }
    bool Riding() const { return engine::Runtime::Current().routines().IsRunning(ride); }
    // Frames until the ride ends (at most `limit`).
    int RunToEnd(int limit = 1000) {
        // Counts from this call and not from the start of the ride, so callers add the frames they
        // have already stepped. A ride that never ends returns the limit.
        int frames = 0;
        while (Riding() && frames < limit) {
            Step();
            ++frames;
        }
        return frames;
    }
    float Yaw() const { return player->transform().eulerAngles().y; }
};

}  // namespace

TEST(PlayerRide, RidesSixUnitsInTwoSecondsWithASmoothStepTurnThatLandsOnArrival) {
    RideWorld w;
    w.player->transform().SetPositionAndRotation(Vector3(0), Euler(0, 0, 0));
    w.route.push_back(Waypoint(w.Node({0, 0, 6}, 90.0f), {}, 0.0f, 3.0f, nullptr));
    w.Start();
    const engine::Quaternion start = Euler(0, 0, 0), look = Euler(0, 90, 0);

    // Mid-ride, the rotation is the blend of start and look at the smooth step of the progress.
    w.Step(61);
    const float p = w.player->transform().position().z / 6.0f;
    ASSERT_GT(p, 0.3f);
    ASSERT_LT(p, 0.7f);
    const engine::Quaternion expected = engine::Lerp(start, look, p * p * (3 - 2 * p));
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped; a value near 1 means the two agree.
    EXPECT_GT(std::fabs(glm::dot(w.player->transform().rotation(), expected)), 0.99999f);

    const int frames = 61 + w.RunToEnd();
    EXPECT_NEAR(frames, 121, 1);  // one frame of set-up, then 2 s of riding
    EXPECT_EQ(w.player->transform().position(), Vector3(0, 0, 6));
    EXPECT_TRUE(engine::SameRotation(w.player->transform().rotation(), look));
}

TEST(PlayerRide, AWaypointUnderfootTurnsOnTheSpotAfterFiringItsTriggers) {
    RideWorld w;
    auto* trigger = engine::GameObject::Create("T")->AddComponent<CountingTrigger>();
    w.route.push_back(
        Waypoint(w.Node({0, 0, 0}, 90.0f), {game::InteractPlayer(trigger, 0, false)}, 0, 3, nullptr));
    w.Start();
    // This frame already turns the first 3 of the 90 degrees, so the run to the end has 29 left.
    w.Step();
    EXPECT_EQ(trigger->triggered, 1);   // fired on arrival, before the turn
    EXPECT_NEAR(w.Yaw(), 3.0f, 0.01f);  // 180 degrees per second
    // 90 degrees at 3 a frame: 30 frames of turning in all.
    EXPECT_NEAR(w.RunToEnd(), 29, 1);
    EXPECT_NEAR(w.Yaw(), 90.0f, 1e-3f);
}

TEST(PlayerRide, GatesAndDelaysHoldTheRide) {
    struct Case {
        const char* name;
        bool gate;
        bool gateFiredBefore;
        float moveDelay;
        int framesHeldAtLeast;  // frames after arrival the ride is still running
        bool endsWithoutHelp;
    };
    // A delay of 0.5 s is 30 frames, so the ride must still be running after 29. The unfired gate
    // has no such end; 100 frames just show that it holds.
    const Case cases[] = {
        {"no gate, no delay", false, false, 0.0f, 0, true},
        {"gate already fired", true, true, 0.0f, 0, true},
        {"gate not fired", true, false, 0.0f, 100, false},
        {"half-second delay", false, false, 0.5f, 29, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RideWorld w;
        game::TriggerWaypoint* gate = nullptr;
        if (c.gate) {
            gate = engine::GameObject::Create("Gate")->AddComponent<game::TriggerWaypoint>();
            // Fired before the ride exists: the gate remembers it, and the ride passes without
            // waiting.
            if (c.gateFiredBefore) gate->Trigger();
        }
        w.route.push_back(Waypoint(w.Node({0, 0, 0}), {}, c.moveDelay, 3, gate));
        w.Start();
        w.Step();  // the set-up frame: arrival
        if (c.framesHeldAtLeast > 0) {
            w.Step(c.framesHeldAtLeast);
            EXPECT_TRUE(w.Riding());
        }
        if (c.endsWithoutHelp) {
            w.Step(2);
            EXPECT_FALSE(w.Riding());
        } else {
            // Reached only by the row with an unfired gate, so the pointer is set here.
            gate->Trigger();
            w.Step();
            EXPECT_FALSE(w.Riding());
        }
    }
}

TEST(PlayerRide, AResetGateMakesTheNextRideWaitAgain) {
    RideWorld w;
    auto* gate = engine::GameObject::Create("Gate")->AddComponent<game::TriggerWaypoint>();
    gate->Trigger();
    // The last argument asks for a reset; the interactions elsewhere that pass false fire the
    // trigger.
    const game::InteractPlayer reset(gate, 0.0f, true);
    game::GameControl::Interact(&reset);
    EXPECT_FALSE(gate->triggered());
    w.route.push_back(Waypoint(w.Node({0, 0, 0}), {}, 0, 3, gate));
    w.Start();
    // An open gate lets this ride end within three frames, so still riding after ten means it
    // waits.
    w.Step(10);
    EXPECT_TRUE(w.Riding());
}

TEST(PlayerRide, SpeedsBelowAThousandthBecomeThreeForGood) {
    // The limit itself is kept: 0.001 stays, 0.0009 becomes 3. Negative speeds are replaced as
    // well.
    const struct {
        float speed;
        float after;
    } cases[] = {{0.0f, 3.0f}, {-2.0f, 3.0f}, {0.0009f, 3.0f}, {0.001f, 0.001f}, {5.0f, 5.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        RideWorld w;
        w.route.push_back(Waypoint(w.Node({0, 0, 1}), {}, 0, c.speed, nullptr));
        w.Start();
        // One set-up frame and one of riding, which at speed 3 covers 3 / 60 = 0.05 units.
        w.Step(2);
        // Read from the test's own route, which shows that the ride writes the new speed back into
        // the waypoint.
        EXPECT_EQ(w.route[0].moveSpeed, c.after);
        if (c.after == 3.0f) {
            EXPECT_NEAR(w.player->transform().position().z, 3.0f / 60.0f, 1e-5f);
        }
    }
}

TEST(PlayerRide, AWaypointWithNoNodeIsLoggedAndSkipped) {
    RideWorld w;
    testing_support::LogCapture log;
    w.player->transform().SetPosition({0, 0, 3});
    w.route.push_back(Waypoint(nullptr, {}, 0, 3.0f, nullptr));
    w.route.push_back(Waypoint(w.Node({0, 0, 6}), {}, 0, 3.0f, nullptr));
    w.Start();
    float nearestOrigin = 3.0f;  // straight on to the next node, never back by the world origin
    for (int frame = 0; frame < 200 && w.Riding(); ++frame) {
        w.Step();
        nearestOrigin = std::min(nearestOrigin, w.player->transform().position().z);
    }
    EXPECT_TRUE(log.HasWarning("Player: waypoint 0 has no node, skipped"));
    EXPECT_TRUE(engine::SamePosition(w.player->transform().position(), {0, 0, 6}));
    EXPECT_FLOAT_EQ(nearestOrigin, 3.0f);
}

TEST(PlayerRide, ARigThatCannotTurnSnapsToTheFacingInsteadOfWaiting) {
    RideWorld w;
    // At zero speed the 90 degree turn would never finish, and RunToEnd would return its limit of
    // 1000.
    w.player->rotationSpeedWaypoint = 0.0f;
    w.route.push_back(Waypoint(w.Node({0, 0, 0}, 90.0f), {}, 0, 3.0f, nullptr));
    w.Start();
    EXPECT_LT(w.RunToEnd(), 10);
    EXPECT_NEAR(w.Yaw(), 90.0f, 1e-3f);
}

TEST(PlayerRide, AMissingRouteLogsAndEndsAtOnce) {
    RideWorld w;
    testing_support::LogCapture log;
    auto h = w.player->StartRoutine(w.player->MoveRoute(nullptr));
    // No step was made, so the routine has already ended by the time StartRoutine returns.
    EXPECT_FALSE(engine::Runtime::Current().routines().IsRunning(h));
    EXPECT_TRUE(log.HasError("Route Error"));
}

TEST(PlayerView, TurningRulesAndLimits) {
    // Edge takes a position across the screen from 0 to 1; Pan and Keyboard take a signed amount
    // from -1 to 1.
    enum Rule { Edge, Pan, Keyboard };
    struct Case {
        const char* name;
        Rule rule;
        float input;
        // A left limit above the right one means an arc through north: 300 to 60 allows 359 + 3 =
        // 2.
        float left, right;
        bool noLimit;
        float startYaw;
        float expectedYaw;
        bool expectedClamped;
    };
    // One frame at 1/60 s: full speed is 3 degrees.
    const Case cases[] = {
        {"edge: middle does nothing", Edge, 0.5f, 0, 360, false, 100, 100, false},
        {"edge: right edge, full speed", Edge, 1.0f, 0, 360, false, 100, 103, false},
        {"edge: left edge, full speed", Edge, 0.0f, 0, 360, false, 100, 97, false},
        {"edge: halfway into the band", Edge, 1.0f - 0.165f, 0, 360, false, 100, 101.5f, false},
        {"pan: dead zone", Pan, 0.1f, 0, 360, false, 100, 100, false},
        {"pan: half speed", Pan, 0.55f, 0, 360, false, 100, 101.5f, false},
        {"pan: full left", Pan, -1.0f, 0, 360, false, 100, 97, false},
        {"north arc: inside", Pan, 1.0f, 300, 60, false, 50, 53, false},
        {"north arc: refused past the right limit", Pan, 1.0f, 300, 60, false, 59, 59, false},
        {"north arc: through north", Pan, 1.0f, 300, 60, false, 359, 2, false},
        {"north arc: refused past the left limit", Edge, 0.0f, 300, 60, false, 301, 301, false},
        {"plain arc: refused past the right limit", Edge, 1.0f, 10, 100, false, 99, 99, false},
        {"no limit", Pan, 1.0f, 10, 100, true, 99, 102, false},
        {"keyboard: clamps to the right limit", Keyboard, 1.0f, 10, 100, false, 99, 100, true},
        {"keyboard: clamps to the left limit", Keyboard, -1.0f, 10, 100, false, 11, 10, true},
        {"keyboard: north arc, nearer the left", Keyboard, -1.0f, 300, 60, false, 301, 300, true},
        {"keyboard: north arc, nearer the right", Keyboard, 1.0f, 300, 60, false, 59, 60, true},
        {"keyboard: inside", Keyboard, 0.5f, 300, 60, false, 0, 1.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RideWorld w;
        game::Section& s = w.level->sections[0];
        s.leftYRotationRange = c.left;
        s.rightYRotationRange = c.right;
        s.noRotationLimit = c.noLimit;
        w.player->transform().SetRotation(Euler(10, c.startYaw, 0));
        // The turning methods are called outside a frame, so a step is needed first to make the
        // frame time 1/60 s.
        w.Step();
        ASSERT_FLOAT_EQ(engine::Time::deltaTime(), 1.0f / 60.0f);
        bool clamped = false;
        // Speed grows with the depth into the 0.33 wide band: 0.835 is 0.165 inside it, half way,
        // and turns 1.5 degrees.
        if (c.rule == Edge) w.player->RotateViewEdge(c.input, 0.33f);
        // Speed is measured from the dead zone of 0.1: (0.55 - 0.1) / 0.9 is one half, or 1.5
        // degrees.
        if (c.rule == Pan) w.player->RotateViewPan(c.input);
        // Keyboard turns stop on the limit and report it, 99 + 3 giving 100. Edge and Pan refuse
        // the whole step and stay at 99.
        if (c.rule == Keyboard) clamped = w.player->RotateViewKeyboard(c.input);
        // Compared as an angle difference, so yaws just either side of north count as close.
        EXPECT_NEAR(engine::DeltaAngle(w.Yaw(), c.expectedYaw), 0.0f, 2e-3f) << "yaw " << w.Yaw();
        EXPECT_NEAR(w.player->transform().eulerAngles().x, 10.0f, 1e-3f);  // pitch kept
        EXPECT_EQ(clamped, c.expectedClamped);
    }
}

TEST(PlayerRide, StartsAtTheSectionStartOrThePreviousViewingPoint) {
    // A fresh start uses the first waypoint of section 0, at x = 1. Resuming at section 1 uses the
    // last waypoint of section 0, at x = 2, and not section 1's own at x = 9, which is still to be
    // ridden to.
    for (int resume : {0, 1}) {
        SCOPED_TRACE(resume);
        LevelWorld w(true, 2);
        w.manager->levelSectionsCompleted = resume;
        w.level->sections[0].waypoints = {Waypoint(w.Node({1, 0, 0}, 10), {}, 0, 3, nullptr),
                                          Waypoint(w.Node({2, 0, 0}, 20), {}, 0, 3, nullptr)};
        w.level->sections[1].waypoints = {Waypoint(w.Node({9, 0, 0}, 30), {}, 0, 3, nullptr)};
        w.LoadToStartPanel();
        EXPECT_EQ(w.level->currentSection(), resume);
        EXPECT_EQ(w.player->transform().position(), Vector3(resume == 0 ? 1 : 2, 0, 0));
    }
}
