#pragma once
// The engine's value types are glm's; these are the names engine and game code use.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;  // components x, y, z, w; glm::quat(w, x, y, z) constructs
using Matrix4x4 = glm::mat4;
using Color = glm::vec4;  // r, g, b, a in 0..1

}  // namespace engine
