/*
 * Runs SaveManager inside a small campaign world and checks what a save file does to the level,
 * skin and game state, and what gets written back. A test usually plants a file, calls
 * CreateControllers with a function that sets the authored state, and then compares the managers
 * with the file. CreateControllers both loads and writes a start-up save, so the file and the
 * LogCapture have to be in place before it. The application version is a global that decides
 * whether the saved funnel counts, and the Version guard pins it for a test. The later tests feed
 * in unreadable, oversized or out-of-range saves and expect play to go on.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/services/Application.h"
#include "engine/services/PersistentData.h"
#include "game/flow/CampaignWorld.h"
#include "support/LogCapture.h"

using game::LevelFunnel;
using game::LevelManager;
using game::SaveFile;
using game::SaveManager;
using game::SkinManager;
using game_test::CampaignWorld;
using game_test::CyclingFunnel;

namespace {

constexpr const char* kVersion = "1.4.2";

// Pins the global version for one scope. The member initialiser reads the old value before the
// constructor body overwrites it, and the destructor restores it even when a failed ASSERT leaves
// the test early. Declared ahead of the world in the tests, it outlives that world.
struct Version {
    std::string old = engine::Application::version;
    Version() { engine::Application::version = kVersion; }
    ~Version() { engine::Application::version = old; }
};

// Three funnels of 30 levels, funnel 1 authored; skin libraries of 3, 2 and 2.
void Authored(LevelManager& m, SkinManager& skins) {
    m.levelFunnels = {CyclingFunnel(30, 3), CyclingFunnel(30, 3), CyclingFunnel(30, 3)};
    // Neither 0, the fallback for a bad index, nor 2, which several saves carry, so a test can
    // tell where the chosen funnel came from.
    m.chosenFunnel = 1;
    skins.skinLibrarys[0].skins.resize(3);
    skins.skinLibrarys[1].skins.resize(2);
    skins.skinLibrarys[2].skins.resize(2);
    skins.skinLibrarys[2].skins[1].unlocked = true;  // authored as given
    skins.chosenSkins = {0, 0, 1};
}

// A save whose arrays match the sizes set in Authored: three alien skins, two gun skins, two
// scanner skins. Its counters, crystals and chosen skins differ from the authored ones, so a value
// that wasn't loaded is noticed.
SaveFile Progress(const char* version, int funnel) {
    SaveFile s;
    s.versionOnSave = version;
    s.lastFunnelNo = funnel;
    s.highestLevel = 12;
    s.totalLevelsCompleted = 12;
    s.levelSectionsCompleted = 2;
    s.alienSkinsUnlocked = std::vector<bool>{true, true, false};
    s.alienSkinsClaimed = std::vector<bool>{true, true, false};
    s.gunSkinsUnlocked = std::vector<bool>{true, false};
    s.gunSkinsClaimed = std::vector<bool>{true, false};
    s.scannerSkinsUnlocked = std::vector<bool>{true, true};
    s.scannerSkinsClaimed = std::vector<bool>{true, true};
    s.chosenSkins = std::vector<int>{1, 0, 1};
    s.collectedCrystals = std::vector<int>{3, 1};
    s.alreadyRated = true;
    return s;
}

// A SaveFile whose 5,000 collectedCrystals-like members all name one array of 10,000 Int32s:
// 200 MB of values from a 90 kB file.
std::string Amplifying() {
    // Least significant byte first: 10000 is 0x2710 and becomes 10 27 00 00. The cast to unsigned
    // makes the shift well defined for -1, which becomes four ff bytes.
    auto i32 = [](std::int32_t v) {
        std::string out(4, '\0');
        for (int k = 0; k < 4; ++k) out[k] = static_cast<char>(static_cast<std::uint32_t>(v) >> (8 * k));
        return out;
    };
    constexpr int kMembers = 5000;
    std::string out = std::string(1, '\0') + i32(1) + i32(-1) + i32(1) + i32(0);
    out += std::string(1, '\x0c') + i32(2) + "\x01M";
    out += std::string(1, '\x05') + i32(1) + "\x08SaveFile" + i32(kMembers);
    for (int i = 0; i < kMembers; ++i) {
        const std::string name = "c" + std::to_string(i);
        // One byte is enough for the length, since the longest name, "c4999", has five characters.
        out += static_cast<char>(name.size()) + name;
    }
    // Describes the members in columns: a type byte for each, then an element type byte for each,
    // then the id of the library declared above.
    out += std::string(kMembers, '\x07') + std::string(kMembers, '\x08') + i32(2);
    // Each member costs five bytes and refers to object 3, which is only defined afterwards. A
    // reader that copies the array for each reference would allocate 5000 times 40,000 bytes.
    for (int i = 0; i < kMembers; ++i) out += "\x09" + i32(3);
    // The shared array itself: id 3, then 10,000 elements of four bytes, hence 40,000 bytes of
    // content.
    out += "\x0f" + i32(3) + i32(10000) + "\x08" + std::string(40000, '\x07');
    return out + "\x0b";
}

}  // namespace

TEST(SaveManagerLoad, NoFileKeepsTheAuthoredStateAndTheFirstSaveCreatesIt) {
    Version v;
    CampaignWorld w(3);
    w.CreateControllers(Authored);
    EXPECT_EQ(w.manager->LevelSaveInfo(), glm::ivec3(0, 0, 0));
    EXPECT_EQ(w.manager->chosenFunnel, 1);
    EXPECT_FALSE(w.manager->loadedFromSave);
    EXPECT_EQ(w.skins->chosenSkins, (std::vector<int>{0, 0, 1}));
    EXPECT_FALSE(w.gc->alreadyRated);
    // Read back from disk, so this checks the file and not the managers' memory.
    const auto saved = w.Saved();  // written at start-up
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->versionOnSave, kVersion);
    EXPECT_EQ(saved->lastFunnelNo, 1);
    EXPECT_EQ(saved->nextReward, std::vector<int>{0});
    EXPECT_EQ(saved->progressToNextReward, std::vector<int>{0});
    EXPECT_EQ(saved->scannerSkinsClaimed, (std::vector<bool>{false, true}));
    // An absent array would not compare equal to an empty vector, so no crystals must be saved as
    // an empty array, not as null.
    EXPECT_EQ(saved->collectedCrystals, std::vector<int>{});
}

TEST(SaveManagerLoad, TheFunnelIsTakenOnlyFromTheSameVersion) {
    struct Case {
        const char* name;
        const char* version;
        int lastFunnelNo;
        int chosen;
        bool fromSave;
    };
    // Two different fallbacks: a save from another version leaves the authored funnel 1 in place,
    // while an index outside the three funnels in a save of the same version gives funnel 0. In
    // both, loadedFromSave stays false.
    const Case cases[] = {
        {"same version", kVersion, 2, 2, true},
        {"other version", "1.4.1", 2, 1, false},
        {"same version, funnel 7 of 3", kVersion, 7, 0, false},
        {"same version, negative funnel", kVersion, -1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Version v;
        CampaignWorld w(3);
        // Has to come before CreateControllers, which is the moment the file is loaded.
        w.WriteSave(Progress(c.version, c.lastFunnelNo));
        w.CreateControllers(Authored);
        EXPECT_EQ(w.manager->chosenFunnel, c.chosen);
        EXPECT_EQ(w.manager->loadedFromSave, c.fromSave);
        // Everything else is taken whatever the version.
        EXPECT_EQ(w.manager->LevelSaveInfo(), glm::ivec3(12, 2, 12));
        EXPECT_EQ(w.manager->collectedCrystals, (std::vector<int>{3, 1}));
        EXPECT_EQ(w.skins->chosenSkins, (std::vector<int>{1, 0, 1}));
        EXPECT_EQ(w.skins->SaveUnlocks(game::SkinType::Alien, false), (std::vector<bool>{true, true, false}));
        EXPECT_TRUE(w.gc->alreadyRated);
    }
}

TEST(SaveManagerLoad, TheTotalIsCappedWithTheFunnelChosenBeforeLoading) {
    Version v;
    CampaignWorld w(3);
    SaveFile save = Progress(kVersion, 1);
    save.totalLevelsCompleted = 20;
    // The total of 20 is more than funnel 0 holds, and is allowed because highest 5 means all of
    // its 5 levels were done. Measured against the saved funnel 1, 5 of 30 levels would not count
    // as finished.
    save.highestLevel = 5;  // the authored funnel 0 has 5 levels: played through
    w.WriteSave(save);
    w.CreateControllers([](LevelManager& m, SkinManager&) {
        m.levelFunnels = {CyclingFunnel(5, 3), CyclingFunnel(30, 3)};
    });
    // The saved funnel does get chosen, yet the total must have been judged by funnel 0.
    EXPECT_EQ(w.manager->chosenFunnel, 1);
    EXPECT_EQ(w.manager->totalLevelsCompleted, 20);
}

TEST(SaveManagerLoad, MissingArraysKeepTheAuthoredValues) {
    Version v;
    CampaignWorld w(3);
    SaveFile save;  // every array null, as a file from an older build may have it
    save.versionOnSave = kVersion;
    save.totalLevelsCompleted = save.highestLevel = 4;
    w.WriteSave(save);
    w.CreateControllers([](LevelManager& m, SkinManager& skins) {
        Authored(m, skins);
        // A crystal is authored so that a null array wrongly loaded as an empty one would be seen.
        m.collectedCrystals = {2};
    });
    EXPECT_EQ(w.manager->LevelSaveInfo(), glm::ivec3(4, 0, 4));
    EXPECT_EQ(w.manager->collectedCrystals, std::vector<int>{2});
    EXPECT_EQ(w.skins->chosenSkins, (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(w.skins->SaveUnlocks(game::SkinType::Scanner, true), (std::vector<bool>{false, true}));
}

TEST(SaveManagerLoad, UndecodableFilesAreMovedAsideAndPlayStartsFresh) {
    // Saved with funnel 2 and real progress, so anything taken over from a damaged file would
    // stand out against the fresh values expected below.
    const std::string good = Progress(kVersion, 2).Encode();
    struct Case {
        const char* name;
        std::string bytes;
    };
    // One file that begins correctly and breaks off, one of full length without valid content, and
    // one of no length at all.
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"corrupted", std::string(good.size(), '\x5a')},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Version v;
        CampaignWorld w(3);
        // Written as raw bytes, because WriteSave takes a SaveFile and could not produce these.
        w.data.Write("Pellowick.sav", c.bytes);
        testing_support::LogCapture log;
        w.CreateControllers(Authored);
        EXPECT_EQ(w.manager->LevelSaveInfo(), glm::ivec3(0, 0, 0));
        EXPECT_EQ(w.manager->chosenFunnel, 1);
        EXPECT_FALSE(w.gc->alreadyRated);
        ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u);
        EXPECT_NE(log.lines[0].text.find("moved it to " + w.SavePath() + ".corrupt-1"), std::string::npos)
            << log.lines[0].text;
        // The file set aside must hold the damaged bytes unchanged, so the player's data isn't
        // lost.
        EXPECT_EQ(w.data.Read("Pellowick.sav.corrupt-1"), c.bytes);
        const auto fresh = w.Saved();  // the start-up save wrote a new file beside it
        ASSERT_TRUE(fresh);
        EXPECT_EQ(fresh->totalLevelsCompleted, 0);
    }
}

TEST(SaveManagerSave, SavingTwiceGivesTheSameBytesAndRoundTrips) {
    Version v;
    std::string first;
    {
        // This world ends with the block, so the second one can learn the values only through the
        // bytes in first.
        CampaignWorld w(3);
        w.CreateControllers(Authored);
        // The order is total, sections, highest. Highest 30 is the full length of an authored
        // funnel, so the total of 33 isn't cut back on loading.
        w.manager->SetLevelSaveInfo({33, 1, 30});
        w.manager->chosenFunnel = 2;
        w.manager->collectedCrystals = {3, 1, 2};
        // Type 1 is the gun and index 1 its second skin. Below it is expected both as claimed and
        // as the chosen gun skin.
        w.skins->UnlockClaimSkin({1, 1}, true);
        w.gc->alreadyRated = true;
        SaveManager::SaveSettings();
        first = w.data.Read("Pellowick.sav");
        // Nothing changed in between, so a difference in the bytes would mean that the output
        // depends on something other than the state.
        SaveManager::SaveSettings();
        EXPECT_EQ(w.data.Read("Pellowick.sav"), first);
    }
    CampaignWorld w(3);
    w.WriteSave(*SaveFile::Decode(first, nullptr));
    w.CreateControllers(Authored);
    EXPECT_EQ(w.manager->LevelSaveInfo(), glm::ivec3(33, 1, 30));
    EXPECT_EQ(w.manager->chosenFunnel, 2);
    EXPECT_EQ(w.manager->collectedCrystals, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(w.skins->chosenSkins, (std::vector<int>{0, 1, 1}));
    EXPECT_TRUE(w.skins->GetSkin(game::SkinType::Gun, 1)->claimed);
    EXPECT_TRUE(w.gc->alreadyRated);
}

TEST(SaveManagerSave, CrystalsBelongToScenesNotToFunnelPositions) {
    Version v;
    std::string bytes;
    {
        CampaignWorld w(3);
        w.CreateControllers([](LevelManager& m, SkinManager&) {
            m.levelFunnels = {LevelFunnel("a", {1, 2, 3}, nullptr)};
            m.currentLevelNo = 2;
        });
        game::GameControl::CollectPowerCrystal();  // scene number 3; saved at once
        EXPECT_EQ(w.Saved()->collectedCrystals, std::vector<int>{3});
        bytes = w.data.Read("Pellowick.sav");
    }
    // Another build orders the same scenes differently: the crystal stays with scene 3.
    CampaignWorld w(3);
    w.data.Write("Pellowick.sav", bytes);
    w.CreateControllers([](LevelManager& m, SkinManager&) {
        m.levelFunnels = {LevelFunnel("b", {3, 1, 2}, nullptr)};
    });
    // Position 0 now holds scene 3, the one with the crystal.
    w.manager->currentLevelNo = 0;
    EXPECT_TRUE(game::GameControl::CheckPowerCrystalCollected());
    // Position 2 is where the crystal was picked up in the first build, but it now holds scene 2.
    // A save that stored positions would answer true here.
    w.manager->currentLevelNo = 2;
    EXPECT_FALSE(game::GameControl::CheckPowerCrystalCollected());
    EXPECT_EQ(game::GameControl::CountCollectedPowerCrystals(), 1);
}

TEST(SaveManagerSave, AFailedWriteIsLoggedAndPlayGoesOn) {
    Version v;
    CampaignWorld w(3);
    w.CreateControllers(Authored);
    const auto before = w.data.Read("Pellowick.sav");
    // A folder where the save file should be: the rename over it fails.
    std::filesystem::remove(w.SavePath());
    // The subfolder also keeps the obstacle from being empty, so it can't simply be replaced or
    // removed like an empty folder.
    std::filesystem::create_directories(std::filesystem::path(w.SavePath()) / "in-the-way");
    testing_support::LogCapture log;
    w.manager->SetLevelSaveInfo({2, 0, 2});
    SaveManager::SaveSettings();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    // The progress in memory must survive the failed write.
    EXPECT_EQ(w.manager->totalLevelsCompleted, 2);
    w.Step();
    EXPECT_TRUE(w.StepUntilLoaded());  // the level still loads
}

// CreateControllers is left out on purpose here: with no LevelManager there is no state to save,
// and writing anyway could put an empty record over a real one.
TEST(SaveManagerSave, NothingIsWrittenWithoutTheManagers) {
    Version v;
    CampaignWorld w(3);
    testing_support::LogCapture log;
    SaveManager::SaveSettings();
    EXPECT_TRUE(log.HasError("Not saving: no LevelManager found"));
    EXPECT_FALSE(std::filesystem::exists(w.SavePath()));
}

TEST(SaveManagerLoad, FilesThatAreNoSaveAreMovedAsideWithoutHangingOrGrowing) {
    struct Case {
        const char* name;
        // Puts the obstacle at the save path it is given.
        std::function<void(const std::filesystem::path&)> plant;
        const char* reason;
    };
    // Opening a pipe that has no writer would block, and /dev/zero never ends, so both must be
    // refused by file type before any reading. The large file is one byte over the limit. The last
    // file is small on disk and must be stopped while decoding, by how often its array is
    // referenced.
    const Case cases[] = {
        {"named pipe", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
        {"symlink to a device", [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); },
         "not a regular file"},
        {"too large",
         [](const auto& p) { std::ofstream(p) << std::string(SaveFile::maxFileBytes + 1, '\0'); },
         "more than the"},
        {"members all naming one large array", [](const auto& p) { std::ofstream(p) << Amplifying(); },
         "once too often"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Version v;
        CampaignWorld w(3);
        // The planting functions don't create parent folders, and no save has been written yet
        // that would have done so.
        std::filesystem::create_directories(w.data.data());
        c.plant(w.SavePath());
        testing_support::LogCapture log;
        w.CreateControllers(Authored);
        ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u);
        EXPECT_NE(log.lines[0].text.find(c.reason), std::string::npos) << log.lines[0].text;
        // symlink_status looks at the link itself. Following it would test the device behind it
        // and not the entry that was moved.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(w.SavePath() + ".corrupt-1")));
        ASSERT_TRUE(w.Saved());  // the fresh start-up save
        // Once the bad file is out of the way, saving works normally; compare the next test, where
        // it is switched off.
        EXPECT_EQ(SaveManager::FailedSaves(), 0);
    }
}

TEST(SaveManagerLoad, ASaveThatCannotBeReadIsNeverOverwritten) {
    Version v;
    CampaignWorld w(3);
    // Root reads any file whatever its permissions, so a folder in its place stands for a save
    // that cannot be read.
    std::filesystem::create_directories(std::filesystem::path(w.SavePath()) / "x");
    {
        testing_support::LogCapture log;
        w.CreateControllers(Authored);
        EXPECT_TRUE(log.HasError("cannot read save file " + w.SavePath() +
                                 ": Is a directory; playing on without saving, so it stays as it is"))
            << (log.lines.empty() ? "" : log.lines[0].text);
        EXPECT_TRUE(std::filesystem::is_directory(w.SavePath()));
        // Unlike a file that was read and found bad, one that couldn't be read may still be a good
        // save, so it is neither moved nor replaced.
        EXPECT_FALSE(std::filesystem::exists(w.SavePath() + ".corrupt-1"));
        w.manager->SetLevelSaveInfo({3, 0, 3});
        SaveManager::SaveSettings();
        EXPECT_TRUE(std::filesystem::is_directory(w.SavePath()));
        EXPECT_EQ(SaveManager::FailedSaves(), 2);  // the start-up save and this one
        // Still the one error from loading: the two saves that didn't happen are counted but not
        // logged again.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    }
}

TEST(SaveManagerLoad, HostileValuesGiveAPlayableCampaignAndASaneNextSave) {
    // The minimum is written as a subtraction because its digits alone don't fit an int.
    constexpr int kIntMax = 2147483647, kIntMin = -2147483647 - 1;
    struct Case {
        const char* name;
        std::function<void(SaveFile&)> edit;
        glm::ivec3 info;  // (total, sections, highest) after loading
        std::vector<int> crystals;
        int warnings;
    };
    // A warning is expected for each value corrected. Total and highest changed together give 2.
    // Of the eight crystals, the first 3 and the 1 stay in their order, and the repeated 3s, 0,
    // -5, 4 and the maximum are dropped, which gives 6.
    const Case cases[] = {
        {"sections -1", [](SaveFile& s) { s.levelSectionsCompleted = -1; }, {12, 0, 12}, {3, 1}, 1},
        {"sections at the top",
         [](SaveFile& s) { s.levelSectionsCompleted = kIntMax; },
         {12, SaveManager::maxSections, 12},
         {3, 1},
         1},
        {"total at the top",
         [](SaveFile& s) { s.totalLevelsCompleted = s.highestLevel = kIntMax; },
         {SaveManager::maxLevels, 2, SaveManager::maxLevels},
         {3, 1},
         2},
        {"negative total and highest",
         [](SaveFile& s) { s.totalLevelsCompleted = s.highestLevel = kIntMin; },
         {0, 2, 0},
         {3, 1},
         2},
        {"crystals twice and out of range",
         [](SaveFile& s) { s.collectedCrystals = std::vector<int>{3, 3, 0, -5, 4, kIntMax, 1, 3}; },
         {12, 2, 12},
         {3, 1},
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Version v;
        CampaignWorld w(3);
        SaveFile save = Progress(kVersion, 1);
        c.edit(save);
        // The edited values pass through a regular encode, so the file itself is well formed and
        // only its contents are extreme.
        w.WriteSave(save);
        testing_support::LogCapture log;
        w.CreateControllers(Authored);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), static_cast<size_t>(c.warnings));
        EXPECT_EQ(w.manager->LevelSaveInfo(), c.info);
        EXPECT_EQ(w.manager->collectedCrystals, c.crystals);
        // The level loads and starts, and winning it writes a sane next save.
        ASSERT_TRUE(w.StepUntilLoaded());
        // Even a total of maxLevels has to map to a position within the 30 levels of the funnel.
        EXPECT_GE(w.manager->currentLevelNo, 0);
        EXPECT_LT(w.manager->currentLevelNo, 30);
        w.manager->LoadNextScene();
        ASSERT_TRUE(w.StepUntilLoaded());
        const auto next = w.Saved();
        ASSERT_TRUE(next);
        // The win adds one to the corrected total, not to the value in the file; an uncorrected
        // maximum would overflow here.
        EXPECT_EQ(next->totalLevelsCompleted, c.info.x + 1);
        EXPECT_EQ(next->levelSectionsCompleted, 0);
        EXPECT_GE(next->highestLevel, 0);
        // The cleaned list is what gets written, so the dropped entries don't return at the next
        // start.
        EXPECT_EQ(next->collectedCrystals, c.crystals);
    }
}
