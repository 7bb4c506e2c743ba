#include "engine/web/WebSound.h"

#include <emscripten.h>

// Emscripten's OpenAL keeps its Web Audio contexts in AL.contexts.
// clang-format off
EM_JS(void, SetAudioRunning, (int running), {
    if (typeof AL === 'undefined' || !AL.contexts) return;
    for (var id in AL.contexts) {
        var ctx = AL.contexts[id] && AL.contexts[id].audioCtx;
        if (!ctx) continue;
        if (running && ctx.state === 'suspended') ctx.resume();
        if (!running && ctx.state === 'running') ctx.suspend();
    }
});
// clang-format on

namespace engine {

namespace {
bool started = false;  // a gesture has let the sound start
}  // namespace

void WebSound::Start() {
    started = true;
    SetAudioRunning(1);
}

void WebSound::SetPageVisible(bool visible) {
    if (!visible) {
        SetAudioRunning(0);
    } else if (started) {
        SetAudioRunning(1);
    }
}

}  // namespace engine
