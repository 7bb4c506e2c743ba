// The one executable: the windowed game, the headless runner, content checks and save-file tools.
#include "app/CommandLine.h"
#include "app/ContentCoverage.h"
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

int main(int argc, char** argv) {
    engine::Application::version = PELLOWICK_VERSION;
    engine::PersistentData::SetAppFolderName("pellowick");

    app::CommandLine cl;
    if (const auto rc = app::ParseCommandLine(argc, argv, cl)) return *rc;
    if (!cl.dataDir.empty()) engine::PersistentData::SetFolder(cl.dataDir);

    app::HeadlessOptions& headless = cl.headless;
    switch (cl.command) {
        case app::Command::SaveDecode:
            return app::SaveDecodeCommand(cl.saveFile);
        case app::Command::SaveEncode:
            return app::SaveEncodeCommand(cl.jsonFile, cl.saveFile);
        case app::Command::Validate:
            engine::ModelLibrary::Install();
            return cl.coverage ? app::ContentCoverageCommand(cl.validatePath)
                               : engine::ValidateContent(cl.validatePath);
        case app::Command::Run:
            if (headless.levels > 0 && !cl.framesGiven)
                headless.frames = app::LevelsFrameCap(headless.levels);
            return app::RunHeadless(headless);
        case app::Command::Play:
            break;
    }

    // play, or no subcommand: in a window where there is a display, else the autoplay player plays.
    if (app::HasDisplay()) {
        const int rc = app::RunWindowedGame({{headless.seed, headless.inputFile, headless.contentDir},
                                             cl.screenshotPath,
                                             cl.screenshotAt,
                                             cl.playAutoplay,
                                             cl.shotsFolder,
                                             cl.zapAHuman,
                                             cl.windowWidth,
                                             cl.windowHeight});
        if (rc != engine::kNoWindow) return rc;
    }
    engine::Log::Info("No display found: running the game headless with the autoplay player instead.");
    headless.autoplay = true;
    if (!cl.framesGiven) headless.frames = app::kLevelsFrameCap;
    return app::RunHeadless(headless);
}
