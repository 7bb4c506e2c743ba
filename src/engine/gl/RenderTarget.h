#pragma once
// The frame is drawn into an offscreen colour + depth/stencil buffer, then copied to the window.
// Drawing offscreen makes the picture the same in a hidden window (screenshots, tests) and keeps
// a stencil buffer whatever the window system offers.
#include <cstdint>
#include <vector>

#include "engine/gl/GlApi.h"

namespace engine {

class RenderTarget {
  public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Makes (or remakes, on a new size) the buffers and binds them for drawing. False, with one
    // error line, when the driver refuses the buffers.
    bool Bind(int width, int height);
    // Copies the picture to the window's framebuffer.
    void BlitToWindow() const;
    // Rows top first, RGBA, 4 bytes a pixel.
    void ReadPixels(std::vector<uint8_t>& rgba) const;

    int width() const { return width_; }
    int height() const { return height_; }

  private:
    void Release();
    GLuint fbo_ = 0, color_ = 0, depthStencil_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
