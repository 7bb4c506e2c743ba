#include "engine/animation/Gradient.h"

#include <algorithm>
#include <utility>

#include "engine/base/MathUtil.h"
#include "engine/core/FieldVisitor.h"

namespace engine {

namespace {

template <typename Key>
void SortByTime(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// The value of sorted keys at t; `get` reads a key's value.
template <typename Key, typename Get>
auto Sample(const std::vector<Key>& keys, float t, GradientMode mode, Get get) {
    auto after = [](float time, const Key& k) { return time < k.time; };
    if (mode == GradientMode::Fixed) {
        auto at = std::lower_bound(keys.begin(), keys.end(), t,
                                   [](const Key& k, float time) { return k.time < time; });
        return get(at == keys.end() ? keys.back() : *at);
    }
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    auto next = std::upper_bound(keys.begin(), keys.end(), t, after);
    const Key& k0 = *(next - 1);
    const Key& k1 = *next;
    return LerpUnclamped(get(k0), get(k1), (t - k0.time) / (k1.time - k0.time));
}

}  // namespace

Gradient::Gradient()
    : colorKeys_{{Vector3(1.0f), 0.0f}, {Vector3(1.0f), 1.0f}}, alphaKeys_{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SortByTime(colorKeys);
    SortByTime(alphaKeys);
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

void GradientColorKey::VisitFields(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("time", time);
}

void GradientAlphaKey::VisitFields(FieldVisitor& v) {
    v.Field("alpha", alpha);
    v.Field("time", time);
}

void Gradient::VisitFields(FieldVisitor& v) {
    v.Field("mode", mode);
    v.Field("colorKeys", colorKeys_);
    v.Field("alphaKeys", alphaKeys_);
    SortByTime(colorKeys_);
    SortByTime(alphaKeys_);
}

Color Gradient::Evaluate(float t) const {
    t = Clamp01(t);
    Vector3 rgb = colorKeys_.empty()
                      ? Vector3(1.0f)
                      : Sample(colorKeys_, t, mode, [](const GradientColorKey& k) { return k.color; });
    float alpha = alphaKeys_.empty()
                      ? 1.0f
                      : Sample(alphaKeys_, t, mode, [](const GradientAlphaKey& k) { return k.alpha; });
    return Color(rgb, alpha);
}

}  // namespace engine
