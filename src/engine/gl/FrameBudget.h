#pragma once
// How much of the picture's cost frames can keep, judged by how long they take. Multisampling
// costs the most of any part of the picture under software GL (about a third of the frame there)
// and next to nothing on a phone's GPU, so it stays while frames keep up and is given up for the
// rest of the run once the median frame of a second's window is well over the budget. Frames
// still over the budget then draw the 3D scene at a smaller scale, one step a window, down to the
// smallest; the interface keeps its full resolution. Nothing comes back: the frames would only
// get slow again. The first frames (loading, shader compiles) are not judged, and a lone hitch
// never moves a median.
#include <array>
#include <cstddef>

namespace engine {

class FrameBudget {
  public:
    static constexpr double kBudgetMs = 1000.0 / 60.0;
    // Over this median the frame rate is noticeably below 60 frames a second.
    static constexpr double kDropOverMs = 1.2 * kBudgetMs;
    // Over this median, without multisampling, the scene gets smaller. A paced loop that keeps up
    // gives frames a little over the budget, never this much.
    static constexpr double kShrinkOverMs = 1.06 * kBudgetMs;
    // The scene's scales, largest first.
    static constexpr std::array<float, 3> kScales{1.0f, 0.85f, 0.7f};
    static constexpr size_t kWarmUpFrames = 30;
    static constexpr size_t kWindowFrames = 60;

    // One frame's length, start to start, in milliseconds. True when this frame gave something up
    // (multisampling or a step of scale).
    bool Add(double ms);
    bool multisample() const { return step_ == 0; }
    // The share of the screen's width and height the 3D scene is drawn at.
    float scale() const { return kScales[step_ == 0 ? 0 : step_ - 1]; }
    // The median of the window that last gave something up (0 while nothing was).
    double droppedAtMs() const { return droppedAtMs_; }

  private:
    // 0: multisampled at full scale; k > 0: kScales[k - 1] without multisampling.
    size_t step_ = 0;
    std::array<double, kWindowFrames> window_{};
    size_t seen_ = 0, filled_ = 0;
    double droppedAtMs_ = 0.0;
};

}  // namespace engine
