/*
 * Checks when waiting actions let go, counted in frames. The time-or-death and trigger tests start
 * an action through ScriptedWorld, change the state it watches between steps, and read done() or
 * endedAt from the returned run. The level-start test needs real sections, so it uses a LevelWorld
 * and lets the person run the action through RunAndMark, which sets a flag at the end.
 */
#include <gtest/gtest.h>

#include "engine/core/Routine.h"
#include "game/level/LevelWorld.h"
#include "game/scripted/SAWaitForLevelStart.h"
#include "game/scripted/SAWaitForTimeOrDeath.h"
#include "game/scripted/SAWaitForTrigger.h"
#include "game/scripted/ScriptedWorld.h"

using namespace scripted_test;
using game::CharacterStatus;

TEST(SAWaitForTimeOrDeath, EndsOnTimeOrDeathsAsItsModeSays) {
    enum class Fate { Lives, Shot, Dead, Removed };
    struct Case {
        const char* name;
        // False ends the wait at whichever comes first, the time or the last death; true holds it
        // until both have happened. With two people shot after step 5, true still ends at frame 32
        // or 33, because the 30 frames of waitTime have to pass as well.
        bool waitForLongest;
        int people;
        Fate fate;
        int fateAt;  // step after which the listed people meet their fate
        // Bounds on the frame in which the run ends. A fate met after step 10 is noticed by frame
        // 12, and the time alone gives 1 + 30 = 31, with a frame to spare for rounding.
        int earliest, latest;
    };
    // waitTime 0.5 s is 30 frames; the first frame is startDelay's.
    const Case cases[] = {
        {"first: time", false, 1, Fate::Lives, 0, 31, 32},
        {"first: both shot early", false, 2, Fate::Shot, 10, 12, 12},
        {"first: both dead early", false, 2, Fate::Dead, 10, 12, 12},
        {"first: removed counts as dead", false, 2, Fate::Removed, 10, 12, 13},
        {"first: empty list", false, 0, Fate::Lives, 0, 2, 2},
        {"longest: deaths early wait for the time", true, 2, Fate::Shot, 5, 32, 33},
        {"longest: deaths after the time", true, 2, Fate::Dead, 50, 52, 52},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedWorld w;
        auto* wait = w.Action<game::SAWaitForTimeOrDeath>();
        wait->waitTime = 0.5f;
        wait->waitForLongest = c.waitForLongest;
        for (int i = 0; i < c.people; ++i) wait->deathsToWaitFor.push_back(w.Person());
        // With people at 0 this is the sole entry, and the wait must still end at frame 2 instead
        // of holding for someone who cannot die.
        wait->deathsToWaitFor.push_back(nullptr);  // an empty entry counts as nobody
        auto* run = w.StartAction(wait, w.Person());
        w.Step(c.fateAt);
        // Taken by reference from the action's own list, so the removed case leaves the action
        // holding entries whose objects are gone.
        for (auto& entry : wait->deathsToWaitFor) {
            if (!entry) continue;
            if (c.fate == Fate::Shot) entry->currentStatus = CharacterStatus::BeingShot;
            if (c.fate == Fate::Dead) entry->currentStatus = CharacterStatus::Dead;
            if (c.fate == Fate::Removed) engine::Destroy(&entry->gameObject());
        }
        w.StepUntilDone(run, 200);
        EXPECT_GE(run->endedAt, c.earliest);
        EXPECT_LE(run->endedAt, c.latest);
    }
}

TEST(SAWaitForTimeOrDeath, OneSurvivorHoldsUntilTheTime) {
    ScriptedWorld w;
    auto* wait = w.Action<game::SAWaitForTimeOrDeath>();
    wait->waitTime = 0.5f;
    game::Character* a = w.Person();
    game::Character* b = w.Person();
    wait->deathsToWaitFor = {a, b};
    auto* run = w.StartAction(wait, w.Person());
    w.Step(5);
    // b stays alive, so one death out of two must not end the wait; if it did, the run would be
    // over long before frame 31.
    a->currentStatus = CharacterStatus::Dead;
    w.StepUntilDone(run, 200);
    EXPECT_GE(run->endedAt, 31);
}

TEST(SAWaitForTrigger, HoldsUntilTriggeredAndStaysOpenUntilReset) {
    ScriptedWorld w;
    auto* wait = w.Action<game::SAWaitForTrigger>();
    game::Character* person = w.Person();
    auto* first = w.StartAction(wait, person);
    w.Step(30);
    EXPECT_FALSE(first->done());
    // The trigger state is kept on the action and not on a run, which is why the second run below
    // finds it already open and the third waits again after the reset.
    wait->TriggerScriptedAction(true);
    w.Step();
    EXPECT_TRUE(first->done());

    auto* second = w.StartAction(wait, person);
    w.Step();  // the start delay's frame only
    EXPECT_TRUE(second->done());

    wait->TriggerScriptedAction(false);
    auto* third = w.StartAction(wait, person);
    w.Step(10);
    EXPECT_FALSE(third->done());
}

TEST(SAWaitForTrigger, DoesNotWaitForAPersonItMayNotActFor) {
    ScriptedWorld w;
    auto* wait = w.Action<game::SAWaitForTrigger>();
    // The trigger is still unset here, so ending after one frame can come only from the status
    // mismatch.
    wait->statusForAction = CharacterStatus::Cowering;
    auto* run = w.StartAction(wait, w.Person());  // the person is at Default
    w.Step();
    EXPECT_TRUE(run->done());
}

namespace {
// done is a raw pointer held in the coroutine's frame, so the flag must outlive the stepping.
engine::Routine RunAndMark(game::ScriptedAction* action, game::Character* person, bool* done) {
    co_await action->RunScriptedAction(person);
    *done = true;
}
}  // namespace

TEST(SAWaitForLevelStart, WaitsForTheLevelItsSectionAndTheFirstTap) {
    game_test::LevelWorld w(true, 2);
    auto* wait = engine::GameObject::Create("Wait")->AddComponent<game::SAWaitForLevelStart>();
    wait->section = 1;
    auto* person = engine::GameObject::Create("Person")->AddComponent<game::Character>();
    person->characterSection = -1;
    bool done = false;
    person->StartRoutine(RunAndMark(wait, person, &done));
    w.LoadToStartPanel();
    // The tap is given first, so that the section is what holds the action back.
    game::GameControl::SetInitialTouch(true);
    w.Step(5);
    EXPECT_FALSE(done);  // still section 0
    game::GameControl::SetInitialTouch(false);
    game::GameControl::SetMode(game::GameMode::Scanning);
    w.level->CheckAliensLeft(false);  // section 0 holds nobody: on to section 1
    w.Step(600);
    // Fatal on purpose: if the section had not changed, the next check would pass for the wrong
    // reason.
    ASSERT_EQ(w.level->currentSection(), 1);
    // Cleared again so that the tap is the one condition still open.
    game::GameControl::SetInitialTouch(false);
    w.Step(5);
    EXPECT_FALSE(done);  // no tap yet
    game::GameControl::SetInitialTouch(true);
    w.Step();
    EXPECT_TRUE(done);
}
