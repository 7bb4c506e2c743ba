#include "engine/render/Color32.h"

#include "engine/base/MathUtil.h"

namespace engine {

namespace {
uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(RoundToInt(Clamp01(channel) * 255.0f));
}
}  // namespace

Color32 ToColor32(const Color& c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

Color ToColor(Color32 c) {
    return Color(c.r, c.g, c.b, c.a) / 255.0f;
}

}  // namespace engine
