// The one executable: the windowed game, the headless runner, content checks and save-file tools.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>

#include "app/ContentCoverage.h"
#include "app/ContentFolder.h"
#include "app/Display.h"
#include "app/GameStart.h"
#include "app/HeadlessRun.h"
#include "app/SaveCommands.h"
#include "app/WindowedRun.h"
#include "engine/base/Log.h"
#include "engine/content/Validate.h"
#include "engine/desktop/RunWindowed.h"
#include "engine/model/ModelLibrary.h"
#include "engine/services/Application.h"
#include "engine/services/PersistentData.h"

namespace {
// One side of a checked WIDTHxHEIGHT, or 0 when none was given.
int SizeSide(const std::string& size, int side) {
    int w = 0, h = 0;
    if (std::sscanf(size.c_str(), "%dx%d", &w, &h) != 2) return 0;
    return side == 0 ? w : h;
}
}  // namespace

int main(int argc, char** argv) {
    engine::Application::version = PELLOWICK_VERSION;
    engine::PersistentData::SetAppFolderName("pellowick");

    CLI::App cli{"Pellowick: ride through the eras and zap the aliens hiding in the crowd"};
    // An empty folder name would quietly mean the real data folder.
    const CLI::Validator notEmpty(
        [](std::string& value) {
            return value.empty() ? std::string("the folder name is empty") : std::string();
        },
        "FOLDER");
    // Comparisons against NaN are false, so CLI::Range alone lets it through.
    const CLI::Validator step(
        [](std::string& value) {
            double v = 0;
            if (!CLI::detail::lexical_cast(value, v) || !std::isfinite(v) || v < app::kMinStep ||
                v > app::kMaxStep)
                return fmt::format("a step from {} to {} s", app::kMinStep, app::kMaxStep);
            return std::string();
        },
        "SECONDS");
    cli.require_subcommand(0, 1);
    std::string dataDir;
    cli.add_option("--data-dir", dataDir, "folder for the save file and service records")->check(notEmpty);

    app::HeadlessOptions headless;
    auto addRunOptions = [&](CLI::App* cmd) {
        cmd->add_option("--frames", headless.frames, "frames to run")->check(CLI::NonNegativeNumber);
        cmd->add_option("--seed", headless.seed, "seed of the game's random numbers");
        cmd->add_option("--dt", headless.dt, "fixed frame step in seconds")->check(step);
        cmd->add_option("--input", headless.inputFile, "timeline of touches (JSON)")
            ->check(CLI::ExistingFile);
        cmd->add_option("--data-dir", dataDir, "folder for the save file and service records")
            ->check(notEmpty);
        cmd->add_option("--content", headless.contentDir, "content folder")->check(CLI::ExistingDirectory);
    };

    CLI::App* play = cli.add_subcommand("play", "play the game in a window (the default)");
    addRunOptions(play);
    std::string screenshotPath;
    double screenshotAt = 0.0;
    play->add_option("--screenshot", screenshotPath, "write a PNG of the window at --at seconds and quit");
    play->add_option("--at", screenshotAt, "game time of the screenshot, in seconds")
        ->check(CLI::NonNegativeNumber);
    bool playAutoplay = false;
    CLI::Option* playAutoplayFlag =
        play->add_flag("--autoplay", playAutoplay, "let the autoplay player make the touches");
    std::string shotsFolder;
    play->add_option(
            "--shots", shotsFolder,
            "with --autoplay: write a PNG to this folder at each moment of the first level, then quit")
        ->check(CLI::ExistingDirectory)
        ->needs(playAutoplayFlag);
    std::string windowSize;
    play->add_option("--size", windowSize, "window size in pixels, WIDTHxHEIGHT (default 540x1170)")
        ->check(CLI::Validator(
            [](std::string& value) {
                int w = 0, h = 0;
                char x = 0, rest = 0;
                if (std::sscanf(value.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || x != 'x' || w < 64 ||
                    h < 64 || w > 8192 || h > 8192)
                    return std::string("a size such as 1080x2400, each side 64 to 8192");
                return std::string();
            },
            "WIDTHxHEIGHT"));
    bool zapAHuman = false;
    play->add_flag("--zap-a-human", zapAHuman, "with --autoplay: the player zaps a human once and loses")
        ->needs(playAutoplayFlag);
    bool headlessFlag = false;
    CLI::App* run = cli.add_subcommand("run", "run the game without a window");
    run->add_flag("--headless", headlessFlag, "no window (the only mode of run)");
    addRunOptions(run);
    run->add_flag("--autoplay", headless.autoplay, "let the autoplay player make the touches");
    run->add_flag("--decline-offers", headless.declineOffers, "the autoplay player turns skin offers down");
    run->add_option("--report", headless.reportFile, "write a JSON summary of every level to this file");
    run->add_option("--levels", headless.levels, "end once this many levels are won and the next is loaded")
        ->check(CLI::Range(1, 1000000));

    std::string validatePath = app::DefaultContentFolder();
    CLI::App* validate = cli.add_subcommand("validate", "check every content file and list each problem");
    validate->add_option("path", validatePath, "content folder or one file");
    bool coverage = false;
    validate->add_flag("--coverage", coverage, "list how many scenes and templates use each component type");

    CLI::App* save = cli.add_subcommand("save", "read and write save files as JSON");
    save->require_subcommand(1);
    std::string saveFile, jsonFile;
    CLI::App* decode = save->add_subcommand("decode", "print a save file as JSON");
    decode->add_option("file", saveFile)->required();
    CLI::App* encode = save->add_subcommand("encode", "write a save file from JSON");
    encode->add_option("json", jsonFile)->required();
    encode->add_option("file", saveFile)->required();

    CLI11_PARSE(cli, argc, argv);
    if (!dataDir.empty()) engine::PersistentData::SetFolder(dataDir);

    if (*decode) return app::SaveDecodeCommand(saveFile);
    if (*encode) return app::SaveEncodeCommand(jsonFile, saveFile);
    if (*validate) {
        engine::ModelLibrary::Install();
        return coverage ? app::ContentCoverageCommand(validatePath) : engine::ValidateContent(validatePath);
    }
    if (*run) {
        if (headless.levels > 0 && run->get_option("--frames")->count() == 0)
            headless.frames = app::LevelsFrameCap(headless.levels);
        return app::RunHeadless(headless);
    }

    // play, or no subcommand: in a window where there is a display, else the autoplay player plays.
    if (app::HasDisplay()) {
        const int rc = app::RunWindowedGame({{headless.seed, headless.inputFile, headless.contentDir},
                                             screenshotPath,
                                             screenshotAt,
                                             playAutoplay,
                                             shotsFolder,
                                             zapAHuman,
                                             SizeSide(windowSize, 0),
                                             SizeSide(windowSize, 1)});
        if (rc != engine::kNoWindow) return rc;
    }
    engine::Log::Info("No display found: running the game headless with the autoplay player instead.");
    headless.autoplay = true;
    if (play->get_option("--frames")->count() == 0) headless.frames = app::kLevelsFrameCap;
    return app::RunHeadless(headless);
}
