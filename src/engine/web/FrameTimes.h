#pragma once
// Frame-time statistics of the page's loop, for the benchmark: the work of each frame (game step
// and drawing, as the page's thread sees it) and the time between frames (what the player sees).
// Keeps a fixed window of frames; adding allocates nothing.
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class FrameTimes {
  public:
    // A window of `frames` frames (at least one).
    explicit FrameTimes(size_t frames);

    // True when this frame filled the window; Summary then describes it and the next Add
    // starts a new window.
    bool Add(double workMs, double intervalMs);
    // "work mean 3.10 ms, p99 7.42 ms, max 9.01 ms; interval mean 16.67 ms, p99 18.00 ms"
    std::string Summary();

  private:
    std::vector<double> work_, interval_, scratch_;
    size_t count_ = 0;
};

}  // namespace engine
