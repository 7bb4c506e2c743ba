#include "app/GameStart.h"

#include "app/ContentFolder.h"
#include "app/PlatformSetup.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/content/Content.h"
#include "engine/content/ContentFiles.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/gl/ProceduralPoses.h"
#include "engine/model/ModelLibrary.h"
#include "engine/render/HeightSweep.h"
#include "engine/render/XraySettings.h"
#include "game/common/Constants.h"

namespace app {

namespace {
constexpr int kSplashScene = 0;
}  // namespace

void HandOverRenderConventions() {
    using game::Constants;
    engine::XraySettings& x = engine::XraySettings::current();
    x.hiddenLayers = 1u << Constants::layerHide;
    x.insideLayers = 1u << Constants::layerInside;
    x.screenLayers = (1u << Constants::layerShow) | (1u << Constants::layerInside);
    x.screenAmountProperty = std::string(Constants::screenOnFloatID);
    // The map tiles' liberation sweep.
    engine::HeightSweep& sweep = engine::HeightSweep::current();
    sweep.lowProperty = std::string(Constants::lowHeightID);
    sweep.topProperty = std::string(Constants::topHeightID);
    sweep.progressProperty = std::string(Constants::progressID);
}

bool StartGame(engine::Runtime& runtime, const GameStartOptions& options) {
    engine::Random::InitState(options.seed);
    HandOverRenderConventions();
    if (!InstallPlatform(runtime, options.inputFile)) return false;
    const std::string content = options.contentDir.empty() ? DefaultContentFolder() : options.contentDir;
    if (content.empty()) {
        engine::Log::Error("run: no content folder beside the program; name one with --content");
        return false;
    }
    engine::Content::SetRoot(content);
    engine::ModelLibrary::Install();
    // People's poses; a content folder without them (a test's) shows everyone standing still.
    engine::PoseTable::current() = {};
    if (engine::content::FileExists("poses.json")) engine::PoseTable::current().Load("poses.json");
    if (engine::SceneManager::sceneCountInBuildSettings() == 0) {
        engine::Log::Error("run: the build list names no scenes");
        return false;
    }
    // The splash loads the main scene, whose level manager loads the level of the saved progress.
    return engine::SceneManager::LoadScene(kSplashScene) != nullptr;
}

}  // namespace app
