#pragma once
// Internal to physics: the pose of a transform in one walk up its parents, with the same
// position-rotation-scale chain that Transform uses (scale is the lossy, per-axis one).
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"

namespace engine::detail {

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1.0f};
    bool operator==(const Pose&) const = default;
};

// The pose of `t` relative to `stop` (one of its ancestors, or `t` itself), or its world pose when
// `stop` is null. False when `stop` is not on the way up. `chain`, if given, receives a key of the
// ancestors passed, which changes when the object is reparented. Inline: the sync calls it for
// every collider.
inline bool WalkPose(const Transform& t, const Transform* stop, Pose& out, uint64_t* chain = nullptr) {
    if (&t == stop) {
        out = Pose{};
        return true;
    }
    uint64_t key = 0;
    if (!t.parent()) {
        out = {t.localPosition(), t.localRotation(), t.localScale()};
        if (chain) *chain = key;
        return stop == nullptr;
    }
    glm::vec3 p = t.localPosition();
    glm::quat q = t.localRotation();
    glm::vec3 s = t.localScale();
    for (const Transform* a = t.parent(); a; a = a->parent()) {
        if (a == stop) {
            out = {p, glm::normalize(q), s};
            return true;
        }
        key = (key ^ reinterpret_cast<uintptr_t>(a)) * 0x9E3779B97F4A7C15ull;
        const glm::quat aq = a->localRotation();
        const glm::vec3 as = a->localScale();
        p = a->localPosition() + aq * (as * p);
        q = aq * q;
        s = as * s;
    }
    out = {p, glm::normalize(q), s};
    if (chain) *chain = key;
    return stop == nullptr;
}

}  // namespace engine::detail
