#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <sstream>

#include "engine/content/Validate.h"
#include "engine/core/Runtime.h"
#include "game/flow/CampaignWorld.h"
#include "support/LogCapture.h"

using game::LevelFunnel;
using game::LevelManager;
using game_test::CampaignWorld;
using game_test::CyclingFunnel;

namespace {

// A manager with one funnel of n levels, outside any scene flow.
struct Bare {
    engine::Runtime rt;
    LevelManager* manager;
    explicit Bare(int n) : manager(engine::GameObject::Create("M")->AddComponent<LevelManager>()) {
        manager->levelFunnels.push_back(CyclingFunnel(n, 3));
    }
};

}  // namespace

TEST(LevelManagerProgress, LevelIndexOfATotalWrapsRoundTheFunnel) {
    struct Case {
        int n, total, index;
    };
    const Case cases[] = {{30, 0, 0},   {30, 29, 29}, {30, 30, 0}, {30, 31, 1},
                          {30, 59, 29}, {30, 61, 1},  {3, 7, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " levels, total " << c.total);
        Bare b(c.n);
        EXPECT_EQ(b.manager->LevelIndexOf(c.total), c.index);
    }
    Bare none(0);
    none.manager->levelFunnels.clear();
    EXPECT_EQ(none.manager->LevelIndexOf(5), 0);  // no funnel: no division by its length
}

TEST(LevelManagerProgress, AllLevelsAttemptedOnceTheHighestReachesTheLength) {
    Bare b(30);
    for (auto [highest, attempted] : {std::pair{29, false}, {30, true}}) {
        b.manager->highestLevelCompleted = highest;
        EXPECT_EQ(b.manager->AllLevelsAttempted(), attempted) << highest;
    }
    b.manager->chosenFunnel = 4;
    EXPECT_FALSE(b.manager->AllLevelsAttempted());
}

TEST(LevelManagerProgress, SavedTripleIsCappedUntilTheFunnelIsPlayedThrough) {
    struct Case {
        glm::ivec3 written, read;
    };
    const Case cases[] = {
        {{7, 2, 5}, {5, 2, 5}},      // the total cannot run ahead of the furthest level
        {{40, 0, 30}, {40, 0, 30}},  // played through: the total grows past the funnel
        {{3, 1, 10}, {3, 1, 10}},
        {{31, 0, 29}, {29, 0, 29}},
    };
    for (const Case& c : cases) {
        Bare b(30);
        b.manager->SetLevelSaveInfo(c.written);
        EXPECT_EQ(b.manager->LevelSaveInfo(), c.read);
    }
}

TEST(LevelManagerProgress, ChosenFunnelFallsBackToTheFirst) {
    struct Case {
        int value, chosen;
        bool fromSave;
    };
    for (const Case& c : {Case{2, 2, true}, Case{7, 0, false}, Case{3, 0, false}, Case{-1, 0, false}}) {
        Bare b(3);
        b.manager->levelFunnels.resize(3);
        b.manager->chosenFunnel = 1;
        b.manager->SetChosenFunnel(c.value);
        EXPECT_EQ(b.manager->ChosenFunnel(), c.chosen) << c.value;
        EXPECT_EQ(b.manager->loadedFromSave, c.fromSave) << c.value;
    }
}

TEST(LevelFunnel, SceneNumbersOutsideTheFunnelUseLevelOne) {
    const LevelFunnel f("f", {4, 6, 8}, nullptr);
    struct Case {
        int levelNo, sceneNo;
        const char* error;
    };
    const Case cases[] = {{0, 5, nullptr},
                          {2, 9, nullptr},
                          {3, 7, "levelNo 3 is out of range"},
                          {-1, 7, "levelNo -1 is out of range"}};
    for (const Case& c : cases) {
        testing_support::LogCapture log;
        EXPECT_EQ(f.GetSceneNo(c.levelNo), c.sceneNo) << c.levelNo;
        if (c.error)
            EXPECT_TRUE(log.HasError(c.error));
        else
            EXPECT_TRUE(log.lines.empty());
    }
    testing_support::LogCapture log;
    EXPECT_EQ(LevelFunnel("short", {4}, nullptr).GetSceneNo(1), -1);  // no level 1 to stand in
    EXPECT_TRUE(log.HasError("levelNo 1 is out of range"));
}

TEST(LevelFunnel, TheFirstOfferOfALevelCounts) {
    const LevelFunnel f("f", {1, 2, 3, 4}, nullptr, {{2, 1, 3}, {2, 2, 1}, {3, 0, 4}});
    EXPECT_EQ(f.IsOfferSkin(2), glm::ivec2(1, 3));
    EXPECT_EQ(f.IsOfferSkin(3), glm::ivec2(0, 4));
    EXPECT_EQ(f.IsOfferSkin(0), glm::ivec2(0, 0));
}

