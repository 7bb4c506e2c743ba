#pragma once
// Appends records to a JSON Lines file: one JSON object a line.
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace engine {

// Past this size a file is rotated: it becomes "<file>.1" (replacing the one before) and a new
// file is begun, so the records of long play take at most twice this on the disk.
inline constexpr std::uintmax_t kJsonLinesRotateBytes = std::uintmax_t{1} << 20;

// Appends `record` as one line; text that is not UTF-8 is written with replacement characters.
// A failure is logged and returns false.
bool AppendJsonLine(const std::filesystem::path& file, const nlohmann::ordered_json& record,
                    std::uintmax_t rotateBytes = kJsonLinesRotateBytes);

}  // namespace engine
