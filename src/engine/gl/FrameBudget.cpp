#include "engine/gl/FrameBudget.h"

#include <algorithm>

namespace engine {

bool FrameBudget::Add(double ms) {
    if (!multisample_ || ++seen_ <= kWarmUpFrames) return false;
    window_[filled_++] = ms;
    if (filled_ < kWindowFrames) return false;
    filled_ = 0;
    auto middle = window_.begin() + kWindowFrames / 2;
    std::nth_element(window_.begin(), middle, window_.end());
    if (*middle <= kDropOverMs) return false;
    multisample_ = false;
    droppedAtMs_ = *middle;
    return true;
}

}  // namespace engine
