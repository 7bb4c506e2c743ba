#include "app/HeadlessRun.h"

#include "app/PlatformSetup.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

namespace app {

int RunHeadless(const HeadlessOptions& options) {
    if (options.dt <= 0 || options.frames < 0) {
        engine::Log::Error("run: --dt must be above 0 and --frames at least 0");
        return 1;
    }
    engine::Runtime runtime;
    engine::Random::InitState(options.seed);
    if (!InstallPlatform(runtime, options.inputFile)) return 1;
    runtime.CreateScene("main", 1);
    engine::Log::Info("headless run: {0} frames at {1} s, seed {2}", options.frames, options.dt, options.seed);
    for (int f = 0; f < options.frames && !engine::Input::quitRequested(); ++f) runtime.Step(options.dt);
    engine::Log::Info("headless run done at {0:.3f} s game time", runtime.time());
    return 0;
}

}  // namespace app
