// Whole levels played headless from the splash, by the autoplay player or by a touch timeline,
// through the runner and its summary, as `pellowick run --headless` plays them.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/HeadlessRun.h"
#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "support/TempDataFolder.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path kContent = PELLOWICK_SOURCE_DIR "/content";

// The replay hash of the scan level won by autoplay with seed 7. A change in the game's timing
// (a ride, a panel, a swap, a zap) moves it; when such a change is meant, the failure prints
// the new hash and the steps to check before taking it.
constexpr uint64_t kScanLevelReplayHash = 0x91c3eb8f669040fc;

Json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return Json::parse(in);
}

// The bundled content, with the main scene's funnel replaced by the given levels (build list
// files), so a test plays exactly those whatever order the campaign is authored in.
class ContentFixture {
  public:
    explicit ContentFixture(const std::vector<std::string>& funnel) {
        fs::copy(kContent, root(), fs::copy_options::recursive);
        const Json build = ReadJson(root() / "build.json");
        std::vector<int> sceneNumbers;
        for (const std::string& file : funnel)
            for (size_t i = 0; i < build["scenes"].size(); ++i)
                if (build["scenes"][i] == file) sceneNumbers.push_back(static_cast<int>(i) - 1);
        EXPECT_EQ(sceneNumbers.size(), funnel.size()) << "a level is missing from build.json";
        Json main = ReadJson(root() / "scenes/main.json");
        bool found = false;
        for (Json& object : main["objects"]) {
            if (!object.contains("components")) continue;
            for (Json& component : object["components"])
                if (component.value("type", "") == "LevelManager") {
                    component["fields"]["levelFunnels"] =
                        Json::array({{{"configValue", "test"}, {"sceneNumbers", sceneNumbers}}});
                    component["fields"]["chosenFunnel"] = 0;
                    found = true;
                }
        }
        EXPECT_TRUE(found) << "the main scene has no LevelManager";
        std::ofstream(root() / "scenes/main.json") << main.dump(1);
    }
    fs::path root() const { return folder_.path() / "content"; }

  private:
    testing_support::TempFolder folder_{"pellowick-content"};
};

// Every line the run logs, with the game time it was logged at.
class TimedLog {
  public:
    TimedLog() {
        old_ = engine::Log::SetSink([this](engine::LogLevel, std::string_view text) {
            const double t = engine::Runtime::Exists() ? engine::Runtime::Current().time() : 0.0;
            lines.push_back(fmt::format("{0:.3f} {1}", t, text));
        });
    }
    ~TimedLog() { engine::Log::SetSink(std::move(old_)); }

    // FNV-1a over the player's steps and the level summaries, in order, with their times. Other
    // lines are left out, so a reworded warning elsewhere does not move the hash.
    uint64_t ReplayHash() const {
        uint64_t h = 1469598103934665603ull;
        for (const std::string& line : ReplayLines())
            for (const char c : line + "\n") h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return h;
    }
    std::vector<std::string> ReplayLines() const {
        std::vector<std::string> out;
        for (const std::string& line : lines) {
            const std::string text = line.substr(line.find(' ') + 1);
            if (text.starts_with("autoplay ") || text.starts_with("level ")) out.push_back(line);
        }
        return out;
    }

    std::vector<std::string> lines;

  private:
    engine::Log::Sink old_;
};

struct RunResult {
    int exitCode = -1;
    Json report;
    uint64_t hash = 0;
    std::vector<std::string> steps;
    std::string log;  // every line, for failure messages
};

RunResult Play(const ContentFixture& content, app::HeadlessOptions options) {
    testing_support::TempFolder out{"pellowick-report"};
    options.contentDir = content.root().string();
    options.reportFile = (out.path() / "report.json").string();
    RunResult run;
    {
        TimedLog log;
        run.exitCode = app::RunHeadless(options);
        run.hash = log.ReplayHash();
        run.steps = log.ReplayLines();
        for (const std::string& line : log.lines) run.log += line + "\n";
    }
    if (fs::exists(options.reportFile)) run.report = ReadJson(options.reportFile);
    return run;
}

app::HeadlessOptions Autoplay(uint32_t seed, int levels) {
    app::HeadlessOptions o;
    o.seed = seed;
    o.autoplay = true;
    o.levels = levels;
    o.frames = app::kLevelsFrameCap;
    return o;
}

