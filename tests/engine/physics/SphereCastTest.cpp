#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;
using physics_test::ExpectNear;
using physics_test::PhysicsTest;

namespace {
const glm::vec3 kAhead{0, 0, 1};
constexpr float kR = 0.25f;
}  // namespace

// A sphere of radius 0.25 moving along +z past a unit box whose front face is at z = 4.5.
TEST_F(PhysicsTest, SphereCastsTouchFacesEdgesAndCornersExactly) {
    Place<BoxCollider>("box", {0, 0, 5});
    const auto edge = [](float off) { return 4.5f - std::sqrt(kR * kR - off * off); };
    struct Case {
        glm::vec2 start;  // x, y of the path
        bool hits;
        float distance;
        glm::vec3 point;
    } cases[] = {
        {{0, 0}, true, 4.25f, {0, 0, 4.5f}},                 // face
        {{0.6f, 0}, true, edge(0.1f), {0.5f, 0, 4.5f}},      // the centre passes beside the face
        {{0.74f, 0}, true, edge(0.24f), {0.5f, 0, 4.5f}},    // grazing the edge
        {{0.749f, 0}, true, edge(0.249f), {0.5f, 0, 4.5f}},  // barely
        {{0.751f, 0}, false, 0, {}},                         // just past it
        {{0.65f, 0.65f}, true, edge(0.15f * std::sqrt(2.0f)), {0.5f, 0.5f, 4.5f}},  // the corner
        {{0.7f, 0.7f}, false, 0, {}},                                               // beside the corner
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const glm::vec3 origin(c.start, 0);
        ASSERT_EQ(Physics::SphereCast(origin, kR, kAhead, hit), c.hits)
            << "x " << c.start.x << " y " << c.start.y;
        if (!c.hits) continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << "x " << c.start.x;
        ExpectNear(hit.point, c.point, 1e-4f, "point");
        // The normal points from the touched point to the sphere's centre.
        ExpectNear(hit.normal, glm::normalize(origin + kAhead * hit.distance - hit.point), 1e-3f, "normal");
    }
}

TEST_F(PhysicsTest, SphereCastsAgainstRoundShapes) {
    Place<SphereCollider>("sphere", {0, 0, 5});
    Place<CapsuleCollider>("capsule", {10, 0, 5});  // along y; its caps are centred at y = -0.5 and 0.5
    // Both have radius 0.5, so the cast's centre stops 0.75 from the nearest point of their core.
    const auto before = [](float off) { return 5 - std::sqrt(0.75f * 0.75f - off * off); };
    struct Case {
        glm::vec3 origin;
        const char* expected;
        float distance;
    } cases[] = {
        {{0, 0, 0}, "sphere", 4.25f},
        {{0.6f, 0, 0}, "sphere", before(0.6f)},
        {{0.76f, 0, 0}, "", 0},
        {{10, 0.3f, 0}, "capsule", 4.25f},         // the side
        {{10, 1.0f, 0}, "capsule", before(0.5f)},  // the top cap
        {{10, 1.2f, 0}, "capsule", before(0.7f)},
        {{10, 1.3f, 0}, "", 0},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool didHit = Physics::SphereCast(c.origin, kR, kAhead, hit);
        ASSERT_EQ(didHit ? hit.gameObject()->name() : "", c.expected)
            << "from " << c.origin.x << ", " << c.origin.y;
        if (didHit) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.expected;
        }
    }
}

TEST_F(PhysicsTest, ASphereCastIgnoresWhatItStartsTouching) {
    Place<BoxCollider>("start", {0, 0, 0.6f});  // the sphere at the origin reaches z = 0.25, the box z = 0.1
    Place<BoxCollider>("next", {0, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, kR, kAhead, hit));
    EXPECT_EQ(hit.gameObject()->name(), "next");
    EXPECT_FLOAT_EQ(hit.distance, 4.25f);
    // A ray from the same place is not inside the first box, so it stops there.
    EXPECT_EQ(RayHits({0, 0, 0}, kAhead), "start");
    // A zero radius casts a ray.
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0, kAhead, hit));
    EXPECT_EQ(hit.gameObject()->name(), "start");
}
