/*
 * Scales the cursor by the framebuffer-to-window ratio on each axis and flips y.
 */
#include "engine/desktop/PointerMapping.h"

namespace engine {

Vector2 CursorToScreenPixels(double cursorX, double cursorY, int windowWidth, int windowHeight,
                             int framebufferWidth, int framebufferHeight) {
    const double sx = windowWidth > 0 ? static_cast<double>(framebufferWidth) / windowWidth : 1.0;
    const double sy = windowHeight > 0 ? static_cast<double>(framebufferHeight) / windowHeight : 1.0;
    // With a 540x1170 window and a 1080x2340 framebuffer, cursor (100, 100) becomes (200, 2140).
    return {static_cast<float>(cursorX * sx), static_cast<float>(framebufferHeight - cursorY * sy)};
}

}  // namespace engine
