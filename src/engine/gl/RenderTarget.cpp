/*
 * Draws the frame through up to three framebuffers whose ids double as state: a zero fbo_ means
 * nothing is built, a nonzero resolveFbo_ means multisampled, a nonzero pictureFbo_ means scaled.
 * The setters only record a wish and drop the buffers, so the next Bind builds them again. A frame
 * runs Bind, scene, BeginInterface, interface, BeginOverlay where needed, Resolve, then
 * BlitToWindow or ReadPixels. Bindings carry over between these calls, so their order matters.
 */
#include "engine/gl/RenderTarget.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {

namespace {

// A colour buffer of its own framebuffer; false when incomplete.
bool MakeColorTarget(GLuint& fbo, GLuint& color, int width, int height) {
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

}  // namespace

// The ids are written out before the completeness check, so after a false return the caller still
// owns whatever was generated and has to delete it. Zero samples gives ordinary single-sampled
// storage.
bool MakeSceneFramebuffer(GLuint& fbo, GLuint& color, GLuint& depthStencil, int width, int height,
                          int samples) {
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glGenRenderbuffers(1, &depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// Deletes GL objects, so the context that made them must still be current if any exist.
RenderTarget::~RenderTarget() {
    Release();
}

// Copes with a half-built set, since zero ids are skipped, and leaves fbo_ at zero, which forces
// the next Bind to build.
void RenderTarget::Release() {
    for (GLuint* f : {&fbo_, &resolveFbo_, &pictureFbo_})
        if (*f) glDeleteFramebuffers(1, f);
    for (GLuint* r : {&color_, &depthStencil_, &resolveColor_, &pictureColor_, &pictureDepth_})
        if (*r) glDeleteRenderbuffers(1, r);
    fbo_ = color_ = depthStencil_ = resolveFbo_ = resolveColor_ = pictureFbo_ = pictureColor_ = 0;
    pictureDepth_ = 0;
    pictureDepthRefused_ = false;
    width_ = height_ = sceneWidth_ = sceneHeight_ = samples_ = 0;
    scale_ = 1.0f;
}

// Does not clean up when a step fails: Bind calls Release for that. The sizes are recorded only
// once every buffer is complete.
bool RenderTarget::Make(int width, int height, int samples) {
    const bool scaled = wantedScale_ < 1.0f;
    // 1280 x 720 at 0.75 gives a 960 x 540 scene. A side of 3 at 0.1 rounds to 0 and is raised to
    // 1, as an empty buffer can't be drawn into.
    const int w = scaled ? std::max(1, static_cast<int>(std::lround(width * wantedScale_))) : width;
    const int h = scaled ? std::max(1, static_cast<int>(std::lround(height * wantedScale_))) : height;
    if (!MakeSceneFramebuffer(fbo_, color_, depthStencil_, w, h, samples)) return false;
    // Samples resolve at the scene's own size; only a plain buffer stretches.
    if (samples > 0 && !MakeColorTarget(resolveFbo_, resolveColor_, w, h)) return false;
    if (scaled && !MakeColorTarget(pictureFbo_, pictureColor_, width, height)) return false;
    // The helpers leave the buffer they made last bound, so the scene's is bound again.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    width_ = width;
    height_ = height;
    sceneWidth_ = w;
    sceneHeight_ = h;
    samples_ = samples;
    scale_ = scaled ? wantedScale_ : 1.0f;
    return true;
}

void RenderTarget::SetSamples(int samples) {
    // Compares with the count wished for, not the one in use, so repeating a request the driver
    // could not meet does not rebuild the buffers.
    if (samples == wantedSamples_) return;
    wantedSamples_ = samples;
    Release();
}

void RenderTarget::SetScale(float scale) {
    // Clamped before the comparison: 0.05 asked for twice is 0.1 both times and keeps the buffers.
    scale = std::clamp(scale, 0.1f, 1.0f);
    if (scale == wantedScale_) return;
    wantedScale_ = scale;
    Release();
}

bool RenderTarget::Bind(int width, int height) {
    // The picture's size is enough to compare, because a new scale or sample count has already
    // zeroed fbo_.
    if (fbo_ && width == width_ && height == height_) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        return true;
    }
    Release();
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // A wish for 8 where the driver allows 4 becomes 4; a negative one becomes 0.
    const int samples = std::clamp(wantedSamples_, 0, static_cast<int>(most));
    // Multisampled where the driver takes it; a plain buffer otherwise.
    for (int s : {samples, 0}) {
        if (Make(width, height, s)) {
            gl::CheckErrors("making the frame buffers");
            return true;
        }
        // Drops the partial set before the next try, which would otherwise overwrite its ids and
        // leak the buffers.
        Release();
        // With no samples wanted both entries are 0, and the same attempt is not made twice.
        if (s == 0) break;
    }
    Log::Error("The driver refuses a {0} x {1} frame buffer with depth and stencil", width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return false;
}

void RenderTarget::BeginInterface() const {
    if (!pictureFbo_) return;
    // Two steps, as GL does not stretch while resolving: the first blit keeps 960 x 540, the
    // second takes it to, say, 1280 x 720.
    if (resolveFbo_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        glBlitFramebuffer(0, 0, sceneWidth_, sceneHeight_, 0, 0, sceneWidth_, sceneHeight_,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_ ? resolveFbo_ : fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, pictureFbo_);
    glBlitFramebuffer(0, 0, sceneWidth_, sceneHeight_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, pictureFbo_);
    gl::CheckErrors("scaling the scene up");
}

bool RenderTarget::BeginOverlay() {
    if (!fbo_) return false;
    if (!pictureFbo_) return true;  // full scale: the interface went on in the scene's own buffer
    glBindFramebuffer(GL_FRAMEBUFFER, pictureFbo_);
    if (pictureDepth_) return true;
    // The picture is bound even when this returns false, just without depth and stencil.
    if (pictureDepthRefused_) return false;
    glGenRenderbuffers(1, &pictureDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, pictureDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, pictureDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    Log::Error("The driver refuses a depth and stencil buffer for the {0} x {1} picture", width_, height_);
    // Detached before deletion, so the picture's framebuffer is complete again with its colour
    // alone.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    glDeleteRenderbuffers(1, &pictureDepth_);
    pictureDepth_ = 0;
    pictureDepthRefused_ = true;
    return false;
}

void RenderTarget::Resolve() const {
    if (!resolveFbo_ || pictureFbo_) return;  // scaled: resolved before the interface
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    // Without a picture buffer the scene has the picture's size, so both rectangles match as a
    // resolve requires.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl::CheckErrors("resolving the samples");
}

GLuint RenderTarget::PictureFbo() const {
    // The picture comes first: when scaled and multisampled, resolveFbo_ holds only the small
    // scene without the interface.
    return pictureFbo_ ? pictureFbo_ : resolveFbo_ ? resolveFbo_ : fbo_;
}

void RenderTarget::BlitToWindow() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, PictureFbo());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Leaves the scene's buffer bound, even when the picture came from another one.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void RenderTarget::ReadPixels(std::vector<uint8_t>& rgba) const {
    const size_t row = static_cast<size_t>(width_) * 4;
    rgba.resize(row * static_cast<size_t>(height_));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, PictureFbo());
    // Rows are packed without padding to match the row size above; an alignment of 8 would pad a
    // 3-pixel row from 12 bytes to 16. The setting stays in force afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    // OpenGL reads bottom row first; images are stored top first.
    std::vector<uint8_t> swap(row);
    // Swaps rows from both ends inwards: with 5 rows, 0 and 4, then 1 and 3, while the middle one
    // stays.
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = rgba.data() + static_cast<size_t>(y) * row;
        uint8_t* b = rgba.data() + static_cast<size_t>(height_ - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
}

}  // namespace engine
