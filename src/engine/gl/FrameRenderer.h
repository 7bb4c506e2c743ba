#pragma once
// One whole picture: the 3D scene through every camera, then the interface, then the cameras drawn
// over the interface (SceneRenderer.h), drawn offscreen and copied to the window. Needs a current OpenGL 3.3
// context (Window::Open makes one). Colours are written as sRGB: shaders light in linear light and convert on
// the way out.
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/gl/FrameBudget.h"
#include "engine/gl/RenderTarget.h"
#include "engine/gl/SceneFrame.h"
#include "engine/gl/SceneRenderer.h"
#include "engine/gl/ShaderWarmUp.h"
#include "engine/gl/UiRenderer.h"
#include "engine/ui/InterfaceCover.h"

namespace engine {

class FrameRenderer {
  public:
    // `samples` a pixel where the driver allows (0: no multisampling).
    explicit FrameRenderer(const std::filesystem::path& fontFile = {}, int samples = 4);

    // Shaders compiled; when false, one error line has said why.
    bool valid() const { return scene_.valid() && ui_.valid(); }

    // Gathers the loaded scenes and draws them at `time` (game time, for the procedural poses).
    RenderStats Render(int width, int height, double time);
    void Present() const { target_.BlitToWindow(); }
    // The last picture, rows top first, RGBA.
    void ReadPixels(std::vector<uint8_t>& rgba) const { target_.ReadPixels(rgba); }
    // Writes the last picture as a PNG; false with one error line on failure.
    bool WritePng(const std::filesystem::path& path) const;

    int width() const { return target_.width(); }
    int height() const { return target_.height(); }
    bool hasFont() const { return ui_.hasFont(); }
    int samples() const { return target_.samples(); }
    // The share of the picture's width and height the 3D scene is drawn at (FrameBudget.h).
    float scale() const { return target_.scale(); }
    // Draws the scene at `scale` from the next frame on, for pictures and benchmarks of a smaller
    // scene; frames that run slow may still shrink it further.
    void SetScale(float scale) { target_.SetScale(scale); }
    void SetShadows(bool on) { scene_.SetShadows(on); }
    // Whether multisampling, then the scene's full scale, is given up when frames run slow
    // (FrameBudget.h); on by default. Off, the samples asked for and the full scale stay, whatever
    // the time a frame takes (screenshots, benchmarks).
    void SetAdaptiveQuality(bool on) { adaptive_ = on; }
    // The states a level's first frame draws in are warmed up a state a frame from the second
    // frame on (ShaderWarmUp.h); those of the view through a scanner screen only once asked, at a
    // moment the game waits on the player.
    void WarmUpScreens() { warmScreens_ = true; }

  private:
    void JudgeFrameTime();
    void WarmUpStep();

    RenderTarget target_;
    SceneRenderer scene_;
    UiRenderer ui_;
    SceneFrame frame_;
    InterfaceCover cover_;  // the 3D scene is not drawn while the interface hides all of it
    mutable std::vector<uint8_t> pixels_;
    bool adaptive_ = true;
    FrameBudget budget_;
    // Software GL's first draws in each state, paid early (ShaderWarmUp.h).
    std::unique_ptr<ShaderWarmUp> warmUp_;
    bool warmedUp_ = false, warmScreens_ = false;
    std::chrono::steady_clock::time_point lastFrame_{};
};

}  // namespace engine
