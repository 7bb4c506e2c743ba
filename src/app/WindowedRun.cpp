#include "app/WindowedRun.h"

#include <memory>

#include "app/Autoplay.h"
#include "engine/core/Runtime.h"
#include "engine/desktop/RunWindowed.h"
#include "engine/services/DesktopStoreLinks.h"

namespace app {

int RunWindowedGame(const WindowedOptions& options) {
    engine::WindowOptions window;
    window.screenshotPath = options.screenshotPath;
    window.screenshotAt = options.screenshotAt;
    window.visible = options.screenshotPath.empty();
    auto player = std::make_shared<Autoplay>();
    window.buildWorld = [&options, player](engine::Runtime& runtime) {
        if (!StartGame(runtime, options.start) || !options.autoplay) return;
        // Touches made at a frame's start are read at the next one, a frame later than headless.
        runtime.AddFrameStartHook([player] { player->BeforeFrame(); });
    };
    // On a desktop a store link opens the store's web page in the browser.
    engine::StoreLinks::Set(std::make_unique<engine::DesktopStoreLinks>("xdg-open"));
    return engine::RunWindowed(window);
}

}  // namespace app
