// The shipped campaign played headless by the autoplay player from a fresh data folder, as
// `pellowick run --headless --autoplay --levels 36` plays it.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/HeadlessRun.h"
#include "engine/base/Log.h"
#include "game/flow/SaveFile.h"
#include "game/flow/SaveManager.h"
#include "support/TempDataFolder.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The expectations read this folder and the played run is pointed at it too, so both sides judge
// the same content.
const fs::path kContent = PELLOWICK_SOURCE_DIR "/content";

// A missing or malformed file makes the parse throw, which fails the calling test instead of
// yielding empty data.
Json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return Json::parse(in);
}

// The funnel of the main scene, as build-list files in play order.
std::vector<std::string> ShippedFunnel() {
    // Two files are joined here: the LevelManager in the main scene holds numbers, and build.json
    // turns them into file names.
    const Json build = ReadJson(kContent / "build.json");
    const Json main = ReadJson(kContent / "scenes/main.json");
    for (const Json& object : main["objects"])
        for (const Json& component : object.value("components", Json::array()))
            if (component.value("type", std::string()) == "LevelManager") {
                std::vector<std::string> files;
                // A scene number counts from the second build-list entry, hence the + 1: number 1
                // is entry 2.
                for (int n : component["fields"]["levelFunnels"][0]["sceneNumbers"])
                    files.push_back(build["scenes"][static_cast<size_t>(n + 1)]);
                return files;
            }
    // Without a LevelManager the funnel is empty, which the size check in the first test below
    // turns into a failure.
    return {};
}

// Counts matching components, not objects, by adding each comparison as 0 or 1. Only components
// written directly in the scene's own objects are seen.
int CrystalsIn(const std::string& sceneFile) {
    int count = 0;
    const Json scene = ReadJson(kContent / sceneFile);
    for (const Json& object : scene["objects"])
        for (const Json& component : object.value("components", Json::array()))
            count += component.value("type", std::string()) == "CollectablePowerCrystal";
    return count;
}

struct CampaignRun {
    // Stays -1 until RunHeadless has returned.
    int exitCode = -1;
    // Null when the run left no report file.
    Json report;
};

// Plays at most `frames` frames in whatever data folder is current. The caller must hold a
// TempDataFolder, and two calls under the same one share a save, which the resume test depends on.
CampaignRun PlayCampaign(int levels, int frames) {
    testing_support::TempFolder out{"pellowick-campaign"};
    app::HeadlessOptions o;
    o.autoplay = true;
    o.levels = levels;
    o.frames = frames;
    o.contentDir = kContent.string();
    o.reportFile = (out.path() / "report.json").string();
    CampaignRun run;
    // SetSink hands back the sink it replaces, so `quiet` holds the former sink, not the silent
    // one. It is put back once the run is over, so later tests log as before.
    auto quiet = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    run.exitCode = app::RunHeadless(o);
    engine::Log::SetSink(std::move(quiet));
    // The report is parsed into memory here, before `out` goes out of scope on return.
    if (fs::exists(o.reportFile)) run.report = ReadJson(o.reportFile);
    return run;
}

TEST(Campaign, TheShippedFunnelHasSixZonesOfSixAndFiveCrystalsAZone) {
    const std::vector<std::string> funnel = ShippedFunnel();
    ASSERT_EQ(funnel.size(), 36u);
    // A set drops duplicates, so the sizes match only if no file is listed twice.
    EXPECT_EQ(std::set<std::string>(funnel.begin(), funnel.end()).size(), funnel.size()) << "a level twice";
    for (size_t zone = 0; zone < 6; ++zone) {
        int crystals = 0;
        // Zones are consecutive runs of six in the funnel: zone 2 covers indices 12 to 17.
        for (size_t i = 0; i < 6; ++i) crystals += CrystalsIn(funnel[zone * 6 + i]);
        EXPECT_EQ(crystals, 5) << "zone " << zone;
    }
}

