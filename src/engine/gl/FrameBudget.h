#pragma once
// Whether frames keep their multisampling, judged by how long they take. Multisampling costs the
// most of any part of the picture under software GL (about half the frame there) and next to
// nothing on a phone's GPU, so it stays while frames keep up and is given up for the rest of the
// run once the median frame of a second's window is well over the budget. The first frames
// (loading, shader compiles) are not judged, and a lone hitch never moves a median.
#include <array>
#include <cstddef>

namespace engine {

class FrameBudget {
  public:
    static constexpr double kBudgetMs = 1000.0 / 60.0;
    // Over this median the frame rate is noticeably below 60 frames a second.
    static constexpr double kDropOverMs = 1.2 * kBudgetMs;
    static constexpr size_t kWarmUpFrames = 30;
    static constexpr size_t kWindowFrames = 60;

    // One frame's length, start to start, in milliseconds. True when this frame gave up the
    // multisampling.
    bool Add(double ms);
    bool multisample() const { return multisample_; }
    // The median of the window that gave it up (0 while it is kept).
    double droppedAtMs() const { return droppedAtMs_; }

  private:
    std::array<double, kWindowFrames> window_{};
    size_t seen_ = 0, filled_ = 0;
    bool multisample_ = true;
    double droppedAtMs_ = 0.0;
};

}  // namespace engine
