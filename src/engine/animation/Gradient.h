#pragma once
// A colour ramp over 0..1 of colour keys and alpha keys, evaluated separately. Evaluate allocates nothing.
#include <vector>

#include "engine/base/EnumInfo.h"
#include "engine/base/MathTypes.h"

namespace engine {

class FieldVisitor;

struct GradientColorKey {
    Vector3 color{1.0f, 1.0f, 1.0f};  // r, g, b
    float time = 0.0f;

    void VisitFields(FieldVisitor& v);
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;

    void VisitFields(FieldVisitor& v);
};

enum class GradientMode {
    Blend,  // straight-line blend between the neighbouring keys
    Fixed,  // the first key at or after t; the last key past the end
};

template <>
struct EnumInfo<GradientMode> {
    static constexpr std::pair<std::string_view, int> entries[] = {{"Blend", 0}, {"Fixed", 1}};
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

    // Content writes "mode", "colorKeys" and "alphaKeys", keys in any order; they are sorted once the visit
    // returns. Omitted lists keep the white, opaque defaults.
    void VisitFields(FieldVisitor& v);

  private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace engine
