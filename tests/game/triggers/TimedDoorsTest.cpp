/*
 * Drives the doors, the rotating lid and the light blend on simulated time and checks where they
 * stand partway, at the end and after a reset. A test builds a TimedWorld, creates and configures
 * its trigger in it, steps one frame, then calls Trigger or ResetTrigger and advances the clock.
 * Waits run a little past the nominal end, such as 0.25 s plus 0.3 s for a 0.5 s motion, so that
 * frame rounding cannot leave it unfinished. Partway values get a tolerance, while resting poses
 * are compared exactly or as rotations.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/base/MathUtil.h"
#include "engine/core/Transform.h"
#include "game/triggers/TimedWorld.h"
#include "game/triggers/TriggerChangeDirectionalLight.h"
#include "game/triggers/TriggerDoor.h"
#include "game/triggers/TriggerDoorElevator.h"
#include "game/triggers/TriggerDoorGameshow.h"
#include "game/triggers/TriggerDoorSphincter.h"
#include "game/triggers/TriggerRotate.h"
#include "support/LogCapture.h"

using namespace game_test;
using engine::Haptics;

namespace {

// The door is placed at 30 degrees about y and opens to 120, a 90 degree swing. Neither angle is
// zero, so a door that closed to the identity rotation instead of its placed pose would be
// noticed. Callers create their TimedWorld before calling this.
game::TriggerDoor* MakeDoor(float rotationTime = 0.5f) {
    auto* o = engine::GameObject::Create("Door");
    o->transform().SetLocalRotation(engine::Euler(0, 30, 0));
    auto* door = o->AddComponent<game::TriggerDoor>();
    door->triggerEuler = {0, 120, 0};
    door->rotationTime = rotationTime;
    door->openCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    return door;
}

}  // namespace

TEST(TriggerDoor, OpensToTheTriggerPoseAndClosesToThePlacedPose) {
    TimedWorld tw;
    game::TriggerDoor* door = MakeDoor();
    tw.Step();
    door->Trigger();
    tw.StepSeconds(0.25);
    EXPECT_TRUE(door->Opening());
    tw.StepSeconds(0.3);
    EXPECT_FALSE(door->coroutineRunning);
    // The timer stops at rotationTime itself although 0.55 s have been stepped, so the overshoot
    // does not lengthen the way back.
    EXPECT_FLOAT_EQ(door->timer, 0.5f);
    EXPECT_TRUE(engine::SameRotation(door->transform().localRotation(), engine::Euler(0, 120, 0)));
    door->ResetTrigger();
    tw.StepSeconds(0.6);
    // Closing runs the same timer down again, and it has to end on exactly zero with the placed
    // rotation restored without drift.
    EXPECT_EQ(door->timer, 0.0f);
    EXPECT_EQ(door->transform().localRotation(), engine::Euler(0, 30, 0));
}

// A reset turns the timer round where it stands. A door that has been opening for 0.5 s of its 1 s
// therefore needs about 0.5 s to close, not the full second.
TEST(TriggerDoor, ResetHalfwayTurnsRoundAndClosesInAboutHalfTheTime) {
    TimedWorld tw;
    game::TriggerDoor* door = MakeDoor(1.0f);
    tw.Step();
    door->Trigger();
    tw.StepSeconds(0.5);
    const float openedFor = door->timer;
    EXPECT_NEAR(openedFor, 0.5f, 0.02f);
    door->ResetTrigger();
    int frames = 0;
    // The cap of 200 frames ends the loop if the coroutine never finishes, so the test fails on
    // the checks below instead of hanging.
    while (door->coroutineRunning && frames < 200) {
        tw.Step();
        ++frames;
    }
    // Two frames of slack cover the frame in which the door turns round and the one in which it
    // finishes.
    EXPECT_NEAR(frames * kStep, openedFor, 2 * kStep);
    EXPECT_EQ(door->transform().localRotation(), engine::Euler(0, 30, 0));
}

// Doors that sound only when they start to open versus doors that sound on every call.
TEST(TimedDoors, SoundAndHapticOnTriggerPerKind) {
    struct Case {
        const char* kind;
        // Held as a function because the object has to be created inside the loop, after that
        // case's own TimedWorld exists.
        std::function<game::Triggerable*()> make;
        const char* clip;
        int soundsForTwoTriggers;
    };
    const Case cases[] = {
        {"door", [] { return MakeDoor(); }, "doorOpen", 1},
        {"elevator",
         [] {
             auto* e = engine::GameObject::Create("Lift")->AddComponent<game::TriggerDoorElevator>();
             e->doors = {engine::GameObject::Create("L")};
             return e;
         },
         "doorOpen", 1},
        {"gameshow",
         [] { return engine::GameObject::Create("Show")->AddComponent<game::TriggerDoorGameshow>(); },
         "alienDoorOpen", 2},
        {"sphincter",
         [] {
             auto* s = engine::GameObject::Create("Sphincter")->AddComponent<game::TriggerDoorSphincter>();
             s->doors = {engine::GameObject::Create("Iris")};
             return s;
         },
         "alienDoorOpen", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TimedWorld tw;
        game::Triggerable* t = c.make();
        tw.Step();
        t->Trigger();
        // The second trigger follows without a reset in between, which is what separates the
        // kinds: a door already opening stays silent, the others play again.
        tw.Step(5);
        t->Trigger();
        tw.Step();
        EXPECT_EQ(tw.Plays(c.clip), c.soundsForTwoTriggers);
        // Haptics are expected in step with the sounds, one light impact for each play.
        EXPECT_EQ(tw.Haptic(Haptics::Type::LightImpact), c.soundsForTwoTriggers);
    }
}

TEST(TriggerDoor, QuietDoorNeitherSoundsNorBuzzes) {
    TimedWorld tw;
    game::TriggerDoor* door = MakeDoor();
    door->playSFX = false;
    door->playTaptic = false;
    tw.Step();
    door->Trigger();
    tw.Step();
    EXPECT_EQ(tw.Plays("doorOpen"), 0);
    // An empty list rules out a haptic of whatever type, not just the light impact a door normally
    // gives.
    EXPECT_TRUE(tw.haptics->played().empty());
}

TEST(TriggerDoorElevator, DoorsSlideToTheirOpenPositionsAndADoorWithoutOneStays) {
    TimedWorld tw;
    auto* lift = engine::GameObject::Create("Lift")->AddComponent<game::TriggerDoorElevator>();
    // The curve gives 2t, so with clamping the doors arrive after half the opening time while the
    // coroutine keeps running. Without it they would travel to twice their distance.
    lift->openCurve = engine::AnimationCurve::Linear(0, 0, 1, 2);  // overshoots: clamped
    std::vector<engine::GameObject*> doors;
    // No open positions are set here, so the component's defaults apply: they send the first two
    // doors to x = 0.5 and x = -0.5. The third has no entry and must stay at x = 3.
    for (float x : {1.0f, 2.0f, 3.0f}) {
        doors.push_back(engine::GameObject::Create("Leaf"));
        doors.back()->transform().SetLocalPosition({x, 0, 0});
        lift->doors.emplace_back(doors.back());
    }
    tw.Step();
    lift->Trigger();
    tw.StepSeconds(0.3);
    EXPECT_TRUE(lift->coroutineRunning);
    EXPECT_EQ(doors[0]->transform().localPosition(), glm::vec3(0.5f, 0, 0));  // clamped curve: there early
    tw.StepSeconds(0.3);
    EXPECT_EQ(doors[1]->transform().localPosition(), glm::vec3(-0.5f, 0, 0));
    EXPECT_EQ(doors[2]->transform().localPosition(), glm::vec3(3, 0, 0));
    lift->ResetTrigger();
    tw.StepSeconds(0.6);
    EXPECT_EQ(doors[0]->transform().localPosition(), glm::vec3(1, 0, 0));
    EXPECT_EQ(doors[1]->transform().localPosition(), glm::vec3(2, 0, 0));
}

TEST(TriggerDoorGameshowAndSphincter, MoveLinearlyAndSnapAtTheEnd) {
    TimedWorld tw;
    auto* show = engine::GameObject::Create("Show")->AddComponent<game::TriggerDoorGameshow>();
    show->transform().SetPosition({0, 1, 0});
    auto* sphincter = engine::GameObject::Create("Sphincter")->AddComponent<game::TriggerDoorSphincter>();
    auto* iris = engine::GameObject::Create("Iris");
    // The null entry checks that an empty slot in the list is skipped without stopping the iris
    // from moving.
    sphincter->doors = {iris, nullptr};
    tw.Step();
    show->Trigger();
    sphincter->Trigger();
    tw.StepSeconds(0.25);
    // The door drops 2.5 units, from y = 1 to y = -1.5. Halfway through it has fallen 1.25, which
    // puts it at -0.25.
    EXPECT_NEAR(show->transform().position().y, 1.0f - 1.25f, 0.1f);
    EXPECT_NEAR(iris->transform().localScale().x, 0.5f, 0.05f);
    tw.StepSeconds(0.3);
    EXPECT_EQ(show->transform().position(), glm::vec3(0, -1.5f, 0));
    EXPECT_EQ(iris->transform().localScale(), glm::vec3(0, 1, 1));
    show->ResetTrigger();
    sphincter->ResetTrigger();
    tw.StepSeconds(0.6);
    EXPECT_EQ(show->transform().position(), glm::vec3(0, 1, 0));
    EXPECT_EQ(iris->transform().localScale(), glm::vec3(1, 1, 1));
}

// The duration follows from angle and speed: 10 to 100 degrees at 90 degrees a second takes 1 s.
// After 0.5 s the lid is at 10 + 45 = 55 degrees, and by 1.1 s it has stopped.
TEST(TriggerRotate, TurnsAtItsSpeedToTheTargetAndBack) {
    TimedWorld tw;
    auto* lid = engine::GameObject::Create("Lid");
    lid->transform().SetLocalRotation(engine::Euler(0, 10, 0));
    auto* rotate = engine::GameObject::Create("Rotate")->AddComponent<game::TriggerRotate>();
    rotate->rotateGO = lid;
    rotate->rotateSpeed = 90.0f;
    rotate->triggerLocalEuler = {0, 100, 0};
    tw.Step();
    rotate->Trigger();
    tw.StepSeconds(0.5);
    EXPECT_NEAR(lid->transform().localEulerAngles().y, 55.0f, 2.0f);
    EXPECT_TRUE(rotate->rotating);
    tw.StepSeconds(0.6);
    EXPECT_FALSE(rotate->rotating);
    EXPECT_EQ(lid->transform().localRotation(), engine::Euler(0, 100, 0));
    rotate->ResetTrigger();
    tw.StepSeconds(1.1);
    EXPECT_EQ(lid->transform().localRotation(), engine::Euler(0, 10, 0));
}

TEST(TriggerChangeDirectionalLight, BlendsToTheEndColourAndBack) {
    TimedWorld tw;
    auto* light = engine::GameObject::Create("Sun")->AddComponent<engine::Light>();
    auto* change = engine::GameObject::Create("Dusk")->AddComponent<game::TriggerChangeDirectionalLight>();
    change->myLight = light;
    change->triggerTime = 0.5f;
    tw.Step();
    change->Trigger();
    tw.StepSeconds(0.25);
    EXPECT_NEAR(light->color.r, 0.5f, 0.05f);
    tw.StepSeconds(0.3);
    EXPECT_FALSE(change->changing);
    EXPECT_EQ(light->color, change->colorEnd);
    change->ResetTrigger();
    tw.Step();
    EXPECT_LT(light->color.r, 0.1f);  // the reset starts from the end colour
    tw.StepSeconds(0.6);
    EXPECT_EQ(light->color, change->colorStart);
}

TEST(TriggerChangeDirectionalLight, WithoutALightLogsAndRemovesItself) {
    TimedWorld tw;
    testing_support::LogCapture log;
    auto* change = engine::GameObject::Create("Dusk")->AddComponent<game::TriggerChangeDirectionalLight>();
    // The trigger removes itself during the step, so the test asks this reference, which turns
    // false, and does not touch the raw pointer again.
    engine::Ref<game::TriggerChangeDirectionalLight> ref = change;
    tw.Step();
    EXPECT_TRUE(log.HasError("Light Missing"));
    EXPECT_FALSE(ref);
}
