#pragma once
// The frame is drawn into an offscreen colour + depth/stencil buffer, multisampled where the
// driver allows (up to the samples asked for), then resolved into a plain colour buffer that is
// copied to the window and read for screenshots. Drawing offscreen makes the picture the same in
// a hidden window (screenshots, tests) and keeps a stencil buffer whatever the window offers.
#include <cstdint>
#include <vector>

#include "engine/gl/GlApi.h"

namespace engine {

class RenderTarget {
  public:
    explicit RenderTarget(int samples = 4) : wantedSamples_(samples) {}
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Makes (or remakes, on a new size) the buffers and binds them for drawing. False, with one
    // error line, when the driver refuses the buffers.
    bool Bind(int width, int height);
    // Resolves the samples of what was drawn into the picture the next calls read.
    void Resolve() const;
    // Copies the picture to the window's framebuffer.
    void BlitToWindow() const;
    // Rows top first, RGBA, 4 bytes a pixel.
    void ReadPixels(std::vector<uint8_t>& rgba) const;

    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }
    // The samples asked for from the next Bind on (the buffers are made again).
    void SetSamples(int samples);

  private:
    bool Make(int width, int height, int samples);
    void Release();
    int wantedSamples_;
    GLuint fbo_ = 0, color_ = 0, depthStencil_ = 0;
    GLuint resolveFbo_ = 0, resolveColor_ = 0;  // only when multisampled
    int width_ = 0, height_ = 0, samples_ = 0;
};

}  // namespace engine
