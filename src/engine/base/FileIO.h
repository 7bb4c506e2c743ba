#pragma once
// Whole-file reads and crash-safe whole-file writes. Failures log one error line naming the file.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Writes `bytes` to a temporary file of a unique name in the same folder, created exclusively
// (never through a symlink, never shared with another writer), flushes it to the disk, then
// renames it over `path`, so `path` holds either its old contents or all of the new ones, never
// a mix. On failure logs one error line, removes the temporary file and returns false; `path` is
// left as it was. The folder must exist.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// Removes the temporary files WriteFileAtomic left beside `path` when its process was killed
// mid-write: those whose writer is no longer running. Returns how many went.
int RemoveStaleTemporaries(const std::filesystem::path& path);

// Files the game reads are regular files of modest size; anything else (a folder, a pipe, a
// device, a file past the bound) is refused rather than read without end.
inline constexpr std::size_t kMaxReadBytes = std::size_t{256} << 20;

enum class ReadStatus {
    Ok,
    Missing,
    Refused,     // there, but not a regular file, or past the bound
    Unreadable,  // a regular file (or so it seems) that cannot be read: permissions, I/O errors
};

struct FileContents {
    ReadStatus status = ReadStatus::Unreadable;
    std::string bytes;   // with Ok
    std::string reason;  // otherwise: why, for a log line
};

// Reads a regular file of at most `maxBytes`, without logging; a pipe or device is never opened
// for reading, so it cannot block.
FileContents TryReadFile(const std::filesystem::path& path, std::size_t maxBytes = kMaxReadBytes);

// The file's whole contents, or nullopt (with one error line) when it cannot be read,
// a missing file included: check for it first where that is no error.
std::optional<std::string> ReadFile(const std::filesystem::path& path, std::size_t maxBytes = kMaxReadBytes);

}  // namespace engine
