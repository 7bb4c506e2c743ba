/*
 * Collects frame times after the warm-up into separate windows of 60, and gives up one quality
 * step whenever a window's median exceeds the current limit, until none is left.
 */
#include "engine/gl/FrameBudget.h"

#include <algorithm>

namespace engine {

bool FrameBudget::Add(double ms) {
    if (step_ == kScales.size() || ++seen_ <= kWarmUpFrames) return false;
    window_[filled_++] = ms;
    if (filled_ < kWindowFrames) return false;
    filled_ = 0;
    auto middle = window_.begin() + kWindowFrames / 2;
    std::nth_element(window_.begin(), middle, window_.end());
    // The limit is 20 ms at step 0 and about 17.7 ms afterwards.
    if (*middle <= (step_ == 0 ? kDropOverMs : kShrinkOverMs)) return false;
    ++step_;
    droppedAtMs_ = *middle;
    return true;
}

}  // namespace engine
