#include "engine/content/AssetChecks.h"

#include <fmt/format.h>

#include <map>

#include "engine/content/ContentFiles.h"
#include "engine/content/FileProblems.h"

namespace engine::content {

namespace {

std::map<std::string, AssetCheck, std::less<>>& Checks() {
    static std::map<std::string, AssetCheck, std::less<>> checks;
    return checks;
}

constexpr std::string_view kSoundPrefixes[] = {"sfx/", "music/", "voice/", "ambience/"};
constexpr std::string_view kAssetFolders[] = {"models/",  "materials/", "textures/",
                                              "sprites/", "sounds/",    "fonts/"};

std::string MustExist(const std::string& file, std::string_view what, std::string_view name) {
    std::string bad;
    if (!NormalizePath(file, bad)) return bad;
    if (!FileExists(file)) return fmt::format("no {} \"{}\" ({} does not exist)", what, name, file);
    return {};
}

std::string MaterialProblem(std::string_view name) {
    std::string problem = MustExist(fmt::format("{}.json", name), "material", name);
    if (!problem.empty()) return problem;
    FileProblems inner(fmt::format("{}.json", name));
    std::optional<Json> doc = ReadJsonFile(inner.file(), inner);
    if (!doc) return fmt::format("material \"{}\" cannot be read", name);
    // Texture names inside the file must exist too.
    if (doc->contains("textures") && (*doc)["textures"].is_array())
        for (const Json& t : (*doc)["textures"])
            if (t.is_object() && t.contains("value") && t["value"].is_string()) {
                const std::string texture = t["value"].get<std::string>();
                if (!texture.empty())
                    if (std::string p = MustExist(texture, "image", texture); !p.empty())
                        return fmt::format("material \"{}\": {}", name, p);
            }
    return {};
}

void Walk(const Json& j, const std::string& object, const std::string& field, std::string_view key,
          FileProblems& problems) {
    if (j.is_string()) {
        if (std::string p = AssetProblem(key, j.get_ref<const std::string&>()); !p.empty())
            problems.Add(object, field, p);
    } else if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i)
            Walk(j[i], object, fmt::format("{}[{}]", field, i), key, problems);
    } else if (j.is_object()) {
        for (const auto& [k, v] : j.items()) {
            // A record {"name": ...} is the field's own value (materials, clips).
            if (k == "name")
                Walk(v, object, field, key, problems);
            else
                Walk(v, object, field.empty() ? k : field + "." + k, k, problems);
        }
    }
}

}  // namespace

void RegisterAssetCheck(std::string prefix, AssetCheck check) {
    Checks()[std::move(prefix)] = std::move(check);
}

std::string AssetProblem(std::string_view key, std::string_view value) {
    if (value.empty()) return {};
    if (key == "sprite" || key == "unlockedImage" || key == "lockedImage")
        return MustExist(fmt::format("sprites/{}.png", value), "sprite", value);
    if (value.starts_with("materials/")) return MaterialProblem(value);
    if ((value.starts_with("textures/") || value.starts_with("sprites/")) && value.ends_with(".png"))
        return MustExist(std::string(value), "image", value);
    for (std::string_view prefix : kSoundPrefixes)
        if (value.starts_with(prefix)) return MustExist(fmt::format("sounds/{}.wav", value), "sound", value);
    for (const auto& [prefix, check] : Checks())
        if (value.starts_with(prefix)) return check(value);
    return {};
}

void CheckAssetNames(const Json& doc, FileProblems& problems) {
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) return;
    for (const Json& object : doc["objects"]) {
        if (!object.is_object() || !object.contains("components")) continue;
        const std::string id =
            object.contains("id") && object["id"].is_string() ? object["id"].get<std::string>() : "";
        for (const Json& component : object["components"]) {
            if (!component.is_object() || !component.contains("fields")) continue;
            const std::string type = component.contains("type") && component["type"].is_string()
                                         ? component["type"].get<std::string>()
                                         : "";
            for (const auto& [k, v] : component["fields"].items()) Walk(v, id, type + "." + k, k, problems);
        }
    }
}

bool IsAssetFile(std::string_view path) {
    for (std::string_view folder : kAssetFolders)
        if (path.starts_with(folder)) return true;
    for (const auto& [prefix, check] : Checks())
        if (path.starts_with(prefix)) return true;
    return false;
}

void CheckAssetFile(const std::string& path, FileProblems& problems) {
    if (!path.ends_with(".json")) return;
    const std::string name = path.substr(0, path.size() - 5);
    std::string problem;
    if (path.starts_with("materials/")) problem = MaterialProblem(name);
    for (const auto& [prefix, check] : Checks())
        if (name.starts_with(prefix)) problem = check(name);
    if (!problem.empty()) problems.Add(problem);
}

}  // namespace engine::content
