#pragma once
// Whole-file reads and crash-safe whole-file writes. Failures log one error line naming the file.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Writes `bytes` to "<path>.tmp" in the same folder, flushes it to the disk, then renames it over
// `path`, so `path` holds either its old contents or all of the new ones, never a mix. On failure
// logs one error line, removes the temporary file and returns false; `path` is left as it was.
// The folder must exist.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// The file's whole contents, or nullopt (with one error line) when it cannot be read,
// a missing file included: check for it first where that is no error.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

}  // namespace engine
