#include "engine/content/ImagePath.h"

#include <filesystem>

#include "engine/content/Content.h"
#include "engine/content/ContentFiles.h"

namespace engine::content {

namespace {

bool Exists(const std::string& candidate) {
    std::string problem;
    const auto path = NormalizePath(candidate, problem);
    return path && FileExists(*path);
}

}  // namespace

std::string ResolveImagePath(std::string_view name) {
    if (name.empty() || Content::Root().empty()) return {};
    const std::string base(name);
    const bool hasExtension = std::filesystem::path(base).has_extension();
    for (const std::string folder : {"", "sprites/"}) {
        if (!folder.empty() && base.starts_with(folder)) continue;
        if (hasExtension) {
            if (Exists(folder + base)) return folder + base;
            continue;
        }
        for (const char* ext : {".png", ".jpg", ".jpeg"})
            if (Exists(folder + base + ext)) return folder + base + ext;
    }
    return {};
}

}  // namespace engine::content
