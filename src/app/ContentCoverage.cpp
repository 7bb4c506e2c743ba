/*
 * Tallies, for each component type, how many JSON files under a content folder name it in at least
 * one object. The registry's names seed the tally, the walk over the files adds to it, and the
 * command prints it in name order, gathering the types still at zero for its closing line. A file
 * without an "objects" array is logged and passed over, so the rest still count.
 */
#include "app/ContentCoverage.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <vector>

#include "engine/base/FileIO.h"
#include "engine/base/JsonText.h"
#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// Scenes and templates; level sources, materials and input timelines hold no components.
bool HoldsObjects(const fs::path& rel) {
    // Only the top folder decides: "scenes/a/b.json" gives "scenes" and counts, while
    // "levels/scenes/b.json" gives "levels" and does not.
    const std::string first = rel.begin()->string();
    return first == "scenes" || first == "templates";
}

}  // namespace

std::map<std::string, int> CountComponentUse(const fs::path& contentDir) {
    std::map<std::string, int> uses;
    // Seeding with 0 is what lets a type that no file names appear in the result at all.
    for (const std::string& name : engine::ComponentRegistry::Names()) uses[name] = 0;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(contentDir, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        if (!HoldsObjects(fs::relative(it->path(), contentDir, ec))) continue;
        std::string problem;
        const std::optional<std::string> text = engine::ReadFile(it->path());
        const std::optional<nlohmann::json> parsed = text ? engine::ParseJson(*text, problem) : std::nullopt;
        if (!parsed || !parsed->is_object() || !parsed->contains("objects") ||
            !(*parsed)["objects"].is_array()) {
            // The reason is left off when the file could not be read, since only parsing is handed
            // `problem`.
            engine::Log::Error("{0}: not a scene or template file{1}", it->path().string(),
                               problem.empty() ? "" : ": " + problem);
            continue;
        }
        const nlohmann::json& file = *parsed;
        // A set, so a type placed on five objects of one file adds 1 to its count, not 5.
        std::set<std::string> types;
        for (const nlohmann::json& object : file["objects"]) {
            if (!object.is_object() || !object.contains("components") || !object["components"].is_array())
                continue;
            for (const nlohmann::json& component : object["components"])
                if (component.is_object() && component.contains("type") && component["type"].is_string())
                    types.insert(component["type"].get<std::string>());
        }
        for (const std::string& type : types) ++uses[type];
    }
    return uses;
}

int ContentCoverageCommand(const fs::path& contentDir, std::ostream& out) {
    if (!fs::is_directory(contentDir)) {
        engine::Log::Error("validate --coverage: {0} is not a content folder", contentDir.string());
        return 1;
    }
    const std::map<std::string, int> uses = CountComponentUse(contentDir);
    std::vector<std::string> unused;
    for (const auto& [type, files] : uses) {
        out << fmt::format("{0} {1}\n", type, files);
        if (files == 0) unused.push_back(type);
    }
    // With 40 types in the tally and 3 at zero, this reads "37 of 40".
    out << fmt::format("{0} of {1} component types are used; unused: {2}\n", uses.size() - unused.size(),
                       uses.size(), fmt::join(unused, ", "));
    return 0;
}

}  // namespace app
