#include "app/WindowedRun.h"

#include "engine/services/DesktopStoreLinks.h"
#include "engine/window/RunWindowed.h"

namespace app {

int RunWindowedGame(const WindowedOptions& options) {
    engine::WindowOptions window;
    window.screenshotPath = options.screenshotPath;
    window.screenshotAt = options.screenshotAt;
    window.visible = options.screenshotPath.empty();
    window.buildWorld = [&options](engine::Runtime& runtime) { StartGame(runtime, options.start); };
    // On a desktop a store link opens the store's web page in the browser.
    engine::StoreLinks::Set(std::make_unique<engine::DesktopStoreLinks>("xdg-open"));
    return engine::RunWindowed(window);
}

}  // namespace app