TEST(Campaign, TheAutoplayWinsEveryLevelAndCollectsEveryCrystal) {
    testing_support::TempDataFolder data;
    // The frame count is a ceiling of 7200 frames a level, 259200 in all. A run that gets stuck
    // ends there and fails on the outcomes instead of hanging.
    const CampaignRun run = PlayCampaign(36, 36 * 60 * 60 * 2);
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.report["levels"].size(), 36u);
    const std::vector<std::string> funnel = ShippedFunnel();
    for (size_t i = 0; i < 36; ++i) {
        const Json& level = run.report["levels"][i];
        EXPECT_EQ(level["outcome"], "victory") << level.dump();
        EXPECT_EQ(level["humansZapped"], 0) << level.dump();
        // The report names a scene by its bare file name, so the folder and extension are stripped
        // from the funnel's entry before comparing.
        EXPECT_EQ(level["scene"], fs::path(funnel[i]).stem().string()) << "level " << i;
    }
    EXPECT_EQ(run.report["levels"][35]["king"], "contained");
    int crystals = 0;
    for (const Json& level : run.report["levels"]) crystals += level["crystals"].get<int>();
    // The crystals counted level by level must agree with the list in the save, so a crystal
    // reported but not saved, or the reverse, shows up here.
    EXPECT_EQ(crystals, static_cast<int>(run.report["save"]["collectedCrystals"].size()));
    EXPECT_EQ(run.report["save"]["totalLevelsCompleted"], 36);
    EXPECT_EQ(run.report["save"]["collectedCrystals"].size(), 30u);  // every crystal of the campaign
    EXPECT_EQ(run.report["save"]["alreadyRated"], true);
    // The scan levels offer every skin the libraries hold, and the autoplay takes each.
    for (const char* kind : {"alien", "gun", "scanner"})
        for (const char* state : {"Unlocked", "Claimed"}) {
            // Builds the six keys of the save, from alienSkinsUnlocked to scannerSkinsClaimed.
            const Json& skins = run.report["save"][fmt::format("{0}Skins{1}", kind, state)];
            ASSERT_TRUE(skins.is_array()) << kind << state;
            for (size_t i = 0; i < skins.size(); ++i) EXPECT_EQ(skins[i], true) << kind << state << " " << i;
        }
    // An empty list would pass the loop above, so the gun and scanner lists must also hold at
    // least two entries.
    EXPECT_GE(run.report["save"]["gunSkinsClaimed"].size(), 2u);
    EXPECT_GE(run.report["save"]["scannerSkinsClaimed"].size(), 2u);
}

// A save at the start of level `total` with the crystals of `crystals` collected.
void WriteSave(int total, const std::string& crystals) {
    // Doubled braces are literal ones in a fmt string. `total` fills both highestLevel and
    // totalLevelsCompleted, and `crystals` is pasted between the brackets as it stands: "4, 5, 6"
    // gives [4, 5, 6] and "" gives an empty list.
    const auto save = game::SaveFile::FromJson(
        fmt::format(R"({{"versionOnSave": "0.1.0", "lastFunnelNo": 0, "highestLevel": {0},
            "totalLevelsCompleted": {0}, "levelSectionsCompleted": 0, "alienSkinsUnlocked": [true],
            "alienSkinsClaimed": [true], "gunSkinsUnlocked": [true], "gunSkinsClaimed": [true],
            "scannerSkinsUnlocked": [true], "scannerSkinsClaimed": [true], "nextReward": [0],
            "progressToNextReward": [0], "chosenSkins": [0, 0, 0], "collectedCrystals": [{1}],
            "alreadyRated": true}})",
                    total, crystals),
        nullptr);
    // Writes to the current save path, so the test must have its TempDataFolder in place first.
    ASSERT_TRUE(save && save->WriteTo(game::SaveManager::SavePath()));
}

