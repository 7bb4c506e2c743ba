/*
 * Links the game and the web page around it. Calls to the page go through small JavaScript hooks,
 * and a hook the page does not define is skipped. The browser's visibility event comes back
 * through a static callback into Visibility, which keeps the last known state, flushes the data
 * folder on leaving and then tells the game.
 */
#include "engine/web/WebPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

// The hooks of the page (index.html) and of PersistentStorage.js, each optional.
// clang-format off
EM_JS(void, CallShowGame, (), {
    if (Module.pellowickShowGame) Module.pellowickShowGame();
});
EM_JS(void, CallShowFailure, (const char* text), {
    if (Module.pellowickShowFailure) Module.pellowickShowFailure(UTF8ToString(text));
});
EM_JS(void, CallFlushData, (), {
    if (Module.pellowickFlushData) Module.pellowickFlushData();
});
// clang-format on

namespace engine {

namespace {

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    static_cast<WebPage*>(self)->Visibility(!e->hidden);
    return EM_FALSE;
}

}  // namespace

// Reads the current state first, without calling onVisibility, because the event reports only
// later changes.
WebPage::WebPage(std::function<void(bool)> onVisibility) : onVisibility_(std::move(onVisibility)) {
    EmscriptenVisibilityChangeEvent state;
    if (emscripten_get_visibility_status(&state) == EMSCRIPTEN_RESULT_SUCCESS) visible_ = !state.hidden;
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
}

WebPage::~WebPage() {
    // The browser holds this object's pointer as user data, so the callback must go before the
    // object does.
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
}

void WebPage::Visibility(bool visible) {
    // A repeated report of the same state stops here, so the game hears only real changes.
    if (visible == visible_) return;
    visible_ = visible;
    if (!visible) FlushData();
    if (onVisibility_) onVisibility_(visible);
}

void WebPage::ShowGame() {
    CallShowGame();
}

void WebPage::ShowFailure(const char* text) {
    CallShowFailure(text);
}

void WebPage::FlushData() {
    CallFlushData();
}

}  // namespace engine
