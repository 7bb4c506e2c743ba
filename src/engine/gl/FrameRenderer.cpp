/*
 * Draws one picture in a fixed order: bind the target, gather the scene, draw it, then the
 * interface, then the overlays, and resolve. A warm-up step follows while any remain. With
 * adaptive quality on, the time between frames feeds the budget, whose verdicts change the
 * target's samples or scale.
 */
#include "engine/gl/FrameRenderer.h"

#include <stb/stb_image_write.h>

#include "engine/base/Log.h"

namespace engine {

// scene_ is declared before ui_, so its textures exist when ui_ is built; the font can go back to
// the scene only once ui_ is there.
FrameRenderer::FrameRenderer(const std::filesystem::path& fontFile, int samples)
    : target_(samples), ui_(scene_.textures(), fontFile) {
    scene_.SetFont(&ui_.atlas(), ui_.fontTexture());
}

void FrameRenderer::JudgeFrameTime() {
    const auto now = std::chrono::steady_clock::now();
    // A default time point means there is no previous frame, so the difference is no frame time
    // and stays out of the budget.
    const bool first = lastFrame_ == std::chrono::steady_clock::time_point{};
    const double ms = std::chrono::duration<double, std::milli>(now - lastFrame_).count();
    lastFrame_ = now;
    if (first || !budget_.Add(ms)) return;
    // A scale still at 1 after Add returned true marks the first step, the one that drops
    // multisampling; later steps give 0.85 and then 0.7.
    if (budget_.scale() == 1.0f) {
        // Without samples to give up nothing changes.
        if (target_.samples() > 0)
            Log::Info("Frames take {0:.1f} ms: drawing without multisampling from now on",
                      budget_.droppedAtMs());
        target_.SetSamples(0);
        return;
    }
    target_.SetScale(budget_.scale());
    Log::Info("Frames take {0:.1f} ms: drawing the scene at {1:.0f}% of the screen's size from now on",
              budget_.droppedAtMs(), 100.0f * budget_.scale());
}

// Made after the first frame, which shows as soon as it can; then one state a frame.
void FrameRenderer::WarmUpStep() {
    if (warmedUp_) return;
    // The first call only creates the object and later calls step it. Once Step returns false it
    // is freed, and warmedUp_ stops it from being made again.
    if (!warmUp_) {
        warmUp_ = std::make_unique<ShaderWarmUp>(scene_, target_.samples());
    } else if (!warmUp_->Step(warmScreens_)) {
        warmUp_.reset();
        warmedUp_ = true;
    }
}

RenderStats FrameRenderer::Render(int width, int height, double time) {
    RenderStats stats;
    // Runs before Bind so that a change of samples or scale is already set when this frame binds
    // the target.
    if (adaptive_) JudgeFrameTime();
    if (!target_.Bind(width, height)) return stats;
    // Needed even when the interface hides the scene, because the branch that skips drawing still
    // passes the frame to Upload.
    frame_.Gather(time);
    if (!cover_.HidesScreen(width, height))
        scene_.Render(frame_, target_.sceneWidth(), target_.sceneHeight(), stats, target_.scale());
    else
        ShaderWarmUp::Upload(scene_, frame_);
    target_.BeginInterface();
    ui_.Render(width, height, stats);
    if (scene_.hasOverlays() && target_.BeginOverlay()) scene_.RenderOverlays(frame_, width, height, stats);
    target_.Resolve();
    WarmUpStep();
    return stats;
}

bool FrameRenderer::WritePng(const std::filesystem::path& path) const {
    ReadPixels(pixels_);
    for (size_t i = 3; i < pixels_.size(); i += 4) pixels_[i] = 255;  // blending leaves partial alpha
    // The empty check comes first, so the PNG writer is not called without pixels; both failures
    // share one error line.
    if (pixels_.empty() ||
        !stbi_write_png(path.string().c_str(), width(), height(), 4, pixels_.data(), width() * 4)) {
        Log::Error("Could not write the screenshot {0}", path.string());
        return false;
    }
    return true;
}

}  // namespace engine