TEST(Campaign, FromASaveAtEachZoneBoundaryTheAutoplayWinsTheZone) {
    // Starts at zone 1, because zone 0 begins with a fresh save, as the full campaign run does.
    for (int zone = 1; zone < 6; ++zone) {
        SCOPED_TRACE(zone);
        // Made anew on each pass, so the save left by one zone cannot carry over into the next.
        testing_support::TempDataFolder data;
        // Zone 3, for example, starts with 18 levels completed and must end with 24.
        WriteSave(zone * 6, "");
        const CampaignRun run = PlayCampaign(6, 6 * 60 * 60 * 2);
        ASSERT_EQ(run.report["levels"].size(), 6u);
        for (const Json& level : run.report["levels"]) EXPECT_EQ(level["outcome"], "victory") << level.dump();
        EXPECT_EQ(run.report["save"]["totalLevelsCompleted"], zone * 6 + 6);
    }
}

TEST(Campaign, OnceEveryLevelWasAttemptedTheAutoplayGoesToTheZoneTheMapShows) {
    testing_support::TempDataFolder data;
    // Funnel indices run from 0 to 35, so 36 stands just past the last level.
    WriteSave(36, "");
    const CampaignRun run = PlayCampaign(1, 60 * 60 * 4);
    // The start panel's level is left for the zone, whose first level is then won.
    ASSERT_EQ(run.report["levels"].size(), 2u);
    EXPECT_EQ(run.report["levels"][0]["outcome"], "unfinished");
    EXPECT_EQ(run.report["levels"][1]["outcome"], "victory");
    EXPECT_EQ(run.report["levels"][1]["scene"], fs::path(ShippedFunnel()[0]).stem().string());
    // LoadTimeZone(0) on a 36-level funnel: 36 + 6 x 0, plus the level just won.
    EXPECT_EQ(run.report["save"]["totalLevelsCompleted"], 37);
    // Unlike the total, this keeps the value WriteSave gave it: replaying an early level does not
    // raise it.
    EXPECT_EQ(run.report["save"]["highestLevel"], 36);
}

TEST(Campaign, WithTooFewCrystalsTheKingBreaksOutAndTheLevelIsStillWon) {
    testing_support::TempDataFolder data;
    // 35 is the index of the last level, the one whose report entry has the king "contained" in
    // the full run. Here the save holds three crystals.
    WriteSave(35, "4, 5, 6");
    const CampaignRun run = PlayCampaign(1, 60 * 60 * 4);
    ASSERT_EQ(run.report["levels"].size(), 1u);
    EXPECT_EQ(run.report["levels"][0]["king"], "broke out");
    EXPECT_EQ(run.report["levels"][0]["outcome"], "victory");
}

TEST(Campaign, AKilledRunResumesAtTheSavedLevelAndSection) {
    testing_support::TempDataFolder data;
    // Cut in the middle of the eighth level, then play on.
    const CampaignRun cut = PlayCampaign(0, 60 * 60 * 3 + 60 * 17);
    const Json& saved = cut.report["save"];
    const int total = saved["totalLevelsCompleted"], section = saved["levelSectionsCompleted"];
    // Guards the test itself: a cut during the first levels would prove little about resuming.
    ASSERT_GT(total, 2);
    // Runs in the same data folder, so it picks up the save the cut run left.
    const CampaignRun resumed = PlayCampaign(2, 60 * 60 * 10);
    ASSERT_GE(resumed.report["levels"].size(), 1u);
    const Json& first = resumed.report["levels"][0];
    EXPECT_EQ(first["fromSection"], section);
    // The number of completed levels is also the index of the next one: with 7 completed, play
    // resumes at index 7, the eighth level.
    EXPECT_EQ(first["scene"], fs::path(ShippedFunnel()[static_cast<size_t>(total)]).stem().string());
    EXPECT_EQ(first["outcome"], "victory");
}

}  // namespace
