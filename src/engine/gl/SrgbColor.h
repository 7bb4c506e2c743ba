#pragma once
// Colours are authored as sRGB and lit in linear light. Converting them once, where they are
// uploaded, spares the shaders a power a vertex or a pixel.
#include <cmath>

#include "engine/base/MathTypes.h"

namespace engine {

inline float SrgbToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
// Alpha stays as it is.
inline Color SrgbToLinear(const Color& c) {
    return {SrgbToLinear(c.r), SrgbToLinear(c.g), SrgbToLinear(c.b), c.a};
}

}  // namespace engine
