#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/services/Analytics.h"
#include "engine/services/ScopedService.h"
#include "game/level/LevelWorld.h"
#include "support/LogCapture.h"

using namespace game_test;
using game::GameControl;
using game::GameMode;

namespace {

class RecordingAnalytics : public engine::Analytics {
  public:
    std::vector<std::string> custom;
    std::vector<int> levelStarts;
    void CustomEvent(std::string_view name, BackEnd) override { custom.emplace_back(name); }
    void LevelEvent(LevelStatus status, int levelNumber) override {
        if (status == LevelStatus::Start) levelStarts.push_back(levelNumber);
    }
};

}  // namespace

TEST(GameControlLife, ASecondCopyDestroysItselfAndTheFirstStays) {
    LevelWorld w;
    auto* second = engine::GameObject::Create("Main2")->AddComponent<GameControl>();
    engine::Ref<engine::GameObject> secondObject = &second->gameObject();
    w.Step();
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(GameControl::inst.Get(), w.gc);
}

TEST(GameControlLife, FindsTheLevelManagerBesideIt) {
    LevelWorld with(true);
    EXPECT_EQ(GameControl::levelManager.Get(), with.manager);
}

TEST(GameControlStart, MissingLevelCameraOrLightingStopsTheLoad) {
    struct Case {
        const char* name;
        bool level, levelCamera, defaultCamera, levelLighting, defaultLighting;
        const char* error;
    };
    const Case cases[] = {
        {"no level", false, true, true, true, true, "Trying to start a null level"},
        {"no camera at all", true, false, false, true, true, "Active Camera is null"},
        {"no lighting at all", true, true, true, false, false, "Active Lighting is null"},
        {"defaults stand in", true, false, true, false, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelWorld w;
        w.Step();  // the level's own start already handed it over once; start again by hand
        auto* defaultCamera =
            engine::GameObject::Create("DefaultCamera")->AddComponent<game::CameraControl>();
        auto* defaultLighting = engine::GameObject::Create("DefaultLighting");
        if (c.defaultCamera) w.gc->defaultCamera = defaultCamera;
        if (c.defaultLighting) w.gc->defaultLighting = defaultLighting;
        if (!c.levelCamera) w.level->levelCamera = nullptr;
        if (!c.levelLighting) w.level->levelLighting = nullptr;
        testing_support::LogCapture log;
        w.gc->StartLevel(c.level ? w.level : nullptr);
        if (c.error) {
            EXPECT_TRUE(log.HasError(c.error));
            continue;
        }
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
        EXPECT_EQ(w.gc->activeCamera(), defaultCamera);
        EXPECT_EQ(w.gc->activeLighting(), defaultLighting);
        EXPECT_FALSE(defaultCamera->gameObject().activeSelf());
        EXPECT_EQ(GameControl::CurrentMode(), GameMode::StopControls);
    }
}

TEST(GameControlRun, TheRideStartsAfterTheDelay) {
    // Frames from RunLevel to the rig's first step.
    auto firstMove = [](float delay) {
        LevelWorld w;
        // The level places the rig on the first waypoint; the ride goes on to the second.
        w.level->sections[0].waypoints = {game::Waypoint(w.Node({0, 0, 0}), {}, 0, 3, nullptr),
                                          game::Waypoint(w.Node({0, 0, 10}), {}, 0, 3, nullptr)};
        w.LoadToStartPanel();
        w.gc->RunLevel(delay);
        int frame = 0;
        while (w.player->transform().position().z == 0.0f && frame < 100) {
            w.Step();
            ++frame;
        }
        return frame;
    };
    // Without a delay the ride starts at once: one set-up frame, then the first step.
    EXPECT_EQ(firstMove(0.0f), 2);
    EXPECT_NEAR(firstMove(0.5f) - firstMove(0.0f), 30, 1);
}

TEST(GameControlRun, OnlyATapAfterTheRideIsTheFirstTap) {
    RecordingAnalytics* analytics = nullptr;
    engine::ScopedService<engine::Analytics, RecordingAnalytics> service;
    analytics = &*service;
    for (bool actionLevel : {false, true}) {
        SCOPED_TRACE(actionLevel);
        analytics->levelStarts.clear();
        LevelWorld w(true);
        w.manager->currentLevelNo = 2;
        w.level->isActionLevel = actionLevel;
        w.level->sections[0].waypoints = {game::Waypoint(w.Node({0, 0, 0}), {}, 0, 3, nullptr),
                                          game::Waypoint(w.Node({0, 0, 1}), {}, 0, 3, nullptr)};
        w.LoadToStartPanel();
        w.gc->RunLevel(0);
        // Taps all through the ride (1 unit: 20 frames) count for nothing, also in its last frame.
        for (int i = 0; i < 11; ++i) {
            w.Tap();
            w.Step(2);
        }
        EXPECT_EQ(GameControl::CurrentMode(), actionLevel ? GameMode::Shooting : GameMode::Scanning);
        w.Step(5);
        EXPECT_FALSE(GameControl::InitialTouch());
        EXPECT_TRUE(analytics->levelStarts.empty());
        w.Tap();
        w.Step();
        EXPECT_TRUE(GameControl::InitialTouch());
        EXPECT_EQ(analytics->levelStarts, std::vector<int>{3});
    }
}

TEST(GameControlTriggers, InteractFiresNowOrAfterItsDelay) {
    struct Case {
        float delay;
        bool reset;
        int triggeredAtOnce, resetAtOnce, triggeredLater, resetLater;
    };
    const Case cases[] = {
        {0.0f, false, 1, 0, 1, 0},  {0.0f, true, 0, 1, 0, 1},  {-1.0f, false, 1, 0, 1, 0},
        {0.01f, false, 0, 0, 1, 0}, {0.01f, true, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delay << " reset " << c.reset);
        LevelWorld w;
        auto* t = engine::GameObject::Create("T")->AddComponent<CountingTrigger>();
        const game::InteractPlayer interaction(t, c.delay, c.reset);
        GameControl::Interact(&interaction);
        EXPECT_EQ(t->triggered, c.triggeredAtOnce);
        EXPECT_EQ(t->reset, c.resetAtOnce);
        w.Step();
        EXPECT_EQ(t->triggered, c.triggeredLater);
        EXPECT_EQ(t->reset, c.resetLater);
    }
}

TEST(GameControlTriggers, MissingOrDestroyedTriggersAreSkipped) {
    LevelWorld w;
    w.LoadToStartPanel();
    w.Step(5);
    testing_support::LogCapture log;
    GameControl::Interact(nullptr);
    const game::InteractPlayer empty;
    GameControl::Interact(&empty);
    auto* t = engine::GameObject::Create("T")->AddComponent<CountingTrigger>();
    const game::InteractPlayer delayed(t, 0.5f, false);
    GameControl::Interact(&delayed);
    engine::Destroy(&t->gameObject());
    w.Step(40);  // the delay ends after the trigger is gone
    for (const auto& line : log.lines) ADD_FAILURE() << line.text;
}

TEST(GameControlCrystals, CountsOverRangesOfTheFunnel) {
    LevelWorld w(true);
    w.manager->levelFunnels[0].sceneNumbers = {3, 5, 7, 9, 11, 13, 15, 17};
    w.manager->collectedCrystals = {5, 9, 15};
    const struct {
        glm::ivec2 range;
        int expected;
    } cases[] = {{{0, 6}, 2}, {{6, 0}, 2}, {{6, 12}, 1}, {{0, 100}, 3}, {{-5, 1}, 0}, {{3, 3}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.range.x << "," << c.range.y);
        EXPECT_EQ(GameControl::CountCollectedPowerCrystals(c.range), c.expected);
    }
    EXPECT_EQ(GameControl::CountCollectedPowerCrystals(), 3);
}

TEST(GameControlCrystals, WithoutAManagerEveryZoneIsFull) {
    LevelWorld w;
    EXPECT_EQ(GameControl::CountCollectedPowerCrystals({0, 6}), 5);
    EXPECT_EQ(GameControl::CountCollectedPowerCrystals({12, 6}), 5);
    EXPECT_EQ(GameControl::CountCollectedPowerCrystals(), 0);
    EXPECT_FALSE(GameControl::CheckPowerCrystalCollected());
    GameControl::CollectPowerCrystal();  // nothing to record it in
}

TEST(GameControlCrystals, CollectingTwiceRecordsOnceAndSendsOneEvent) {
    engine::ScopedService<engine::Analytics, RecordingAnalytics> analytics;
    LevelWorld w(true);
    w.manager->levelFunnels[0].sceneNumbers = {3, 5, 7};
    w.manager->currentLevelNo = 1;
    testing_support::LogCapture log;
    EXPECT_FALSE(GameControl::CheckPowerCrystalCollected());
    GameControl::CollectPowerCrystal();
    GameControl::CollectPowerCrystal();
    EXPECT_TRUE(GameControl::CheckPowerCrystalCollected());
    EXPECT_EQ(w.manager->collectedCrystals, std::vector<int>{5});
    EXPECT_EQ(analytics->custom, std::vector<std::string>{"Crystal Collected 6"});
    EXPECT_TRUE(log.HasInfo("Crystal Collected 1 => 5"));
}

TEST(GameControlOutcome, VictoryHidesTheToolsAndRaisesTheEvent) {
    for (bool victory : {true, false}) {
        LevelWorld w;
        auto* tools = engine::GameObject::Create("Tools")->AddComponent<FramedChangeTool>();
        w.level->changeTool = tools;
        w.LoadToStartPanel();
        int raised = 0;
        auto sub = GameControl::OnVictory.Subscribe([&] { ++raised; });
        GameControl::LevelOutcome(victory);
        EXPECT_EQ(tools->hides, 1);
        EXPECT_EQ(raised, victory ? 1 : 0);
    }
}

TEST(GameControlRun, ToolsComeOutForTheRide) {
    struct Case {
        bool toolsActive, actionLevel;
        size_t swaps;
        int enables;
    };
    // An inactive changer is switched on: its own enabling brings the tools out.
    for (Case c : {Case{false, false, 0, 1}, Case{true, false, 1, 0}, Case{true, true, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.toolsActive << c.actionLevel);
        LevelWorld w;
        auto* tools = engine::GameObject::Create("Tools")->AddComponent<FramedChangeTool>();
        tools->gameObject().SetActive(c.toolsActive);
        w.level->changeTool = tools;
        w.level->isActionLevel = c.actionLevel;
        w.LoadToStartPanel();
        tools->enables = 0;
        w.gc->RunLevel(0);
        EXPECT_TRUE(tools->gameObject().activeSelf());
        EXPECT_EQ(tools->swaps.size(), c.swaps);
        EXPECT_EQ(tools->enables, c.enables);
        if (c.swaps) {
            EXPECT_TRUE(tools->swaps[0]);
        }
    }
}
