#pragma once
// The frame is drawn offscreen. The 3D scene goes into a colour + depth/stencil buffer,
// multisampled where the driver allows (up to the samples asked for) and at a share of the
// picture's size (the scale); the samples are resolved, a smaller scene is stretched over the
// whole picture with linear filtering, and the interface is drawn over it at full size. Cameras
// that draw over the interface draw last, into the full-size picture. The picture is copied to
// the window and read for screenshots. Drawing offscreen makes the picture
// the same in a hidden window (screenshots, tests) and keeps a stencil buffer whatever the window
// offers.
#include <cstdint>
#include <vector>

#include "engine/gl/GlApi.h"

namespace engine {

// A framebuffer with a colour and a depth/stencil buffer of one size and sample count, bound.
// False when the driver refuses it.
bool MakeSceneFramebuffer(GLuint& fbo, GLuint& color, GLuint& depthStencil, int width, int height,
                          int samples);

class RenderTarget {
  public:
    explicit RenderTarget(int samples = 4) : wantedSamples_(samples) {}
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Makes (or remakes, on a new size or scale) the buffers of a width x height picture and
    // binds the scene's for drawing. False, with one error line, when the driver refuses them.
    bool Bind(int width, int height);
    // After the scene: stretches a smaller scene over the picture and binds the picture for the
    // interface (at full scale the interface goes on in the scene's buffer).
    void BeginInterface() const;
    // After the interface: keeps the picture bound and gives it a depth and stencil buffer of its
    // own size (made on first use when the scene is smaller), for cameras drawn over the
    // interface. False, with one error line, when the driver refuses it.
    bool BeginOverlay();
    // Resolves the samples of what was drawn into the picture the next calls read.
    void Resolve() const;
    // Copies the picture to the window's framebuffer.
    void BlitToWindow() const;
    // Rows top first, RGBA, 4 bytes a pixel.
    void ReadPixels(std::vector<uint8_t>& rgba) const;

    int width() const { return width_; }
    int height() const { return height_; }
    // The scene's buffer, in pixels.
    int sceneWidth() const { return sceneWidth_; }
    int sceneHeight() const { return sceneHeight_; }
    int samples() const { return samples_; }
    float scale() const { return scale_; }
    // The samples asked for from the next Bind on (the buffers are made again).
    void SetSamples(int samples);
    // The scene's share of the picture's width and height from the next Bind on, in (0, 1].
    void SetScale(float scale);

  private:
    bool Make(int width, int height, int samples);
    void Release();
    // The buffer the finished picture is in.
    GLuint PictureFbo() const;
    int wantedSamples_;
    float wantedScale_ = 1.0f;
    GLuint fbo_ = 0, color_ = 0, depthStencil_ = 0;
    GLuint resolveFbo_ = 0, resolveColor_ = 0;  // only when multisampled
    GLuint pictureFbo_ = 0, pictureColor_ = 0;  // only when scaled
    GLuint pictureDepth_ = 0;                   // only when scaled and drawn over
    bool pictureDepthRefused_ = false;          // said once; asked again with new buffers
    int width_ = 0, height_ = 0, sceneWidth_ = 0, sceneHeight_ = 0, samples_ = 0;
    float scale_ = 1.0f;
};

}  // namespace engine
