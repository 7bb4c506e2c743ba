#include "engine/web/RunWeb.h"

#include <emscripten.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "engine/al/OpenAlAudio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "engine/gl/FrameRenderer.h"
#include "engine/input/Input.h"
#include "engine/web/FrameTimes.h"
#include "engine/web/WebCanvas.h"
#include "engine/web/WebInput.h"
#include "engine/web/WebPage.h"
#include "engine/web/WebSound.h"

namespace engine {

namespace {

// The longest step of game time a frame takes. Software WebGL draws a level at 5 to 20 frames a
// second; a tenth of a second a frame would play its fades and waits in slow motion.
constexpr double kMaxStepSeconds = 1.0 / 3.0;

// Everything the loop needs; it lives as long as the page.
struct WebRun {
    std::unique_ptr<WebCanvas> canvas;
    std::unique_ptr<FrameRenderer> renderer;
    std::unique_ptr<WebInput> input;
    std::unique_ptr<WebPage> page;
    std::unique_ptr<Runtime> runtime;
    std::optional<FrameTimes> times;
    std::function<bool()> waitsOnPlayer;
    double lastMs = 0;
    bool shown = false;
};

void Frame(void* arg) {
    WebRun& run = *static_cast<WebRun*>(arg);
    const double startMs = emscripten_get_now();
    const double intervalMs = run.lastMs > 0 ? startMs - run.lastMs : 0.0;
    run.lastMs = startMs;
    const int fps = run.runtime->targetFrameRate > 0 ? run.runtime->targetFrameRate : 60;
    const double dt = intervalMs > 0 ? std::clamp(intervalMs / 1000.0, 0.0, kMaxStepSeconds) : 1.0 / fps;

    run.canvas->Fit();
    run.runtime->Step(dt);
    run.renderer->Render(run.canvas->width(), run.canvas->height(), run.runtime->time());
    run.renderer->Present();
    run.input->AfterFrame();
    if (run.waitsOnPlayer && run.waitsOnPlayer()) {
        run.renderer->WarmUpScreens();
        run.waitsOnPlayer = nullptr;
    }
    if (!run.shown) {
        run.shown = true;
        WebPage::ShowGame();
    }
    if (run.times && run.times->Add(emscripten_get_now() - startMs, intervalMs))
        Log::Info("frame {0}: {1}", run.runtime->frameCount(), run.times->Summary());
}

}  // namespace

bool RunWeb(const WebOptions& options) {
    auto run = std::make_unique<WebRun>();
    run->canvas = WebCanvas::Open();
    if (!run->canvas) return false;
    // Software GL spends about half a frame on multisampling, which the frame budget would give up
    // after its first second and a half anyway; it is given up from the first frame instead, so
    // the start-up's fades and panels are not drawn at the slower rate.
    const int samples = run->canvas->software() ? 0 : 4;
    if (samples == 0) Log::Info("Software WebGL: drawing without multisampling");
    run->renderer = std::make_unique<FrameRenderer>(std::filesystem::path{}, samples);
    if (!run->renderer->valid()) return false;

    // The sound waits, suspended, for the first gesture.
    if (std::unique_ptr<AudioBackend> al = OpenAlAudio::Open()) AudioBackend::Set(std::move(al));
    run->input = std::make_unique<WebInput>(*run->canvas, [] { WebSound::Start(); });
    // The page in view is the app in front: the game hears it as the application's focus.
    run->page = std::make_unique<WebPage>([onVisibility = options.onVisibility](bool visible) {
        WebSound::SetPageVisible(visible);
        Input::InjectFocus(visible);
        if (onVisibility) onVisibility(visible);
    });
    if (options.statsFrames > 0) run->times.emplace(static_cast<size_t>(options.statsFrames));
    run->waitsOnPlayer = options.waitsOnPlayer;

    run->runtime = std::make_unique<Runtime>();
    Input::Install(*run->runtime);
    if (options.buildWorld) options.buildWorld(*run->runtime);

    // The browser's frame clock drives the loop; main returns and the page keeps the run.
    emscripten_set_main_loop_arg(Frame, run.release(), 0, EM_FALSE);
    return true;
}

}  // namespace engine
