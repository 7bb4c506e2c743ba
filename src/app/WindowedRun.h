#pragma once
// `pellowick play`: the game in a window, the mouse as the touch.
#include <string>

#include "app/GameStart.h"

namespace app {

struct WindowedOptions {
    GameStartOptions start;
    std::string screenshotPath;  // with screenshotAt: write a PNG at that game time and quit
    double screenshotAt = 0.0;
    bool autoplay = false;  // the autoplay player makes the touches, as in a headless run
};

// The windowed back end's exit code; engine::kNoWindow when no window could be opened.
int RunWindowedGame(const WindowedOptions& options);

}  // namespace app
