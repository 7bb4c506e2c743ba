// The game in a browser page: the web back end, the content packed beside the page, the
// player's data kept in the browser's IndexedDB. The page's address may ask for the autoplay
// player ("?autoplay") or frame-time lines ("?stats=600", every that many frames). The loading
// screen shows the splash picture; the time it was up counts towards the splash's hold.
#include <emscripten.h>

#include <algorithm>
#include <memory>

#include "app/Autoplay.h"
#include "app/GameStart.h"
#include "app/PageLog.h"
#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/Application.h"
#include "engine/services/PersistentData.h"
#include "engine/web/RunWeb.h"
#include "engine/web/WebPage.h"
#include "engine/web/WebStoreLinks.h"

// The page's own query, read as two plain values: nothing else in it is looked at.
// clang-format off
EM_JS(int, QueryHasAutoplay, (), {
    return new URLSearchParams(location.search).has('autoplay') ? 1 : 0;
});
EM_JS(int, QueryStatsFrames, (), {
    var n = parseInt(new URLSearchParams(location.search).get('stats') || '0', 10);
    return isFinite(n) ? n : 0;
});
// How long the loading screen has shown the splash picture (0 if it never came up).
EM_JS(double, PageSplashSeconds, (), {
    var at = Module.pellowickSplashShownAt;
    return typeof at === 'number' && at >= 0 ? Math.max(0, performance.now() - at) / 1000 : 0;
});
// clang-format on

int main() {
    engine::Application::version = PELLOWICK_VERSION;
    engine::PersistentData::SetFolder(engine::WebPage::kDataFolder);
    engine::StoreLinks::Set(std::make_unique<engine::WebStoreLinks>());

    const bool autoplay = QueryHasAutoplay() != 0;
    engine::WebOptions web;
    web.statsFrames = std::clamp(QueryStatsFrames(), 0, 100000);
    auto player = std::make_shared<app::Autoplay>();
    auto pageLog = std::make_shared<app::PageLog>();
    web.buildWorld = [autoplay, player, pageLog](engine::Runtime& runtime) {
        engine::Application::startPictureSeconds = PageSplashSeconds();
        if (!app::StartGame(runtime, {1, "", PELLOWICK_CONTENT_DIR})) return;
        runtime.AddEndOfFrameHook([pageLog] { pageLog->AfterFrame(); });
        if (autoplay) runtime.AddFrameStartHook([player] { player->BeforeFrame(); });
    };
    web.waitsOnPlayer = [pageLog] { return pageLog->startShown(); };
    web.onVisibility = [](bool visible) { engine::Log::Info("page {0}", visible ? "shown" : "hidden"); };
    if (engine::RunWeb(web)) return 0;
    engine::WebPage::ShowFailure("This browser cannot draw the game: it needs WebGL 2.");
    return 1;
}
