/*
 * Resolves mesh names that start with the prefix: Split takes the name apart, FileOf supplies the
 * parsed file, and Bake builds the mesh from it. Parsed files and refused names sit in one cache
 * shared by Bake and Problem, so several seeds or joints of a model read its JSON once. Baked
 * meshes are not kept here. Problem makes the same checks as Bake but returns the reason as text.
 */
#include "engine/model/ModelLibrary.h"

#include <fmt/format.h>

#include <charconv>
#include <map>
#include <set>

#include "engine/base/Log.h"
#include "engine/content/AssetChecks.h"
#include "engine/content/ContentFiles.h"
#include "engine/model/ModelBaker.h"
#include "engine/model/ModelFile.h"

namespace engine {

namespace {

struct Cache {
    uint64_t rootVersion = 0;
    std::map<std::string, std::shared_ptr<const ModelFile>, std::less<>> files;
    // Holds bare file names from FileOf as well as full mesh names from Bake.
    std::set<std::string, std::less<>> refused;  // logged once
};

Cache& TheCache() {
    static Cache cache;
    // A changed root version drops everything, refusals included, so a file that failed before is
    // read again and may log again.
    if (cache.rootVersion != content::RootVersion()) {
        cache = {};
        cache.rootVersion = content::RootVersion();
    }
    return cache;
}

// The views point into the string given to Split, so a Name must not outlive it.
struct Name {
    std::string_view file;   // after "models/", before '@' and '#'
    std::string_view joint;  // after '@': one joint's parts
    uint32_t seed = 0;
    bool ok = false;
};

// "models/guard@ArmR#7" gives file "guard", joint "ArmR" and seed 7. Each early return leaves `ok`
// false, and without a "#" the seed stays 0.
Name Split(std::string_view name) {
    Name out;
    if (!name.starts_with(ModelLibrary::kPrefix)) return out;
    name.remove_prefix(ModelLibrary::kPrefix.size());
    const size_t hash = name.find('#');
    out.file = name.substr(0, hash);
    if (const size_t at = out.file.find('@'); at != std::string_view::npos) {
        out.joint = out.file.substr(at + 1);
        out.file = out.file.substr(0, at);
        if (out.joint.empty()) return out;
    }
    if (hash != std::string_view::npos) {
        const std::string_view digits = name.substr(hash + 1);
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out.seed);
        // The number must fit the seed and use up all the text, so "#", "#7x" and "#-1" are
        // refused.
        if (ec != std::errc() || end != digits.data() + digits.size()) return out;
    }
    out.ok = !out.file.empty();
    return out;
}

std::shared_ptr<const ModelFile> FileOf(std::string_view file) {
    Cache& cache = TheCache();
    if (auto it = cache.files.find(file); it != cache.files.end()) return it->second;
    if (cache.refused.contains(file)) return nullptr;
    std::optional<ModelFile> read = ModelFile::Read(file);
    // A failure is remembered too; otherwise each request would read the file and log its problems
    // again.
    if (!read) {
        cache.refused.emplace(file);
        return nullptr;
    }
    auto shared = std::make_shared<const ModelFile>(std::move(*read));
    cache.files.emplace(std::string(file), shared);
    return shared;
}

}  // namespace

void ModelLibrary::Install() {
    Mesh::SetResolver([](std::string_view name) -> std::shared_ptr<const Mesh> {
        // Null for any other name, so the resolver answers only for models.
        return name.starts_with(kPrefix) ? Bake(name) : nullptr;
    });
    content::RegisterAssetCheck(std::string(kPrefix), &Problem);
}

std::shared_ptr<const Mesh> ModelLibrary::Bake(std::string_view name) {
    const Name split = Split(name);
    if (!split.ok) {
        // Asked again every frame a renderer names it: look before making a string.
        Cache& cache = TheCache();
        if (!cache.refused.contains(name) && cache.refused.emplace(name).second)
            Log::Error(
                "Model name '{0}' is not \"models/<name>\", \"models/<name>#<seed>\" or "
                "\"models/<name>@<joint>#<seed>\"",
                name);
        return nullptr;
    }
    std::shared_ptr<const ModelFile> file = FileOf(split.file);
    if (!file) return nullptr;
    if (!split.joint.empty() && !file->HasJoint(split.joint)) {
        Cache& cache = TheCache();
        if (!cache.refused.contains(name) && cache.refused.emplace(name).second)
            Log::Error("Model '{0}' has no part of joint '{1}'", name, split.joint);
        return nullptr;
    }
    Mesh full = BakeModel(*file, split.seed, split.joint, ModelDetail::Full);
    // Same seed and joint, so the two bakes show the same choices. The coarse one is kept below
    // three quarters of the full index count: against 900, 672 passes (2688 < 2700) and 675 does
    // not.
    Mesh low = BakeModel(*file, split.seed, split.joint, ModelDetail::Low);
    // Only worth a second buffer when it saves a good share of the triangles.
    if (low.indices.size() * 4 < full.indices.size() * 3)
        full.lowDetail = std::make_shared<const Mesh>(std::move(low));
    return std::make_shared<const Mesh>(std::move(full));
}

std::string ModelLibrary::Problem(std::string_view name) {
    const Name split = Split(name);
    if (!split.ok)
        return fmt::format(
            "model name \"{}\" is not \"models/<name>\", \"models/<name>#<seed>\" or "
            "\"models/<name>@<joint>#<seed>\"",
            name);
    const std::string file = fmt::format("models/{}.json", split.file);
    if (!ModelFile::NameIsPlain(split.file))
        return fmt::format("model name \"{}\" leads out of models/", name);
    // Tested before FileOf, so a missing file gets its own message and is not entered among the
    // refused.
    if (!content::FileExists(file)) return fmt::format("no model \"{}\" ({} does not exist)", name, file);
    const std::shared_ptr<const ModelFile> model = FileOf(split.file);
    if (!model) return fmt::format("model \"{}\" cannot be read ({} has problems)", name, file);
    if (!split.joint.empty() && !model->HasJoint(split.joint))
        return fmt::format("model \"{}\": {} has no part of joint \"{}\"", name, file, split.joint);
    return {};
}

}  // namespace engine
