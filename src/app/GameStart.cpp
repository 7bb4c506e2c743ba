#include "app/GameStart.h"

#include "app/PlatformSetup.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/content/Content.h"
#include "engine/content/SceneManager.h"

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

bool StartGame(engine::Runtime& runtime, const GameStartOptions& options) {
    engine::Random::InitState(options.seed);
    if (!InstallPlatform(runtime, options.inputFile)) return false;
    engine::Content::SetRoot(options.contentDir);
    return LoadStartScenes(options.level);
}

}  // namespace app
