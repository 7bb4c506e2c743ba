#pragma once
// A colour of four 8-bit channels, as particle and vertex colours are stored.
#include <cstdint>

#include "engine/base/MathTypes.h"

namespace engine {

struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Color32&) const = default;
};

// Each channel clamped to [0, 1], times 255, rounded half to even.
Color32 ToColor32(const Color& c);
// Each channel divided by 255.
Color ToColor(Color32 c);

}  // namespace engine
