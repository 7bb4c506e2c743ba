#pragma once
// Appends records to a JSON Lines file: one JSON object a line.
#include <filesystem>
#include <nlohmann/json.hpp>

namespace engine {

// Appends `record` as one line; text that is not UTF-8 is written with replacement characters.
// A failure is logged and returns false.
bool AppendJsonLine(const std::filesystem::path& file, const nlohmann::ordered_json& record);

}  // namespace engine
