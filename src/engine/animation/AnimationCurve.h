#pragma once
// A float curve of Hermite keys, clamped outside its keys. Evaluate is a binary search; it allocates nothing.
#include <vector>

namespace engine {

class FieldVisitor;

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at the key, value per unit of time
    float outTangent = 0.0f;  // slope leaving the key

    void VisitFields(FieldVisitor& v);
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Straight from (t0, v0) to (t1, v1). Equal times give a single key at (t0, v0).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // From (t0, v0) to (t1, v1) with flat tangents at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // The value v from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float v);

    // No keys gives 0; before the first key its value, after the last key its value. Between two keys the
    // cubic Hermite of their values and of the leaving and arriving tangents; an infinite tangent holds the
    // earlier key's value up to the next key (a stepped key).
    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return keys_; }
    // Keys in any order; they are sorted by time (keys of equal time keep their order).
    void SetKeys(std::vector<Keyframe> keys);

    // Content writes "keys" in any order; they are sorted once the visit returns.
    void VisitFields(FieldVisitor& v);

  private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