TEST(LevelManagerProgress, CurrentSceneNoNeedsAValidFunnel) {
    Bare b(3);
    b.manager->currentLevelNo = 1;
    EXPECT_EQ(b.manager->CurrentSceneNo(), 3);
    b.manager->chosenFunnel = 3;
    testing_support::LogCapture log;
    EXPECT_EQ(b.manager->CurrentSceneNo(), -1);
    EXPECT_TRUE(log.HasError("funnel 3 not found"));
}

TEST(LevelManagerScenes, StartLoadsTheSavedLevelOverTheMainScene) {
    CampaignWorld w(3);
    w.CreateControllers([](LevelManager& m, game::SkinManager&) {
        m.levelFunnels.push_back(LevelFunnel("f", {3, 1, 2}, nullptr));
        m.totalLevelsCompleted = 1;
        m.highestLevelCompleted = 4;  // the larger of the two is the total
    });
    EXPECT_FALSE(w.manager->sceneLoaded);
    w.Step();
    EXPECT_FALSE(w.manager->sceneLoaded);
    ASSERT_TRUE(w.StepUntilLoaded());
    EXPECT_EQ(w.manager->totalLevelsCompleted, 4);
    EXPECT_EQ(w.manager->currentLevelNo, 1);
    EXPECT_EQ(CampaignWorld::ActiveIndex(), 2);  // scene number 1 has load index 2
    EXPECT_TRUE(engine::SceneManager::GetSceneByBuildIndex(2)->isLoaded());
    EXPECT_TRUE(w.main->isLoaded());
}

TEST(LevelManagerScenes, FunnelEntriesOutsideTheLevelScenesLoadSceneTwo) {
    struct Case {
        int entry;
        const char* warning;
    };
    // Three level scenes: load indices 2 .. 4.
    for (const Case& c : {Case{0, "SceneNo out of range 1"}, Case{4, "SceneNo out of range 5"},
                          Case{-3, "SceneNo out of range -2"}, Case{3, nullptr}}) {
        SCOPED_TRACE(c.entry);
        testing_support::LogCapture log;
        CampaignWorld w(3);
        w.CreateControllers([&](LevelManager& m, game::SkinManager&) {
            m.levelFunnels.push_back(LevelFunnel("f", {c.entry}, nullptr));
        });
        ASSERT_TRUE(w.StepUntilLoaded());
        EXPECT_EQ(CampaignWorld::ActiveIndex(), c.warning ? 2 : c.entry + 1);
        if (c.warning) {
            EXPECT_TRUE(log.HasWarning(c.warning));
        }
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    }
}

TEST(LevelManagerScenes, NextSceneSavesTheNewProgressBeforeLoadingIt) {
    CampaignWorld w(3);
    w.CreateControllers([](LevelManager& m, game::SkinManager&) {
        m.levelFunnels.push_back(LevelFunnel("f", {1, 2, 3}, nullptr));
    });
    ASSERT_TRUE(w.StepUntilLoaded());
    w.manager->levelSectionsCompleted = 2;
    engine::Scene* old = engine::SceneManager::GetActiveScene();
    ASSERT_EQ(old->buildIndex(), 2);
    std::filesystem::remove(w.SavePath());

    w.manager->LoadNextScene();
    EXPECT_FALSE(w.manager->sceneLoaded);
    EXPECT_EQ(w.manager->levelSectionsCompleted, 0);
    EXPECT_EQ(CampaignWorld::ActiveIndex(), 1);  // the main scene while scenes change
    int frames = 0;
    while (!std::filesystem::exists(w.SavePath()) && frames++ < 60) w.Step();
    ASSERT_TRUE(std::filesystem::exists(w.SavePath()));
    EXPECT_EQ(engine::SceneManager::GetSceneByBuildIndex(2), nullptr);  // the old level is gone
    engine::Scene* next = engine::SceneManager::GetSceneByBuildIndex(3);
    EXPECT_TRUE(next == nullptr || !next->isLoaded());
    const auto saved = w.Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->totalLevelsCompleted, 1);
    EXPECT_EQ(saved->levelSectionsCompleted, 0);
    EXPECT_EQ(saved->highestLevel, 1);

    ASSERT_TRUE(w.StepUntilLoaded());
    EXPECT_EQ(w.manager->currentLevelNo, 1);
    EXPECT_EQ(CampaignWorld::ActiveIndex(), 3);
}

