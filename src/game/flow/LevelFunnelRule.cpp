// `validate`: every funnel's scene numbers name level scenes of the build (load index 2 up to the
// last), since a level outside falls back to scene 2 at play and the campaign never reaches it.
#include <fmt/format.h>

#include "engine/content/ContentFiles.h"
#include "engine/content/ContentRules.h"
#include "engine/content/SceneManager.h"
#include "game/flow/LevelManager.h"

namespace game {

namespace {

void FunnelScenes(const engine::content::ContentObjects& objects, engine::content::ContentCheck& check) {
    engine::content::ForEachComponent<LevelManager>(objects, [&](const LevelManager& manager) {
        // Only a build with a list has scene numbers to check against.
        if (!engine::content::FileExists("build.json")) return;
        const int scenes = engine::SceneManager::sceneCountInBuildSettings();
        for (size_t f = 0; f < manager.levelFunnels.size(); ++f) {
            const std::vector<int>& numbers = manager.levelFunnels[f].sceneNumbers;
            for (size_t i = 0; i < numbers.size(); ++i) {
                const long long s = numbers[i];
                if (s + 1 >= 2 && s + 1 < scenes) continue;
                check.Problem(manager, fmt::format("levelFunnels[{}].sceneNumbers[{}]", f, i),
                              fmt::format("scene number {} is not a level scene of the build (1 to {})", s,
                                          scenes - 2));
            }
        }
    });
}

ENGINE_REGISTER_CONTENT_RULE(FunnelScenes);

}  // namespace

}  // namespace game
