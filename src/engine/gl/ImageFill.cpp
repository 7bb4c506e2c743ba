/*
 * Appends triangles covering the filled share of the unit square to the caller's list. Horizontal
 * and vertical fills give one rectangle; radial fills give a fan around a pivot chosen by SweepOf,
 * with its outer points placed on the square's edge by Boundary. An amount of zero or less appends
 * nothing.
 */
#include "engine/gl/ImageFill.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/base/MathUtil.h"

namespace engine {

namespace {

void AppendRect(Vector2 lo, Vector2 hi, std::vector<Vector2>& out) {
    out.insert(out.end(), {lo, {lo.x, hi.y}, hi, lo, hi, {hi.x, lo.y}});
}

// Where the ray from `p` at `degrees` leaves the unit square.
Vector2 Boundary(Vector2 p, float degrees) {
    const Vector2 d{std::cos(degrees * kDeg2Rad), std::sin(degrees * kDeg2Rad)};
    // The nearest side in the ray's direction wins. From (0, 0) at 90 degrees the cosine can round
    // to a tiny negative number; without the thresholds the left side would then give t = 0 and
    // collapse the point onto the pivot.
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (1.0f - p.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -p.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1.0f - p.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -p.y / d.y);
    return glm::clamp(p + d * t, Vector2(0.0f), Vector2(1.0f));
}

struct Sweep {
    Vector2 pivot;
    float centre;  // degrees: the middle of the range the fill can cover
    float range;   // degrees
};

Sweep SweepOf(FillMethod method, int origin) {
    // Keeps the table index in 0..3: 5 becomes 1.
    origin &= 3;
    if (method == FillMethod::Radial90) {
        constexpr std::array<Sweep, 4> corners{
            {{{0, 0}, 45, 90}, {{0, 1}, -45, 90}, {{1, 1}, -135, 90}, {{1, 0}, 135, 90}}};
        return corners[origin];
    }
    if (method == FillMethod::Radial180) {
        constexpr std::array<Sweep, 4> edges{
            {{{0.5f, 0}, 90, 180}, {{0, 0.5f}, 0, 180}, {{0.5f, 1}, -90, 180}, {{1, 0.5f}, 180, 180}}};
        return edges[origin];
    }
    // Radial360 starts pointing at its origin edge; the range is centred on the opposite side.
    constexpr std::array<float, 4> start{-90, 180, 90, 0};
    // Origin 0 starts at -90, straight down, so its centre is -270, the same heading as 90,
    // straight up.
    return {{0.5f, 0.5f}, start[origin] - 180.0f, 360.0f};
}

}  // namespace

void AppendFillTriangles(FillMethod method, int origin, bool clockwise, float amount,
                         std::vector<Vector2>& out) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    if (method == FillMethod::Horizontal) {
        if (origin == 1)
            AppendRect({1.0f - amount, 0.0f}, {1.0f, 1.0f}, out);
        else
            AppendRect({0.0f, 0.0f}, {amount, 1.0f}, out);
        return;
    }
    if (method == FillMethod::Vertical) {
        if (origin == 1)
            AppendRect({0.0f, 1.0f - amount}, {1.0f, 1.0f}, out);
        else
            AppendRect({0.0f, 0.0f}, {1.0f, amount}, out);
        return;
    }
    const Sweep s = SweepOf(method, origin);
    // A clockwise fill is anchored at the upper end of the range, the other at the lower end. For
    // Radial90 at origin 0 and amount 0.5, clockwise covers 45 to 90 degrees and the other 0 to
    // 45.
    const float lo = clockwise ? s.centre + s.range * 0.5f - amount * s.range : s.centre - s.range * 0.5f;
    const float hi = lo + amount * s.range;
    // Cut at the range ends and at every square corner in between, so each piece is a triangle.
    std::array<float, 6> angles{};
    size_t n = 0;
    angles[n++] = lo;
    for (Vector2 corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
        const Vector2 d = corner - s.pivot;
        // A corner that is the pivot itself has no direction.
        if (glm::dot(d, d) < 1e-8f) continue;
        // Whole turns bring the angle into (lo, lo + 360], where it can be compared with hi: with
        // lo at -450, a corner at 45 becomes -315.
        float a = std::atan2(d.y, d.x) / kDeg2Rad;
        while (a <= lo) a += 360.0f;
        while (a > lo + 360.0f) a -= 360.0f;
        if (a < hi) angles[n++] = a;
    }
    angles[n++] = hi;
    // The corners come in a fixed order, not by angle, and the fan needs neighbours side by side.
    for (size_t i = 1; i < n; ++i)
        for (size_t j = i; j > 0 && angles[j - 1] > angles[j]; --j) std::swap(angles[j - 1], angles[j]);
    for (size_t i = 0; i + 1 < n; ++i) {
        // Skips the empty sliver left when a corner falls on a range end.
        if (angles[i + 1] - angles[i] < 1e-4f) continue;
        out.insert(out.end(), {s.pivot, Boundary(s.pivot, angles[i]), Boundary(s.pivot, angles[i + 1])});
    }
}

}  // namespace engine
