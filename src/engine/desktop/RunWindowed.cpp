/*
 * Runs the game loop in a window: poll events, step the runtime, draw, present, wait. Three modes
 * share it: play in real time, one screenshot at a given game time, and a shot source asked after
 * each step whether to draw or stop. The order of the locals matters, since they are destroyed in
 * reverse: the runtime goes first, then the earlier sound back end returns, then the renderer and
 * the window go.
 */
#include "engine/desktop/RunWindowed.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/al/OpenAlAudio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "engine/desktop/Window.h"
#include "engine/gl/FrameRenderer.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// Puts the previous sound back end in place when the run ends, after the runtime (whose sources
// stop on destruction) is gone.
struct AudioScope {
    std::unique_ptr<AudioBackend> previous;
    // Stays false when sound is off or no device opened; the destructor then leaves the back end
    // alone.
    bool installed = false;
    ~AudioScope() {
        if (installed) AudioBackend::Set(std::move(previous));
    }
};

}  // namespace

int RunWindowed(const WindowOptions& options) {
    std::unique_ptr<Window> window = Window::Open(options);
    if (!window) return kNoWindow;
    FrameRenderer renderer;
    if (!renderer.valid()) return kNoWindow;

    AudioScope audio;
    if (options.sound)
        if (std::unique_ptr<AudioBackend> al = OpenAlAudio::Open()) {
            audio.previous = AudioBackend::Set(std::move(al));
            audio.installed = true;
        }

    Runtime runtime;
    Input::Install(runtime);
    if (options.buildWorld) options.buildWorld(runtime);

    const bool shots = static_cast<bool>(options.nextShot);
    const bool screenshot = shots || !options.screenshotPath.empty();
    // A screenshot shows the same picture on every machine, however long its frames take.
    renderer.SetAdaptiveQuality(!screenshot);
    Clock::time_point last = Clock::now();
    while (!window->shouldClose() && !Input::quitRequested()) {
        window->PollEvents();
        // Read again each frame, since the game may change it; zero or below counts as 60.
        const int fps = runtime.targetFrameRate > 0 ? runtime.targetFrameRate : 60;
        const double step = 1.0 / fps;
        const Clock::time_point now = Clock::now();
        // Real time, but a stall (a dragged window, a debugger) never jumps the game ahead.
        const double dt =
            screenshot ? step : std::clamp(std::chrono::duration<double>(now - last).count(), 0.0, 0.1);
        last = now;
        // Two clock reads may be equal, so a zero dt is replaced by one full step.
        runtime.Step(dt > 0.0 ? dt : step);
        if (shots) {
            const WindowOptions::Shot shot = options.nextShot();
            if (!shot.path.empty()) {
                renderer.Render(window->framebufferWidth(), window->framebufferHeight(), runtime.time());
                if (!renderer.WritePng(shot.path)) return 1;
            }
            // Tested after the drawing, so a last shot can carry both a path and quit.
            if (shot.quit) return shot.failed ? 1 : 0;
            continue;
        }
        renderer.Render(window->framebufferWidth(), window->framebufferHeight(), runtime.time());
        // The slack absorbs rounding in the summed steps: sixty steps of 1/60 may end just short
        // of 1.0, which would take the picture a frame late.
        if (screenshot && runtime.time() >= options.screenshotAt - 1e-9) {
            if (!renderer.WritePng(options.screenshotPath)) return 1;
            Log::Info("Screenshot {0} written at {1:.3f} s", options.screenshotPath, runtime.time());
            return 0;
        }
        renderer.Present();
        window->SwapBuffers();
        // Waits until one step after the start of this frame, so the time spent working counts
        // towards it; a frame that overran does not wait.
        if (!screenshot)
            std::this_thread::sleep_until(
                now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(step)));
    }
    return 0;
}

}  // namespace engine
