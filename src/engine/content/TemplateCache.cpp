#include "engine/content/TemplateCache.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/content/ContentFiles.h"
#include "engine/content/SceneBuild.h"
#include "engine/content/ScenePlan.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine::content {

namespace {
struct Cache {
    std::map<std::string, Ref<GameObject>, std::less<>> roots;
    std::vector<std::string> loading;  // templates being read, outermost first
};
Cache& cache() {
    static Cache c;
    return c;
}
}  // namespace

GameObject* LoadTemplateRoot(const std::string& path, std::string& problem) {
    Cache& c = cache();
    if (const auto it = c.roots.find(path); it != c.roots.end())
        if (GameObject* root = it->second.Get()) return root;
    if (const auto at = std::find(c.loading.begin(), c.loading.end(), path); at != c.loading.end()) {
        std::string chain;
        for (auto i = at; i != c.loading.end(); ++i) chain += *i + " > ";
        problem = fmt::format("template '{}' leads back to itself: {}{}", path, chain, path);
        return nullptr;
    }
    if (!FileExists(path)) {
        problem = fmt::format("template '{}' does not exist", path);
        return nullptr;
    }
    c.loading.push_back(path);
    FileProblems problems(path);
    std::optional<ScenePlan> plan;
    if (std::optional<Json> doc = ReadJsonFile(path, problems))
        plan = PlanDocument(*doc, {.file = path, .isTemplate = true, .copy = false});
    c.loading.pop_back();
    if (!plan) {
        problem = fmt::format("template '{}' did not load", path);
        return nullptr;
    }
    SceneBuild build(std::move(*plan), Runtime::Current().CreateScene(path, -1, true));
    build.Step(SIZE_MAX);
    build.Release();
    GameObject* root = build.object(0);
    c.roots[path] = root;
    return root;
}

std::optional<std::string> TemplatePathOf(const GameObject& object) {
    for (const auto& [path, root] : cache().roots)
        if (root.Get() == &object) return path;
    return std::nullopt;
}

void ForgetTemplates() {
    cache().roots.clear();
}

}  // namespace engine::content
