#pragma once
// The game in a browser page: WebGL 2 for the picture (the same renderer as the desktop, on
// OpenGL ES 3.0), emscripten's OpenAL on Web Audio for the sound, touch events and the mouse for
// the primary touch, Escape and the history's back for the back key, the page's visibility for
// the application's focus, the browser's frame clock for the loop. Everything drawn and played comes from the
// engine's data.
//
// RunWeb makes the canvas's context, the renderer and the sound, makes the Runtime, installs
// Input, lets `buildWorld` make the game, then hands the loop to the browser and returns; the
// browser calls one frame per display refresh for the page's life. The game time follows real
// time, but a hidden page or a stall never jumps it more than a third of a second (so software
// WebGL's slow frames, 100 to 250 ms, do not slow the game's fades and waits down).
#include <functional>

namespace engine {

class Runtime;

struct WebOptions {
    std::function<void(Runtime&)> buildWorld;
    // The page came into view (true) or went out of it (false).
    std::function<void(bool)> onVisibility;
    // More than 0: log frame-time statistics every that many frames.
    int statsFrames = 0;
    // Asked after each frame: true once the game waits on the player, from when the renderer
    // may spend frames warming up what it draws later (FrameRenderer::WarmUpScreens).
    std::function<bool()> waitsOnPlayer;
};

// False, after one error line, when the page cannot draw (no WebGL 2, shaders refused).
bool RunWeb(const WebOptions& options);

}  // namespace engine
