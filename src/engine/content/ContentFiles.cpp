#include "engine/content/ContentFiles.h"

#include <fmt/format.h>

#include <filesystem>

#include "engine/base/FileIO.h"
#include "engine/base/JsonText.h"
#include "engine/content/Content.h"
#include "engine/content/MaterialFile.h"
#include "engine/content/TemplateCache.h"

namespace engine {

namespace {
std::filesystem::path g_root;
uint64_t g_rootVersion = 0;
}  // namespace

void Content::SetRoot(const std::filesystem::path& folder) {
    g_root = folder.empty() ? folder : std::filesystem::absolute(folder).lexically_normal();
    ++g_rootVersion;
    content::ForgetTemplates();
    content::InstallMaterialFiles();
}

const std::filesystem::path& Content::Root() {
    return g_root;
}

}  // namespace engine

namespace engine::content {

uint64_t RootVersion() {
    return g_rootVersion;
}

std::optional<std::string> NormalizePath(std::string_view path, std::string& problem) {
    const std::filesystem::path p(path);
    if (path.empty()) {
        problem = "empty path";
        return std::nullopt;
    }
    if (p.is_absolute()) {
        problem =
            fmt::format("path '{}' is absolute; content paths are relative to the content folder", path);
        return std::nullopt;
    }
    const std::filesystem::path normal = p.lexically_normal();
    if (normal.empty() || normal == "." || *normal.begin() == "..") {
        problem = fmt::format("path '{}' leads out of the content folder", path);
        return std::nullopt;
    }
    return normal.generic_string();
}

bool FileExists(const std::string& normalized) {
    std::error_code ec;
    return std::filesystem::is_regular_file(g_root / normalized, ec);
}

std::filesystem::path ContentFilePath(const std::string& normalized, FileProblems& problems) {
    if (g_root.empty()) {
        problems.Add("the content folder is not set");
        return {};
    }
    if (!FileExists(normalized)) {
        problems.Add("no such file in the content folder");
        return {};
    }
    return g_root / normalized;
}

ParsedFile ReadAndParse(const std::filesystem::path& path) {
    std::optional<std::string> text = ReadFile(path);
    if (!text) return {std::nullopt, "the file cannot be read"};
    std::string problem;
    std::optional<Json> doc = ParseOrderedJson(*text, problem);
    return {std::move(doc), std::move(problem)};
}

std::optional<Json> ReadJsonFile(const std::string& normalized, FileProblems& problems) {
    const std::filesystem::path path = ContentFilePath(normalized, problems);
    if (path.empty()) return std::nullopt;
    ParsedFile parsed = ReadAndParse(path);
    if (!parsed.doc) problems.Add(parsed.problem);
    return std::move(parsed.doc);
}

}  // namespace engine::content
