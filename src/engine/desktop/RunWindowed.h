#pragma once
// The game in a desktop window: GLFW for the window and the mouse, OpenGL 3.3 for the picture,
// OpenAL for the sound. Everything drawn and played comes from the engine's data; the window adds
// nothing the game can see.
//
// RunWindowed opens the window (and the sound device), makes the Runtime, installs Input, lets
// `buildWorld` make the game, then steps and draws frames until the window closes or Input asks
// to quit (the back key while Input::backButtonLeavesApp is set). The mouse is the primary touch;
// Escape is the back key.
//
// With a screenshot path, frames run on a fixed step of 1 / targetFrameRate (reproducible, no
// pacing); the frame that reaches `screenshotAt` seconds of game time is written as a PNG and
// the run ends.
//
// With a shot source instead, frames run on the same fixed step but are drawn only when the
// source, asked after each step, names a picture to write; the run ends when it says so.
#include <functional>
#include <string>

namespace engine {

class Runtime;

struct WindowOptions {
    int width = 540;  // window size in screen units (portrait phone by default)
    int height = 1170;
    std::string title = "Pellowick";
    bool visible = true;  // false: a hidden window (screenshots, tests)
    bool sound = true;    // false: keep the silent back end

    std::string screenshotPath;  // empty: no screenshot, run until closed
    double screenshotAt = 0.0;   // seconds of game time

    struct Shot {
        std::string path;  // empty: this frame is not drawn
        bool quit = false;
        bool failed = false;  // with quit: the run ends with exit code 1
    };
    std::function<Shot()> nextShot;  // unset: no shot source

    // Makes the game's scenes once the window, Input and the sound are ready. It may install
    // further frame hooks (UIEventSystem, physics) on the runtime.
    std::function<void(Runtime&)> buildWorld;
};

// Exit codes: 0 a clean quit (or a written screenshot), 1 a screenshot that could not be written
// (or a shot source that ended the run as failed),
// kNoWindow when no window could be opened (one error line says why; nothing else ran).
inline constexpr int kNoWindow = 2;
int RunWindowed(const WindowOptions& options);

}  // namespace engine
