// `validate`: every funnel's scene numbers name level scenes of the build (load index 2 up to the
// last), since a level outside falls back to scene 2 at play and the campaign never reaches it.
#include <fmt/format.h>

#include "engine/content/ContentFiles.h"
#include "engine/content/ContentRules.h"
#include "engine/content/SceneManager.h"

namespace game {

namespace {

void CheckFunnels(const engine::content::Json& document, engine::content::FileProblems& problems) {
    const auto objects = document.find("objects");
    if (objects == document.end() || !objects->is_array()) return;
    // Asked only where a funnel is authored, and only of a build that has a list.
    int scenes = -1;
    auto sceneCount = [&] {
        if (scenes < 0)
            scenes = engine::content::FileExists("build.json")
                         ? engine::SceneManager::sceneCountInBuildSettings()
                         : 0;
        return scenes;
    };
    for (const auto& object : *objects) {
        const auto components = object.find("components");
        if (!object.is_object() || components == object.end() || !components->is_array()) continue;
        const std::string id = object.value("id", std::string());
        for (const auto& component : *components) {
            if (!component.is_object() || component.value("type", std::string()) != "LevelManager") continue;
            const auto fields = component.find("fields");
            if (fields == component.end() || !fields->is_object()) continue;
            const auto funnels = fields->find("levelFunnels");
            if (funnels == fields->end() || !funnels->is_array()) continue;
            for (size_t f = 0; f < funnels->size(); ++f) {
                const auto& numbers = (*funnels)[f].is_object()
                                          ? (*funnels)[f].value("sceneNumbers", engine::content::Json())
                                          : engine::content::Json();
                if (!numbers.is_array() || numbers.empty() || sceneCount() == 0) continue;
                for (size_t i = 0; i < numbers.size(); ++i) {
                    if (!numbers[i].is_number_integer()) continue;  // the field reader reports it
                    const long long s = numbers[i].get<long long>();
                    if (s + 1 >= 2 && s + 1 < scenes) continue;
                    problems.Add(id, fmt::format("LevelManager.levelFunnels[{}].sceneNumbers[{}]", f, i),
                                 fmt::format("scene number {} is not a level scene of the build (1 to {})", s,
                                             scenes - 2));
                }
            }
        }
    }
}

const bool kFunnelRule = engine::content::AddContentRule(&CheckFunnels);

}  // namespace

}  // namespace game
