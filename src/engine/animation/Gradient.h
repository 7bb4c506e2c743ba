#pragma once
// A colour ramp over 0..1 of colour keys and alpha keys, evaluated separately. Evaluate allocates nothing.
#include <vector>

#include "engine/base/MathTypes.h"

namespace engine {

struct GradientColorKey {
    Vector3 color{1.0f, 1.0f, 1.0f};  // r, g, b
    float time = 0.0f;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

enum class GradientMode {
    Blend,  // straight-line blend between the neighbouring keys
    Fixed,  // the first key at or after t; the last key past the end
};

class Gradient {
  public:
    // White and opaque everywhere.
    Gradient();

    // r, g, b, a at t clamped to [0, 1]. Before the first key its value; after the last key its value.
    Color Evaluate(float t) const;

    // Keys in any order; each list is sorted by time. An empty list reads as white or as opaque.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys_; }

    GradientMode mode = GradientMode::Blend;

  private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace engine
