#pragma once
// CPU time of frames, for spotting a hitch without a profiler: the mean, the 99th percentile,
// the maximum and the frame at which the maximum fell.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace app {

class FrameStats {
  public:
    // One frame: its number (the runtime's frame count) and its CPU time in milliseconds.
    void Add(uint64_t frame, double ms);

    size_t count() const { return times_.size(); }
    double meanMs() const;
    // The smallest time that at least 99% of the frames do not exceed (nearest rank); 0 when empty.
    double p99Ms() const;
    double maxMs() const { return maxMs_; }
    uint64_t maxFrame() const { return maxFrame_; }

  private:
    std::vector<float> times_;
    double sum_ = 0;
    double maxMs_ = 0;
    uint64_t maxFrame_ = 0;
};

// CPU time this thread has used, in milliseconds.
double ThreadCpuMs();

}  // namespace app
