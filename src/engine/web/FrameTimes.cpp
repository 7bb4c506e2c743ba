/*
 * Stores work and interval times at the same index of two fixed arrays, with count_ telling how
 * many entries are valid. Add moves through the window, and Summary reduces the valid part of each
 * array to figures through one shared scratch copy.
 */
#include "engine/web/FrameTimes.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>

namespace engine {

namespace {

struct Figures {
    double mean, p99, max;
};

// Needs a count of at least 1, which Summary ensures by returning early. Sorting works on the
// copy, so the recorded order stays.
Figures Describe(const std::vector<double>& values, size_t count, std::vector<double>& scratch) {
    scratch.assign(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count));
    const double mean = std::accumulate(scratch.begin(), scratch.end(), 0.0) / static_cast<double>(count);
    // With 200 frames this is index 198, the second largest; with 100 or fewer it is the last
    // index, so p99 equals max.
    const size_t at = std::min(count - 1, count * 99 / 100);
    std::nth_element(scratch.begin(), scratch.begin() + static_cast<std::ptrdiff_t>(at), scratch.end());
    const double p99 = scratch[at];
    const double max = *std::max_element(scratch.begin(), scratch.end());
    return {mean, p99, max};
}

}  // namespace

FrameTimes::FrameTimes(size_t frames) {
    frames = std::max<size_t>(frames, 1);
    work_.resize(frames);
    interval_.resize(frames);
    scratch_.reserve(frames);
}

bool FrameTimes::Add(double workMs, double intervalMs) {
    // The restart waits for the next Add, so a full window can still be summarised after Add
    // returned true.
    if (count_ == work_.size()) count_ = 0;
    work_[count_] = workMs;
    interval_[count_] = intervalMs;
    return ++count_ == work_.size();
}

std::string FrameTimes::Summary() {
    if (count_ == 0) return "no frames";
    const Figures w = Describe(work_, count_, scratch_);
    const Figures i = Describe(interval_, count_, scratch_);
    return fmt::format(
        "work mean {0:.2f} ms, p99 {1:.2f} ms, max {2:.2f} ms; interval mean {3:.2f} ms, p99 {4:.2f} ms",
        w.mean, w.p99, w.max, i.mean, i.p99);
}

}  // namespace engine
