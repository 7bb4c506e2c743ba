#include <gtest/gtest.h>

#include "game/characters/Character.h"
#include "game/level/LevelWorld.h"
#include "game/triggers/InteractOnFailure.h"
#include "game/triggers/InteractOnVictory.h"
#include "support/LogCapture.h"

using namespace game_test;
using game::GameControl;

TEST(InteractOnVictory, FiresOnlyForTheSectionCountJustReached) {
    // The level has advanced currentSection past the won section when victory is raised.
    for (auto [triggerSection, fires] : {std::pair{0, false}, {1, true}, {2, false}}) {
        SCOPED_TRACE(triggerSection);
        LevelWorld w(false, 3);
        w.gc->stopAfterSection = game::StopAfterSection::Always;
        auto* t = engine::GameObject::Create("T")->AddComponent<CountingTrigger>();
        auto* watcher = engine::GameObject::Create("Watcher")->AddComponent<game::InteractOnVictory>();
        watcher->triggerSection = triggerSection;
        watcher->interactions = {game::InteractPlayer(t, 0, false)};
        w.LoadToStartPanel();
        GameControl::SetMode(game::GameMode::Scanning);
        w.level->CheckAliensLeft(false);
        EXPECT_EQ(t->triggered, fires ? 1 : 0);
    }
}

TEST(InteractOnVictory, UnsubscribesWhenDisabled) {
    LevelWorld w;
    auto* t = engine::GameObject::Create("T")->AddComponent<CountingTrigger>();
    auto* watcher = engine::GameObject::Create("Watcher")->AddComponent<game::InteractOnVictory>();
    watcher->triggerSection = 0;
    watcher->interactions = {game::InteractPlayer(t, 0, false)};
    w.LoadToStartPanel();
    watcher->SetEnabled(false);
    GameControl::LevelOutcome(true);
    EXPECT_EQ(t->triggered, 0);
    watcher->SetEnabled(true);
    GameControl::LevelOutcome(true);
    EXPECT_EQ(t->triggered, 1);
}

TEST(InteractWatchers, WithNothingToDoTheyWarnAndRemoveThemselves) {
    LevelWorld w;
    testing_support::LogCapture log;
    auto* victory = engine::GameObject::Create("Door")->AddComponent<game::InteractOnVictory>();
    auto* failure = engine::GameObject::Create("Gate")->AddComponent<game::InteractOnFailure>();
    engine::Ref<game::InteractOnVictory> victoryRef = victory;
    engine::Ref<game::InteractOnFailure> failureRef = failure;
    w.Step();
    EXPECT_TRUE(log.HasWarning("No Interactions Found Door (InteractOnVictory)"));
    EXPECT_TRUE(log.HasWarning("No Interactions Found Gate (InteractOnFailure)"));
    EXPECT_TRUE(log.HasWarning("No Characters To Check Gate (InteractOnFailure)"));
    EXPECT_FALSE(victoryRef);
    EXPECT_FALSE(failureRef);
}

TEST(InteractOnFailure, FiresOnceAfterTheFirstTapWhenAWatchedPersonIsDeadOrGone) {
    enum class Fate { Alive, Dead, Destroyed };
    for (Fate fate : {Fate::Alive, Fate::Dead, Fate::Destroyed}) {
        SCOPED_TRACE(int(fate));
        LevelWorld w;
        auto* t = engine::GameObject::Create("T")->AddComponent<CountingTrigger>();
        auto* calm = engine::GameObject::Create("Calm")->AddComponent<game::Character>();
        auto* watched = engine::GameObject::Create("Watched")->AddComponent<game::Character>();
        auto* watcher = engine::GameObject::Create("Watcher")->AddComponent<game::InteractOnFailure>();
        watcher->interactions = {game::InteractPlayer(t, 0, false)};
        watcher->charactersToCheck = {calm, watched};
        engine::Ref<game::InteractOnFailure> watcherRef = watcher;
        w.LoadToStartPanel();
        if (fate == Fate::Dead) watched->currentStatus = game::CharacterStatus::Dead;
        if (fate == Fate::Destroyed) engine::Destroy(&watched->gameObject());
        w.Step(3);
        EXPECT_EQ(t->triggered, 0);  // not before the first tap
        GameControl::SetInitialTouch(true);
        w.Step(3);
        EXPECT_EQ(t->triggered, fate == Fate::Alive ? 0 : 1);
        EXPECT_EQ(static_cast<bool>(watcherRef), fate == Fate::Alive);
    }
}
