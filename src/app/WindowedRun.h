#pragma once
// `pellowick play`: the game in a window, the mouse as the touch.
#include <string>

#include "app/GameStart.h"

namespace app {

struct WindowedOptions {
    GameStartOptions start;
    std::string screenshotPath;  // with screenshotAt: write a PNG at that game time and quit
    double screenshotAt = 0.0;
    bool autoplay = false;      // the autoplay player makes the touches, as in a headless run
    std::string shotsFolder;    // with autoplay: a PNG there at each moment of the first level, then quit
    bool zapAHuman = false;     // with autoplay: the player zaps a human once, to lose the level
    int width = 0, height = 0;  // the window's size; 0: the back end's portrait phone
};

// The windowed back end's exit code; engine::kNoWindow when no window could be opened.
int RunWindowedGame(const WindowedOptions& options);

}  // namespace app