TEST(LevelManagerScenes, TheLastLevelWrapsToTheFirst) {
    CampaignWorld w(3);
    w.CreateControllers([](LevelManager& m, game::SkinManager&) {
        m.levelFunnels.push_back(LevelFunnel("f", {1, 2, 3}, nullptr));
        m.totalLevelsCompleted = m.highestLevelCompleted = 2;
    });
    ASSERT_TRUE(w.StepUntilLoaded());
    EXPECT_EQ(CampaignWorld::ActiveIndex(), 4);
    w.manager->LoadNextScene();
    w.Step();
    ASSERT_TRUE(w.StepUntilLoaded());
    EXPECT_EQ(w.manager->LevelSaveInfo(), glm::ivec3(3, 0, 3));
    EXPECT_EQ(w.manager->currentLevelNo, 0);
    EXPECT_EQ(CampaignWorld::ActiveIndex(), 2);
    EXPECT_TRUE(w.manager->AllLevelsAttempted());
}

TEST(LevelManagerScenes, TimeZoneJumpsToTheZonesFirstLevel) {
    CampaignWorld w(3);
    w.CreateControllers([](LevelManager& m, game::SkinManager&) {
        m.levelFunnels.push_back(CyclingFunnel(30, 3));
        m.totalLevelsCompleted = 45;
        m.highestLevelCompleted = 30;
    });
    ASSERT_TRUE(w.StepUntilLoaded());
    EXPECT_EQ(w.manager->currentLevelNo, 15);
    w.manager->LoadTimeZone(2);
    w.Step();
    ASSERT_TRUE(w.StepUntilLoaded());
    EXPECT_EQ(w.manager->totalLevelsCompleted, 42);
    EXPECT_EQ(w.manager->currentLevelNo, 12);
    EXPECT_EQ(w.manager->highestLevelCompleted, 30);
    EXPECT_EQ(CampaignWorld::ActiveIndex(), 12 % 3 + 2);
}

TEST(LevelManagerScenes, ReloadKeepsProgressAndBuildsTheLevelAfresh) {
    CampaignWorld w(3);
    w.CreateControllers([](LevelManager& m, game::SkinManager&) {
        m.levelFunnels.push_back(LevelFunnel("f", {2, 3, 1}, nullptr));
    });
    ASSERT_TRUE(w.StepUntilLoaded());
    engine::Ref<engine::GameObject> oldRoot = engine::SceneManager::GetActiveScene()->Find("Level 3");
    ASSERT_TRUE(oldRoot);
    w.manager->levelSectionsCompleted = 1;
    const glm::ivec3 before = w.manager->LevelSaveInfo();

    w.manager->ReloadScene();
    EXPECT_FALSE(w.manager->sceneLoaded);
    w.Step();
    ASSERT_TRUE(w.StepUntilLoaded());
    EXPECT_FALSE(oldRoot);
    EXPECT_EQ(CampaignWorld::ActiveIndex(), 3);
    EXPECT_TRUE(engine::SceneManager::GetActiveScene()->Find("Level 3"));
    EXPECT_EQ(w.manager->LevelSaveInfo(), before);
}

TEST(LevelManagerScenes, SectionCompletedSavesTheResumePoint) {
    CampaignWorld w(3);
    w.CreateControllers([](LevelManager& m, game::SkinManager&) {
        m.levelFunnels.push_back(LevelFunnel("f", {1, 2, 3}, nullptr));
    });
    std::filesystem::remove(w.SavePath());
    w.manager->SectionCompleted();  // no level running: its only section is the last
    const auto saved = w.Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->levelSectionsCompleted, 0);
}

TEST(LevelManagerContent, ValidateRefusesFunnelEntriesThatAreNoLevelScene) {
    content_test::ContentFolder folder;
    folder.Write("build.json",
                 R"({"scenes": ["scenes/s.json", "scenes/m.json", "scenes/a.json", "scenes/b.json"]})");
    for (const char* f : {"scenes/s.json", "scenes/a.json", "scenes/b.json"})
        folder.Write(f, R"({"objects": []})");
    folder.Write("scenes/m.json",
                 R"({"objects": [{"id": "gc", "components": [{"type": "LevelManager", "fields":
        {"levelFunnels": [{"sceneNumbers": [1, 2]}, {"sceneNumbers": [2, 999, 0, -3]}]}}]}]})");
    std::ostringstream out;
    EXPECT_EQ(engine::ValidateContent(folder.root(), out), 1);
    const std::string field = "scenes/m.json: object 'gc', field 'LevelManager.levelFunnels[1].sceneNumbers";
    EXPECT_EQ(out.str(), field + "[1]': scene number 999 is not a level scene of the build (1 to 2)\n" +
                             field + "[2]': scene number 0 is not a level scene of the build (1 to 2)\n" +
                             field +
                             "[3]': scene number -3 is not a level scene of the build (1 to 2)\n"
                             "validate: 3 problems in 5 files\n");
}
