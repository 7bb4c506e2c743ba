#include <gtest/gtest.h>

#include "engine/core/Routine.h"
#include "game/level/LevelWorld.h"
#include "game/scripted/SAChooseNextSA.h"
#include "game/scripted/SAEscapeBlock.h"
#include "game/scripted/SAInteract.h"
#include "game/scripted/ScriptedWorld.h"

using namespace scripted_test;
using game::CharacterStatus;

TEST(ActionList, NormalListHoldsWhileRecoveringAndCarriesOnAtDefault) {
    ScriptedWorld w;
    game::Character* person = w.Person();
    auto* walk = w.Action<game::SAEscapeBlock>();
    walk->startDelay = 0.5f;
    auto* after = w.Action<CountingAction>();
    auto* run = w.Start(person->RunScriptedActions({walk, after}, CharacterStatus::Default));
    w.Step(5);
    person->currentStatus = CharacterStatus::Recovering;  // knocked back by a non-fatal hit
    w.Step(60);
    EXPECT_EQ(after->runs, 0);
    EXPECT_FALSE(run->done());
    person->currentStatus = CharacterStatus::Default;
    w.Step(3);
    EXPECT_EQ(after->runs, 1);
    w.Step(3);
    EXPECT_TRUE(run->done());
}

TEST(ActionList, NormalListEndsWhenThePersonRunsOutOfHitPointsAway) {
    ScriptedWorld w;
    game::Character* person = w.Person();
    auto* first = w.Action<game::SAEscapeBlock>();
    first->startDelay = 0.5f;
    auto* after = w.Action<CountingAction>();
    auto* run = w.Start(person->RunScriptedActions({first, after}, CharacterStatus::Default));
    w.Step(5);
    person->currentStatus = CharacterStatus::BeingShot;
    person->hitpoints = 0;
    w.Step(30);
    EXPECT_TRUE(run->done());
    EXPECT_EQ(after->runs, 0);
}

TEST(ActionList, CoweringListIsAbandonedWhenTheStatusChanges) {
    ScriptedWorld w;
    game::Character* person = w.Person();
    person->currentStatus = CharacterStatus::Cowering;
    auto* duck = w.Action<game::SAEscapeBlock>();
    duck->statusForAction = CharacterStatus::Cowering;
    duck->startDelay = 0.2f;
    auto* after = w.Action<CountingAction>();
    after->statusForAction = CharacterStatus::Cowering;
    auto* run = w.Start(person->RunScriptedActions({duck, after}, CharacterStatus::Cowering));
    w.Step(3);
    person->currentStatus = CharacterStatus::Escaping;
    w.Step(20);
    EXPECT_TRUE(run->done());
    EXPECT_EQ(after->runs, 0);
}

TEST(SAChooseNextSA, MovesTheNormalCursor) {
    struct Case {
        const char* name;
        int next;
        bool loops;
    };
    for (const Case c :
         {Case{"back to the start", 0, true}, Case{"past the end", 5, false}, Case{"at the end", 3, false}}) {
        SCOPED_TRACE(c.name);
        ScriptedWorld w;
        game::Character* person = w.Person();
        auto* counted = w.Action<CountingAction>();
        auto* choose = w.Action<game::SAChooseNextSA>();
        choose->nextScriptableAction = c.next;
        auto* skipped = w.Action<CountingAction>();
        auto* run = w.Start(person->RunScriptedActions({counted, choose, skipped}, CharacterStatus::Default));
        w.Step(40);
        EXPECT_EQ(run->done(), !c.loops);
        EXPECT_EQ(skipped->runs, 0);
        if (c.loops)
            EXPECT_GE(counted->runs, 10);
        else
            EXPECT_EQ(counted->runs, 1);
    }
}

TEST(SAChooseNextSA, ActsOnTheNormalListFromAnyList) {
    ScriptedWorld w;
    game::Character* person = w.Person();
    person->currentStatus = CharacterStatus::Escaping;
    auto* choose = w.Action<game::SAChooseNextSA>();
    choose->statusForAction = CharacterStatus::Escaping;
    choose->nextScriptableAction = 4;
    w.StartAction(choose, person);
    w.Step(2);
    EXPECT_EQ(person->nextScriptedAction[int(CharacterStatus::Default)], 4);
    EXPECT_EQ(person->nextScriptedAction[int(CharacterStatus::Escaping)], 0);
}

TEST(SAInteract, FiresItsEntriesInOrderOnlyWhenReady) {
    game_test::LevelWorld world;  // the game controller fires delayed entries
    auto* now = engine::GameObject::Create("Now")->AddComponent<game_test::CountingTrigger>();
    auto* later = engine::GameObject::Create("Later")->AddComponent<game_test::CountingTrigger>();
    auto* interact = engine::GameObject::Create("Interact")->AddComponent<game::SAInteract>();
    interact->interactWith = {
        {now, 0.0f, false}, {later, 0.5f, false}, {now, 0.0f, true}, {nullptr, 0.0f, false}};
    auto* person = engine::GameObject::Create("Person")->AddComponent<game::Character>();
    person->characterSection = -1;
    auto* host = engine::GameObject::Create("Host")->AddComponent<Host>();
    host->StartRoutine(interact->RunScriptedAction(person));
    world.Step(2);
    EXPECT_EQ(now->triggered, 1);
    EXPECT_EQ(now->reset, 1);
    EXPECT_EQ(later->triggered, 0);
    world.Step(35);
    EXPECT_EQ(later->triggered, 1);

    // Not in its status: nothing fires.
    person->currentStatus = CharacterStatus::Dead;
    person->hitpoints = 0;
    host->StartRoutine(interact->RunScriptedAction(person));
    world.Step(40);
    EXPECT_EQ(now->triggered, 1);
    EXPECT_EQ(later->triggered, 1);
}
