#include "app/HeadlessRun.h"

#include "app/PlatformSetup.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/content/Content.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

namespace app {

namespace {
constexpr int kSplashScene = 0;
constexpr int kMainScene = 1;

bool LoadStartScenes(int level) {
    const int count = engine::SceneManager::sceneCountInBuildSettings();
    if (count == 0) {
        engine::Log::Error("run: the build list names no scenes");
        return false;
    }
    if (level == 0) return engine::SceneManager::LoadScene(kSplashScene) != nullptr;
    if (level <= kMainScene || level >= count) {
        engine::Log::Error("run: --level {0} is not a level scene (2 to {1})", level, count - 1);
        return false;
    }
    if (!engine::SceneManager::LoadScene(kMainScene)) return false;
    engine::SceneManager::LoadSceneAsync(level, engine::LoadSceneMode::Additive);
    return true;
}
}  // namespace

int RunHeadless(const HeadlessOptions& options) {
    if (options.dt <= 0 || options.frames < 0) {
        engine::Log::Error("run: --dt must be above 0 and --frames at least 0");
        return 1;
    }
    engine::Runtime runtime;
    engine::Random::InitState(options.seed);
    if (!InstallPlatform(runtime, options.inputFile)) return 1;
    engine::Content::SetRoot(options.contentDir);
    if (!LoadStartScenes(options.level)) return 1;
    engine::Log::Info("headless run: {0} frames at {1} s, seed {2}", options.frames, options.dt, options.seed);
    for (int f = 0; f < options.frames && !engine::Input::quitRequested(); ++f) runtime.Step(options.dt);
    engine::Log::Info("headless run done at {0:.3f} s game time", runtime.time());
    return 0;
}

}  // namespace app
