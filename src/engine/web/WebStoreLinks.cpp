#include "engine/web/WebStoreLinks.h"

#include <emscripten.h>

#include "engine/base/Log.h"
#include "engine/services/DesktopStoreLinks.h"

// A tap lets a page open a tab for a few seconds after it; the store link follows a tap.
// clang-format off
EM_JS(int, OpenTab, (const char* url), {
    var tab = window.open(UTF8ToString(url), '_blank', 'noopener');
    return tab === null ? 0 : 1;
});
// clang-format on

namespace engine {

void WebStoreLinks::Open(const std::string& link, std::string_view identifier) {
    const std::string url = std::string(DesktopStoreLinks::webPagePrefix) + std::string(identifier);
    Log::Info("store link {0}: opening {1}", link, url);
    OpenTab(url.c_str());
}

}  // namespace engine
