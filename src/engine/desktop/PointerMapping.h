#pragma once
// Window cursor coordinates (screen units, origin top left) to engine screen pixels (framebuffer
// pixels, origin bottom left).
#include "engine/base/MathTypes.h"

namespace engine {

Vector2 CursorToScreenPixels(double cursorX, double cursorY, int windowWidth, int windowHeight,
                             int framebufferWidth, int framebufferHeight);

}  // namespace engine
