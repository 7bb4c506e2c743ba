#include "engine/content/BuildList.h"

#include <fmt/format.h>

#include <cstdint>

#include "engine/content/ContentFiles.h"

namespace engine::content {

namespace {
constexpr const char* kFile = "build.json";
}

std::optional<std::vector<std::string>> ReadBuildList() {
    FileProblems problems(kFile);
    const std::optional<Json> doc = ReadJsonFile(kFile, problems);
    if (!doc) return std::nullopt;
    if (!doc->is_object()) {
        problems.Add(fmt::format(R"(expected an object with "scenes", got {})", Describe(*doc)));
        return std::nullopt;
    }
    for (const auto& [key, value] : doc->items())
        if (key != "scenes") problems.Add({}, key, "unknown field");
    const auto scenes = doc->find("scenes");
    if (scenes == doc->end() || !scenes->is_array()) {
        problems.Add(
            {}, "scenes",
            scenes == doc->end() ? "missing" : "expected an array of scene paths, got " + Describe(*scenes));
        return std::nullopt;
    }
    std::vector<std::string> list;
    for (size_t i = 0; i < scenes->size(); ++i) {
        const Json& entry = (*scenes)[i];
        const std::string field = fmt::format("scenes[{}]", i);
        if (!entry.is_string()) {
            problems.Add({}, field, "expected a scene path, got " + Describe(entry));
            continue;
        }
        std::string problem;
        std::optional<std::string> path = NormalizePath(entry.get_ref<const std::string&>(), problem);
        if (!path)
            problems.Add({}, field, problem);
        else if (!FileExists(*path))
            problems.Add({}, field, fmt::format("no scene file '{}'", *path));
        else
            list.push_back(std::move(*path));
    }
    if (problems.count() > 0) return std::nullopt;
    return list;
}

const std::vector<std::string>& BuildScenes() {
    static std::vector<std::string> scenes;
    static std::optional<uint64_t> readFor;
    if (readFor != RootVersion()) {
        readFor = RootVersion();
        scenes = ReadBuildList().value_or(std::vector<std::string>{});
    }
    return scenes;
}

}  // namespace engine::content
