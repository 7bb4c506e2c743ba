#pragma once
// The screen size in pixels (default: the 540 x 1170 portrait phone the interface is laid out for).
// The window back end sets it; cameras, the widgets and input all read this one size.
#include "engine/base/Log.h"

namespace engine {

class Screen {
  public:
    static int width() { return width_; }
    static int height() { return height_; }
    // Set by the window back end. A size below one pixel is refused with an error line.
    static void SetSize(int width, int height) {
        if (width < 1 || height < 1) {
            Log::Error("Screen size {0} x {1} refused: both sides must be at least 1 pixel", width, height);
            return;
        }
        width_ = width;
        height_ = height;
    }

  private:
    static inline int width_ = 540;
    static inline int height_ = 1170;
};

}  // namespace engine
