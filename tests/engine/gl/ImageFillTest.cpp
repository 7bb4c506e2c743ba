/*
 * Checks the triangles that AppendFillTriangles makes for a partly filled image, in a unit square
 * with its origin at the bottom left. Each case compares the covered area with the fill amount,
 * then probes one point that must be filled and one that must not. The points come as a flat list,
 * three to a triangle, which the two helpers read without caring about winding.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/gl/ImageFill.h"

using namespace engine;

namespace {

// Half the cross product of two edges, made positive so winding doesn't matter. Overlapping
// triangles count twice, so matching the amount also rules out overlap.
float Area(const std::vector<Vector2>& t) {
    float a = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vector2 u = t[i + 1] - t[i], v = t[i + 2] - t[i];
        a += 0.5f * std::abs(u.x * v.y - u.y * v.x);
    }
    return a;
}

// A point is inside when it lies on the same side of all three edges, whichever way the triangle
// winds. A point exactly on an edge counts as covered.
bool Covers(const std::vector<Vector2>& t, Vector2 p) {
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const auto side = [&](Vector2 a, Vector2 b) {
            return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        };
        const float s0 = side(t[i], t[i + 1]), s1 = side(t[i + 1], t[i + 2]), s2 = side(t[i + 2], t[i]);
        if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) return true;
    }
    return false;
}

}  // namespace

TEST(ImageFill, FillsFromTheOriginByTheAmount) {
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Vector2 filled, empty;
        bool areaIsAmount = true;
    };
    // For the 0.6 case the sweep is 216 degrees: from the bottom through left and top, then 36
    // degrees on, which leaves 54 above the right-hand horizontal. The empty point lies only about
    // 9 degrees above it, so it stays unfilled.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, true, 0.25f, {0.1f, 0.5f}, {0.4f, 0.5f}},
        {FillMethod::Horizontal, 1, true, 0.25f, {0.9f, 0.5f}, {0.6f, 0.5f}},
        {FillMethod::Vertical, 0, true, 0.5f, {0.5f, 0.3f}, {0.5f, 0.7f}},
        {FillMethod::Vertical, 1, true, 0.5f, {0.5f, 0.7f}, {0.5f, 0.3f}},
        // Radial360 from the bottom, clockwise: the first quarter is the bottom-left quadrant.
        {FillMethod::Radial360, 0, true, 0.25f, {0.3f, 0.2f}, {0.7f, 0.2f}},
        {FillMethod::Radial360, 0, false, 0.25f, {0.7f, 0.2f}, {0.3f, 0.2f}},
        {FillMethod::Radial360, 2, true, 0.5f, {0.8f, 0.5f}, {0.2f, 0.5f}},
        // Radial fills sweep an angle, not an area: 0.6 of a turn ends at 54 degrees.
        {FillMethod::Radial360, 0, true, 0.6f, {0.2f, 0.5f}, {0.8f, 0.55f}, false},
        // Radial180 on the bottom edge, clockwise from the left.
        {FillMethod::Radial180, 0, true, 0.5f, {0.1f, 0.3f}, {0.9f, 0.3f}},
        // Radial90 from the bottom-left corner, clockwise from the top.
        {FillMethod::Radial90, 0, true, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},
        {FillMethod::Radial90, 2, false, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},
    };
    for (const Case& c : cases) {
        std::vector<Vector2> t;
        AppendFillTriangles(c.method, c.origin, c.clockwise, c.amount, t);
        const std::string what = std::string(EnumName(c.method)) + " origin " + std::to_string(c.origin) +
                                 (c.clockwise ? " cw " : " ccw ") + std::to_string(c.amount);
        if (c.areaIsAmount) {
            EXPECT_NEAR(Area(t), c.amount, 1e-4f) << what;
        }
        EXPECT_TRUE(Covers(t, c.filled)) << what;
        EXPECT_FALSE(Covers(t, c.empty)) << what;
    }
}

TEST(ImageFill, AmountsOutsideZeroToOneDrawAsTheNearerEnd) {
    for (FillMethod m :
         {FillMethod::Horizontal, FillMethod::Radial90, FillMethod::Radial180, FillMethod::Radial360}) {
        std::vector<Vector2> none, whole;
        AppendFillTriangles(m, 0, true, -0.5f, none);
        // Seven whole turns must still give an area of 1; a sweep that ran on past one turn would
        // add overlapping triangles.
        AppendFillTriangles(m, 0, true, 7.0f, whole);
        EXPECT_TRUE(none.empty()) << EnumName(m);
        EXPECT_NEAR(Area(whole), 1.0f, 1e-4f) << EnumName(m);
    }
}
