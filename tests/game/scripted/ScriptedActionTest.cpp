#include <gtest/gtest.h>

#include "game/common/ScriptedAction.h"
#include "game/scripted/SAEscapeBlock.h"
#include "game/scripted/ScriptedWorld.h"

using namespace scripted_test;
using game::CharacterStatus;
using Verdict = game::ScriptedAction::Status;

TEST(ScriptedActionReadiness, VerdictFollowsTheListStatusAndHitPoints) {
    struct Case {
        CharacterStatus forAction;
        bool person;
        CharacterStatus status;
        int hitpoints;
        Verdict verdict;
    };
    const Case cases[] = {
        {CharacterStatus::Default, false, CharacterStatus::Default, 1, Verdict::stop},
        {CharacterStatus::Default, true, CharacterStatus::Default, 1, Verdict::run},
        {CharacterStatus::Default, true, CharacterStatus::Recovering, 1, Verdict::pause},
        {CharacterStatus::Default, true, CharacterStatus::Escaping, 2, Verdict::pause},
        {CharacterStatus::Default, true, CharacterStatus::Recovering, 0, Verdict::stop},
        {CharacterStatus::Default, true, CharacterStatus::BeingShot, -1, Verdict::pause},  // only 0 drops it
        {CharacterStatus::Cowering, true, CharacterStatus::Cowering, 0, Verdict::run},
        {CharacterStatus::Cowering, true, CharacterStatus::Default, 1, Verdict::stop},
        {CharacterStatus::Escaping, true, CharacterStatus::Cowering, 1, Verdict::stop},
    };
    ScriptedWorld w;
    auto* action = w.Action<game::ScriptedAction>();
    game::Character* person = w.Person();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.forAction) << " " << int(c.status) << " " << c.hitpoints);
        action->statusForAction = c.forAction;
        person->currentStatus = c.status;
        person->hitpoints = c.hitpoints;
        EXPECT_EQ(action->CheckCharacterReady(c.person ? person : nullptr), c.verdict);
    }
}

TEST(ScriptedActionPreamble, WaitsTheDelayThenPausesUntilTheStatusReturns) {
    struct Case {
        float startDelay;
        int endsAt;
    };
    // A delay of 0 still lasts a frame.
    for (const Case c : {Case{0.0f, 1}, Case{0.5f, 30}}) {
        SCOPED_TRACE(c.startDelay);
        ScriptedWorld w;
        auto* block = w.Action<game::SAEscapeBlock>();
        block->startDelay = c.startDelay;
        auto* run = w.StartAction(block, w.Person());
        w.StepUntilDone(run, 100);
        EXPECT_GE(run->endedAt, c.endsAt);
        EXPECT_LE(run->endedAt, c.endsAt + 1);
    }
}

TEST(ScriptedActionPreamble, EscapeListActionLeftAtDefaultNeverActs) {
    ScriptedWorld w;
    game::Character* person = w.Person();
    person->currentStatus = CharacterStatus::Escaping;
    auto* counted = w.Action<CountingAction>();
    auto* wrong = w.Action<game::SAEscapeBlock>();  // statusForAction left at Default
    auto* run = w.Start(person->RunScriptedActions({wrong, counted}, CharacterStatus::Escaping));
    w.Step(120);
    EXPECT_FALSE(run->done());  // it pauses as long as the person escapes
    EXPECT_EQ(counted->runs, 0);
}

TEST(ScriptedActionPreamble, RemovedPersonStopsTheAction) {
    ScriptedWorld w;
    game::Character* person = w.Person();
    person->currentStatus = CharacterStatus::Recovering;
    auto* block = w.Action<game::SAEscapeBlock>();
    auto* run = w.StartAction(block, person);
    w.Step(5);
    EXPECT_FALSE(run->done());
    engine::Destroy(&person->gameObject());
    w.Step(2);
    EXPECT_TRUE(run->done());
}
