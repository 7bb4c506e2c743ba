#pragma once
// Reading single JSON values into engine types, with the problem text content authors see.
// Each Read returns an empty string on success, else "expected ..., got ...".
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <string>

namespace engine::content {

// Content keeps the order keys were written in, so problems and printouts follow the file.
using Json = nlohmann::ordered_json;

// A short text of a value for messages: "fast", 12, [1,2], {...}.
std::string Describe(const Json& value);

std::string Read(const Json& j, bool& out);
std::string Read(const Json& j, int& out);
std::string Read(const Json& j, float& out);
std::string Read(const Json& j, std::string& out);
std::string Read(const Json& j, glm::vec2& out);
std::string Read(const Json& j, glm::vec3& out);
std::string Read(const Json& j, glm::vec4& out);
// Euler degrees [x, y, z] (Z, then X, then Y) or {"quat": [x, y, z, w]}.
std::string Read(const Json& j, glm::quat& out);

// Floats as JSON numbers: `exact` keeps every bit (copies), otherwise the shortest text that
// reads back as the same float (printouts).
Json FloatJson(float f, bool exact);

}  // namespace engine::content
