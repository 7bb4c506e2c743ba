#include "engine/base/JsonText.h"

#include <fmt/format.h>

namespace engine {

namespace {

// Refuses nesting past the limit before the parser (whose values are destroyed, copied and
// printed by recursion) ever builds it.
bool CheckDepth(std::string_view text, std::string& problem) {
    int depth = 0, line = 1;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (c == '\n') ++line;
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) {
                problem = fmt::format("JSON nested deeper than {} levels at line {}", kMaxJsonDepth, line);
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

// "[json.exception.parse_error.101] parse error at line 2, column 3: ..." -> "broken JSON at line 2, ..."
std::string Problem(const char* what) {
    std::string text = what;
    if (const size_t end = text.find("] "); end != std::string::npos) text = text.substr(end + 2);
    if (text.starts_with("parse error")) return "broken JSON" + text.substr(11);
    return "broken JSON: " + text;
}

template <typename Json>
std::optional<Json> Parse(std::string_view text, std::string& problem) {
    if (!CheckDepth(text, problem)) return std::nullopt;
    try {
        return Json::parse(text);
    } catch (const nlohmann::json::exception& e) {  // parse errors and number overflow (1e999) alike
        problem = Problem(e.what());
    } catch (const std::exception& e) {
        problem = fmt::format("broken JSON: {}", e.what());
    }
    return std::nullopt;
}

}  // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& problem) {
    return Parse<nlohmann::json>(text, problem);
}

std::optional<nlohmann::ordered_json> ParseOrderedJson(std::string_view text, std::string& problem) {
    return Parse<nlohmann::ordered_json>(text, problem);
}

}  // namespace engine
