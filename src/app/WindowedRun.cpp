#include "app/WindowedRun.h"

#include <memory>

#include "app/Autoplay.h"
#include "app/MomentShots.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/desktop/RunWindowed.h"
#include "engine/services/DesktopStoreLinks.h"

namespace app {

namespace {
// Loading work a frame may take while a person plays: with the game and the drawing, a frame
// stays within 60 frames a second. Screenshots load by object count, so a picture at a given
// game time is the same on every machine.
constexpr double kLoadBudgetMs = 4.0;
// Game time after which a run of moment shots gives up on its level.
constexpr double kShotsTimeCap = 900.0;
}  // namespace

int RunWindowedGame(const WindowedOptions& options) {
    engine::WindowOptions window;
    window.screenshotPath = options.screenshotPath;
    window.screenshotAt = options.screenshotAt;
    const bool shots = options.autoplay && !options.shotsFolder.empty();
    window.visible = options.screenshotPath.empty() && !shots;
    if (options.width > 0 && options.height > 0) {
        window.width = options.width;
        window.height = options.height;
    }
    auto player = std::make_shared<Autoplay>(false, options.zapAHuman);
    if (shots) {
        auto director = std::make_shared<MomentShots>(options.shotsFolder, kShotsTimeCap);
        player->SetMomentSink([director](std::string_view moment) { director->Note(moment); });
        window.nextShot = [director, player] {
            return director->Next(*player, engine::Runtime::Current().time());
        };
    }
    window.buildWorld = [&options, player, shots](engine::Runtime& runtime) {
        if (options.screenshotPath.empty() && !shots) engine::SceneManager::SetFrameBudget(kLoadBudgetMs);
        if (!StartGame(runtime, options.start) || !options.autoplay) return;
        // Touches made at a frame's start are read at the next one, a frame later than headless.
        runtime.AddFrameStartHook([player] { player->BeforeFrame(); });
    };
    // On a desktop a store link opens the store's web page in the browser.
    engine::StoreLinks::Set(std::make_unique<engine::DesktopStoreLinks>("xdg-open"));
    return engine::RunWindowed(window);
}

}  // namespace app
