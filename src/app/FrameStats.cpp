#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace app {

void FrameStats::Add(uint64_t frame, double ms) {
    if (times_.empty() || ms > maxMs_) {
        maxMs_ = ms;
        maxFrame_ = frame;
    }
    times_.push_back(static_cast<float>(ms));
    sum_ += ms;
}

double FrameStats::meanMs() const {
    return times_.empty() ? 0.0 : sum_ / static_cast<double>(times_.size());
}

double FrameStats::p99Ms() const {
    if (times_.empty()) return 0.0;
    std::vector<float> sorted = times_;
    const size_t rank = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(sorted.size())));
    const auto nth = sorted.begin() + static_cast<std::ptrdiff_t>(std::max<size_t>(rank, 1) - 1);
    std::nth_element(sorted.begin(), nth, sorted.end());
    return *nth;
}

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

}  // namespace app
