#include "engine/render/HeightSweep.h"

#include <algorithm>

#include "engine/render/Material.h"

namespace engine {

float HeightSweep::LineOf(const Material& material) const {
    if (progressProperty.empty() || !material.HasProperty(progressProperty)) return kNone;
    const float progress = material.GetFloat(progressProperty);
    if (progress >= 1.0f) return kNone;
    if (progress <= 0.0f) return -kNone;
    const float low = material.GetFloat(lowProperty), top = material.GetFloat(topProperty);
    return low + (top - low) * progress;
}

HeightSweep& HeightSweep::current() {
    static HeightSweep names;
    return names;
}

}  // namespace engine
