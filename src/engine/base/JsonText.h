#pragma once
// The one way the game turns JSON text from outside (content, touch timelines, remote
// configuration, save JSON) into values: it never throws and never recurses without bound.
// Broken text, numbers that overflow and nesting past kMaxJsonDepth come back as one problem
// line ("broken JSON at line 2, column 3: ...") for the caller to prefix with the file's name.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Deeper than any file the game reads; shallow enough that walking a value by recursion is safe.
inline constexpr int kMaxJsonDepth = 128;

// The value, or nullopt with `problem` set.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& problem);
std::optional<nlohmann::ordered_json> ParseOrderedJson(std::string_view text, std::string& problem);

}  // namespace engine
