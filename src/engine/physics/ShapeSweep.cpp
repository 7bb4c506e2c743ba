#include "engine/physics/ShapeSweep.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {

namespace {

constexpr float kNever = std::numeric_limits<float>::infinity();

float LengthSq(const glm::vec3& v) {
    return glm::dot(v, v);
}

// Entry distance into the solid sphere, 0 when the origin is already inside.
bool EnterSphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float r, float& t) {
    const glm::vec3 oc = o - c;
    const float b = glm::dot(oc, d);
    const float k = LengthSq(oc) - r * r;
    if (k > 0 && b > 0) return false;
    const float disc = b * b - k;
    if (disc < 0) return false;
    t = std::max(0.0f, -b - std::sqrt(disc));
    return true;
}

// Entry distance into the solid capsule around the segment a-b; the origin must lie outside it.
bool EnterCapsule(const glm::vec3& o, const glm::vec3& d, const glm::vec3& a, const glm::vec3& b, float r,
                  float& t) {
    float best = kNever;
    const glm::vec3 axis = b - a;
    const float len2 = LengthSq(axis);
    if (len2 > 0) {
        // The side: the ray and the origin with their parts along the axis removed.
        const glm::vec3 ao = o - a;
        const float da = glm::dot(d, axis);
        const float oa = glm::dot(ao, axis);
        const glm::vec3 dp = d - axis * (da / len2);
        const glm::vec3 op = ao - axis * (oa / len2);
        const float qa = LengthSq(dp);
        if (qa > 1e-12f) {
            const float qb = glm::dot(op, dp);
            const float disc = qb * qb - qa * (LengthSq(op) - r * r);
            if (disc >= 0) {
                const float ts = (-qb - std::sqrt(disc)) / qa;
                const float along = oa + ts * da;
                if (ts >= 0 && along >= 0 && along <= len2) best = ts;
            }
        }
    }
    float ts;
    if (EnterSphere(o, d, a, r, ts)) best = std::min(best, ts);
    if (EnterSphere(o, d, b, r, ts)) best = std::min(best, ts);
    t = best;
    return best < kNever;
}

// Entry distance into the box of half extents h (slab test), and the axis of the face entered.
bool EnterBox(const glm::vec3& o, const glm::vec3& d, const glm::vec3& h, float& t, int& axis) {
    float tmin = -kNever, tmax = kNever;
    axis = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < -h[i] || o[i] > h[i]) return false;
            continue;
        }
        float t1 = (-h[i] - o[i]) / d[i];
        float t2 = (h[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (tmax < 0) return false;
    t = std::max(tmin, 0.0f);
    return true;
}

bool SweepSphere(float shapeRadius, const glm::vec3& o, const glm::vec3& d, float r, float maxDistance,
                 SweepHit& hit) {
    const float reach = shapeRadius + r;
    float t;
    if (LengthSq(o) <= reach * reach || !EnterSphere(o, d, glm::vec3(0.0f), reach, t) || t > maxDistance)
        return false;
    hit = {t, glm::normalize(o + t * d)};
    return true;
}

bool SweepCapsule(float shapeRadius, float halfLength, const glm::vec3& o, const glm::vec3& d, float r,
                  float maxDistance, SweepHit& hit) {
    const float reach = shapeRadius + r;
    const auto closest = [halfLength](const glm::vec3& p) {
        return glm::vec3(0, std::clamp(p.y, -halfLength, halfLength), 0);
    };
    float t;
    if (LengthSq(o - closest(o)) <= reach * reach) return false;
    if (!EnterCapsule(o, d, {0, -halfLength, 0}, {0, halfLength, 0}, reach, t) || t > maxDistance)
        return false;
    const glm::vec3 p = o + t * d;
    hit = {t, glm::normalize(p - closest(p))};
    return true;
}

bool SweepBox(const glm::vec3& h, const glm::vec3& o, const glm::vec3& d, float r, float maxDistance,
              SweepHit& hit) {
    float t;
    int axis;
    if (r <= 0) {
        if (glm::all(glm::lessThanEqual(glm::abs(o), h))) return false;
        if (!EnterBox(o, d, h, t, axis) || t > maxDistance) return false;
        glm::vec3 n(0.0f);
        n[axis] = d[axis] > 0 ? -1.0f : 1.0f;
        hit = {t, n};
        return true;
    }
    if (LengthSq(o - glm::clamp(o, -h, h)) <= r * r) return false;
    if (!EnterBox(o, d, h + r, t, axis) || t > maxDistance) return false;
    // The swept volume of a box is the union of the box grown along each axis in turn and the
    // capsules around its twelve edges; the first entry into any of them is the first touch.
    float best = kNever;
    for (int i = 0; i < 3; ++i) {
        glm::vec3 grown = h;
        grown[i] += r;
        if (EnterBox(o, d, grown, t, axis)) best = std::min(best, t);
    }
    for (int k = 0; k < 3; ++k) {
        const int i = (k + 1) % 3, j = (k + 2) % 3;
        for (float si : {-1.0f, 1.0f})
            for (float sj : {-1.0f, 1.0f}) {
                glm::vec3 a, b;
                a[i] = b[i] = si * h[i];
                a[j] = b[j] = sj * h[j];
                a[k] = -h[k];
                b[k] = h[k];
                if (EnterCapsule(o, d, a, b, r, t)) best = std::min(best, t);
            }
    }
    if (best > maxDistance) return false;
    const glm::vec3 p = o + best * d;
    const glm::vec3 out = p - glm::clamp(p, -h, h);
    const float len = glm::length(out);
    hit = {best, len > 1e-6f ? out / len : -d};
    return true;
}

}  // namespace

bool Sweep(const ShapeSpec& dims, const glm::vec3& origin, const glm::vec3& dir, float radius,
           float maxDistance, SweepHit& hit) {
    switch (dims.kind) {
        case ShapeKind::Box:
            return SweepBox(dims.size, origin, dir, radius, maxDistance, hit);
        case ShapeKind::Sphere:
            return SweepSphere(dims.size.x, origin, dir, radius, maxDistance, hit);
        case ShapeKind::Capsule:
            return SweepCapsule(dims.size.x, dims.size.y, origin, dir, radius, maxDistance, hit);
    }
    return false;
}

}  // namespace engine::detail
