#pragma once
// Content paths and reading content files.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/FileProblems.h"
#include "engine/content/JsonValues.h"

namespace engine::content {

// Changes whenever the content folder is set, so caches of files can tell they are stale.
uint64_t RootVersion();

// The content-relative path in normal form ("scenes/a.json"), or a problem text in `problem`.
std::optional<std::string> NormalizePath(std::string_view path, std::string& problem);

bool FileExists(const std::string& normalized);

// Reads and parses a content file; nullopt after logging the problem under the file's name.
std::optional<Json> ReadJsonFile(const std::string& normalized, FileProblems& problems);

// A file read and parsed away from the main thread: the document, or the problem to log.
struct ParsedFile {
    std::optional<Json> doc;
    std::string problem;
};
// Reads and parses the file at an absolute path; logs nothing and touches no shared state, so it
// may run on another thread.
ParsedFile ReadAndParse(const std::filesystem::path& path);
// The absolute path of a content file, or empty after logging why it cannot be read (no content
// folder, no such file).
std::filesystem::path ContentFilePath(const std::string& normalized, FileProblems& problems);

}  // namespace engine::content