TEST(Autoplay, WinsTheScanLevelTheSameWayEveryTime) {
    ContentFixture content({"scenes/level_scan.json"});
    testing_support::TempDataFolder first;
    const RunResult a = Play(content, Autoplay(7, 1));
    ASSERT_EQ(a.exitCode, 0);
    ASSERT_EQ(a.report["levels"].size(), 1u) << a.log;
    const Json& level = a.report["levels"][0];
    EXPECT_EQ(level["scene"], "level_scan");
    EXPECT_EQ(level["outcome"], "victory");
    EXPECT_EQ(level["sections"], 2);
    EXPECT_EQ(level["zaps"], 5);  // two aliens, a parasite and, in the square, the jammer first
    EXPECT_EQ(level["humansZapped"], 0);
    EXPECT_EQ(level["misses"], 0);
    // The win was saved before the run ended: the next start is the next level.
    EXPECT_EQ(a.report["save"]["totalLevelsCompleted"], 1);
    EXPECT_EQ(a.report["save"]["levelSectionsCompleted"], 0);
    // Frame times cover every frame of the run; the level's, those from its start on.
    const Json& run = a.report["frameTimes"];
    EXPECT_EQ(run["frames"], a.report["frames"]);
    EXPECT_GT(level["frameTimes"]["frames"], 0);
    EXPECT_LT(level["frameTimes"]["frames"], run["frames"]);
    EXPECT_GE(run["maxMs"].get<double>(), run["p99Ms"].get<double>());
    EXPECT_GE(run["p99Ms"].get<double>(), 0.0);
    EXPECT_GE(run["maxFrame"], 1);
    EXPECT_LE(run["maxFrame"], a.report["frames"]);

    testing_support::TempDataFolder second;
    const RunResult b = Play(content, Autoplay(7, 1));
    EXPECT_EQ(b.steps, a.steps);
    std::string steps;
    for (const std::string& s : a.steps) steps += s + "\n";
    EXPECT_EQ(a.hash, kScanLevelReplayHash)
        << fmt::format("replay hash is now {0:#x}; the steps:\n", a.hash) << steps;
}

TEST(Autoplay, KilledMidLevelTheNextRunResumesAtTheSavedSection) {
    ContentFixture content({"scenes/level_scan.json", "scenes/level_action.json"});
    testing_support::TempDataFolder data;
    app::HeadlessOptions cut = Autoplay(3, 0);
    cut.frames = 60 * 18;  // past the first section of the scan level, not through the second
    const RunResult killed = Play(content, cut);
    ASSERT_EQ(killed.report["levels"].size(), 1u) << killed.log;
    EXPECT_EQ(killed.report["levels"][0]["outcome"], "unfinished");
    EXPECT_EQ(killed.report["save"]["levelSectionsCompleted"], 1);

    const RunResult resumed = Play(content, Autoplay(3, 2));
    ASSERT_EQ(resumed.report["levels"].size(), 2u) << resumed.log;
    EXPECT_EQ(resumed.report["levels"][0]["scene"], "level_scan");
    EXPECT_EQ(resumed.report["levels"][0]["fromSection"], 1);
    EXPECT_EQ(resumed.report["levels"][0]["outcome"], "victory");
    EXPECT_EQ(resumed.report["levels"][1]["scene"], "level_action");
    EXPECT_EQ(resumed.report["levels"][1]["outcome"], "victory");
    // Six aliens, one of them twice, the last seen only after a look round; the farmer among
    // them is left alone.
    EXPECT_EQ(resumed.report["levels"][1]["zaps"], 7);
    EXPECT_EQ(resumed.report["levels"][1]["humansZapped"], 0);
    EXPECT_EQ(resumed.report["save"]["totalLevelsCompleted"], 2);
}

TEST(Autoplay, ATimelineThatZapsAHumanLosesTheLevel) {
    ContentFixture content({"scenes/level_scan.json"});
    testing_support::TempDataFolder data;
    app::HeadlessOptions o;
    o.inputFile = (kContent / "input/zap_human_scan.json").string();
    o.frames = 60 * 15;
    const RunResult run = Play(content, o);
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_GE(run.report["levels"].size(), 1u) << run.log;
    const Json& lost = run.report["levels"][0];
    EXPECT_EQ(lost["outcome"], "failure");
    EXPECT_EQ(lost["failure"], "a human was zapped");
    EXPECT_EQ(lost["humansZapped"], 1);
    EXPECT_EQ(lost["sections"], 0);
    // The tap on the lose panel reloads the same level at the same section.
    ASSERT_EQ(run.report["levels"].size(), 2u);
    EXPECT_EQ(run.report["levels"][1]["scene"], "level_scan");
    EXPECT_EQ(run.report["save"]["totalLevelsCompleted"], 0);
}

}  // namespace

TEST(HeadlessRun, ARunThatMissesItsGoalOrItsSavesFails) {
    ContentFixture content({"scenes/level_scan.json"});
    struct Case {
        const char* name;
        std::function<void(app::HeadlessOptions&, const testing_support::TempDataFolder&)> set;
        std::string error;
    };
    const Case cases[] = {
        {"step NaN", [](auto& o, const auto&) { o.dt = std::nan(""); },
         "run: --dt must be from 0.0001 to 1 s"},
        {"step past a second", [](auto& o, const auto&) { o.dt = 1e30; },
         "run: --dt must be from 0.0001 to 1 s"},
        {"the cap ends a --levels run", [](auto& o, const auto&) { o.frames = 120; },
         "run: ended after 120 frames with 0 of 1 levels won"},
        {"the save cannot be written",
         [](auto&, const auto& data) { fs::create_directories(data.data() / "Pellowick.sav" / "x"); },
         "saves failed; the progress of this run is not on disk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDataFolder data;
        app::HeadlessOptions o = Autoplay(7, 1);
        c.set(o, data);
        const RunResult run = Play(content, o);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.log.find(c.error), std::string::npos) << run.log.substr(run.log.size() - 600);
    }
}
