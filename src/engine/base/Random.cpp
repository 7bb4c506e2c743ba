#include "engine/base/Random.h"

#include <cmath>
#include <random>

namespace engine {

namespace {

std::mt19937& Generator() {
    static std::mt19937 generator;
    return generator;
}

// 24 bits, the float mantissa's worth, divided by the largest draw so that both 0 and 1 come up.
float Unit() {
    return static_cast<float>(Generator()() >> 8) / 16777215.0f;
}

float Signed() {
    return Unit() * 2.0f - 1.0f;
}

// Drawn one statement at a time: the order of function arguments is up to the compiler.
Vector3 SignedCube() {
    float x = Signed();
    float y = Signed();
    float z = Signed();
    return Vector3(x, y, z);
}

}  // namespace

void Random::InitState(uint32_t seed) {
    Generator().seed(seed);
}

float Random::value() {
    return Unit();
}

float Random::Range(float min, float max) {
    float t = Unit();
    float r = t == 1.0f ? max : min + (max - min) * t;
    // Rounding must not step outside the range.
    float lo = min < max ? min : max, hi = min < max ? max : min;
    return r < lo ? lo : (r > hi ? hi : r);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Multiply-shift maps a 32-bit draw onto [0, span) without a division.
    uint64_t offset = (static_cast<uint64_t>(Generator()()) * span) >> 32;
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(offset));
}

Vector3 Random::insideUnitSphere() {
    // Rejection from the cube keeps the spread uniform.
    for (;;) {
        Vector3 p = SignedCube();
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 p = SignedCube();
        float sqrLength = glm::dot(p, p);
        if (sqrLength <= 1.0f && sqrLength > 1e-6f) return p / std::sqrt(sqrLength);
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        float x = Signed();
        float y = Signed();
        Vector2 p(x, y);
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace engine
