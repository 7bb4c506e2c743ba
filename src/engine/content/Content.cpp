#include "engine/content/Content.h"

#include <cstdint>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/content/ContentFiles.h"
#include "engine/content/SceneBuild.h"
#include "engine/content/ScenePlan.h"
#include "engine/content/TemplateCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

Scene* Content::LoadScene(std::string_view file, int buildIndex) {
    std::string problem;
    const std::optional<std::string> path = content::NormalizePath(file, problem);
    if (!path) {
        Log::Error("LoadScene: {}", problem);
        return nullptr;
    }
    content::FileProblems problems(*path);
    const std::optional<content::Json> doc = content::ReadJsonFile(*path, problems);
    if (!doc) return nullptr;
    std::optional<content::ScenePlan> plan = content::PlanDocument(*doc, {.file = *path});
    if (!plan) return nullptr;
    Scene* scene = Runtime::Current().CreateScene(std::filesystem::path(*path).stem().string(), buildIndex);
    content::SceneBuild build(std::move(*plan), scene);
    build.Step(SIZE_MAX);
    build.Release();
    scene->SetLoaded(true);
    return scene;
}

GameObject* Content::LoadTemplate(std::string_view file) {
    std::string problem;
    const std::optional<std::string> path = content::NormalizePath(file, problem);
    GameObject* root = path ? content::LoadTemplateRoot(*path, problem) : nullptr;
    if (!root) Log::Error("LoadTemplate: {}", problem);
    return root;
}

}  // namespace engine
