#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/epsilon.hpp>

#include "engine/base/MathUtil.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

namespace {

::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tolerance) {
    if (glm::all(glm::epsilonEqual(a, b, tolerance))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

struct Pose {
    const char* name;
    Vector3 position;
    Vector3 euler;
};

struct CameraTest : ::testing::Test {
    Runtime rt;
    GameObject* object = GameObject::Create("cam");
    Camera* cam = object->AddComponent<Camera>();
    void TearDown() override { Screen::SetSize(540, 1170); }
    void Place(const Pose& p) {
        object->transform().SetPosition(p.position);
        object->transform().SetEulerAngles(p.euler);
    }
};

const Pose kPoses[] = {
    {"at the origin", {0, 0, 0}, {0, 0, 0}},
    {"raised and turned", {3, 1.8f, -7}, {12, 200, 0}},
    {"rolled and pitched down", {-2, 5, 4}, {60, -35, 20}},
};

}  // namespace

TEST_F(CameraTest, ScreenToWorldAndBackIsTheSamePoint) {
    const Vector3 screenPoints[] = {
        {0, 0, 0.65f}, {540, 1170, 0.65f}, {270, 585, 10}, {37, 1000, 3}, {500, 20, 250}};
    for (float fov : {30.0f, 60.0f, 97.5f, 150.0f})
        for (const Pose& pose : kPoses)
            for (const Vector3& p : screenPoints) {
                cam->fieldOfView = fov;
                Place(pose);
                const Vector3 world = cam->ScreenToWorldPoint(p);
                EXPECT_TRUE(Near(cam->WorldToScreenPoint(world), p, 2e-3f * std::max(1.0f, p.z)))
                    << "fov " << fov << ", " << pose.name;
                // The point lies at depth z along the camera's forward.
                EXPECT_NEAR(glm::dot(world - object->transform().position(), object->transform().forward()),
                            p.z, 1e-3f * p.z);
            }
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndPassThroughTheScreenPoint) {
    for (float fov : {40.0f, 60.0f, 110.0f})
        for (const Pose& pose : kPoses) {
            cam->fieldOfView = fov;
            Place(pose);
            const Transform& t = object->transform();
            const Ray centre = cam->ScreenPointToRay(Vector2(270, 585));
            EXPECT_TRUE(Near(centre.direction, t.forward(), 1e-5f)) << pose.name;
            EXPECT_TRUE(Near(centre.origin, t.position() + t.forward() * cam->nearClipPlane, 1e-5f))
                << pose.name;

            const Vector3 pixel(100, 900, 0);
            const Ray ray = cam->ScreenPointToRay(pixel);
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-6f);
            const Vector3 along = ray.GetPoint(20.0f);
            const Vector3 back = cam->WorldToScreenPoint(along);
            EXPECT_NEAR(back.x, pixel.x, 1e-2f) << pose.name;
            EXPECT_NEAR(back.y, pixel.y, 1e-2f) << pose.name;
        }
}

TEST_F(CameraTest, FieldOfViewIsVerticalAndSplitEvenly) {
    Place(kPoses[1]);
    const Transform& t = object->transform();
    cam->fieldOfView = 60;
    const Vector3 top = cam->ScreenPointToRay(Vector2(270, 1170)).direction;
    const Vector3 bottom = cam->ScreenPointToRay(Vector2(270, 0)).direction;
    EXPECT_NEAR(Angle(t.forward(), top), 30.0f, 1e-3f);
    EXPECT_GT(glm::dot(top, t.up()), 0.0f);
    EXPECT_NEAR(Angle(t.forward(), bottom), 30.0f, 1e-3f);
    EXPECT_LT(glm::dot(bottom, t.up()), 0.0f);
    // Horizontally the half-angle follows the aspect: tan(h) = tan(30) * 540 / 1170.
    const Vector3 right = cam->ScreenPointToRay(Vector2(540, 585)).direction;
    EXPECT_NEAR(Angle(t.forward(), right), std::atan(std::tan(30 * kDeg2Rad) * 540.0f / 1170.0f) * kRad2Deg,
                1e-3f);
    EXPECT_GT(glm::dot(right, t.right()), 0.0f);
}

TEST_F(CameraTest, LeftHandedScreenAxes) {
    // Turned to look along world +X, world +Z is on the camera's left and +Y is up.
    object->transform().SetEulerAngles({0, 90, 0});
    const Vector3 left = cam->WorldToScreenPoint({10, 0, 2});
    EXPECT_LT(left.x, 270.0f);
    EXPECT_NEAR(left.y, 585.0f, 1e-3f);
    EXPECT_NEAR(left.z, 10.0f, 1e-4f);
    EXPECT_GT(cam->WorldToScreenPoint({10, 2, 0}).y, 585.0f);
    EXPECT_LT(cam->WorldToScreenPoint({-10, 0, 0}).z, 0.0f) << "behind the camera";
}

TEST_F(CameraTest, MatricesAgreeWithTheScreenConversions) {
    Place(kPoses[2]);
    cam->fieldOfView = 75;
    for (const Vector3& screen : {Vector3(10, 20, 1), Vector3(530, 1100, 50), Vector3(270, 585, 999)}) {
        const Vector3 world = cam->ScreenToWorldPoint(screen);
        const Vector4 clip = cam->projectionMatrix() * cam->worldToCameraMatrix() * Vector4(world, 1.0f);
        const Vector3 ndc = Vector3(clip) / clip.w;
        EXPECT_NEAR((ndc.x + 1) * 0.5f * 540, screen.x, 2e-2f);
        EXPECT_NEAR((ndc.y + 1) * 0.5f * 1170, screen.y, 2e-2f);
        EXPECT_GE(ndc.z, -1.0f);
        EXPECT_LE(ndc.z, 1.0f);
    }
}

TEST_F(CameraTest, PixelSizeFollowsTheScreen) {
    EXPECT_EQ(cam->pixelWidth(), 540);
    EXPECT_EQ(cam->pixelHeight(), 1170);
    Screen::SetSize(1080, 2340);
    EXPECT_EQ(cam->pixelWidth(), 1080);
    EXPECT_FLOAT_EQ(cam->aspect(), 1080.0f / 2340.0f);
    EXPECT_TRUE(Near(
        cam->ScreenPointToRay(Vector2(1080, 2340)).direction,
        glm::normalize(Vector3(std::tan(30 * kDeg2Rad) * 1080 / 2340, std::tan(30 * kDeg2Rad), 1)), 1e-5f));
}

TEST_F(CameraTest, CullingMaskSelectsLayers) {
    const int normalView = ~((1 << 6) | (1 << 12));
    const int scannerView = (1 << 0) | (1 << 6);
    const struct {
        int mask;
        int layer;
        bool drawn;
    } cases[] = {
        {-1, 0, true},         {-1, 31, true},          {normalView, 0, true},  {normalView, 6, false},
        {normalView, 7, true}, {normalView, 12, false}, {scannerView, 6, true}, {scannerView, 7, false},
        {1 << 31, 31, true},   {1 << 31, 30, false},    {0, 0, false},          {-1, 32, false},
        {-1, -1, false},
    };
    for (const auto& c : cases) {
        cam->cullingMask = c.mask;
        EXPECT_EQ(cam->Draws(c.layer), c.drawn) << "mask " << c.mask << " layer " << c.layer;
    }
}

TEST_F(CameraTest, RenderersAreDrawnOnlyWhenEnabledActiveAndOnAShownLayer) {
    cam->cullingMask = ~(1 << 6);
    GameObject* body = GameObject::Create("body");
    auto* mesh = body->AddComponent<MeshRenderer>();
    EXPECT_TRUE(mesh->DrawnBy(*cam));
    body->SetLayer(6);
    EXPECT_FALSE(mesh->DrawnBy(*cam));
    body->SetLayer(7);
    mesh->SetEnabled(false);
    EXPECT_FALSE(mesh->DrawnBy(*cam));
    mesh->SetEnabled(true);
    body->SetActive(false);
    EXPECT_FALSE(mesh->DrawnBy(*cam));
}

TEST_F(CameraTest, MainIsTheCameraNamedMainCameraElseTheFirstEnabled) {
    EXPECT_EQ(Camera::main(), cam);
    GameObject* other = GameObject::Create("MainCamera");
    auto* named = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::allCameras().size(), 2u);
    EXPECT_EQ(Camera::main(), named);
    other->SetActive(false);
    EXPECT_EQ(Camera::main(), cam);
    EXPECT_EQ(Camera::allCameras().size(), 1u);
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    other->SetActive(true);
    EXPECT_EQ(Camera::main(), named);
    Destroy(other);
    rt.Step(1.0 / 60);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_TRUE(Camera::allCameras().empty());
}

TEST(CameraList, ForgetsCamerasOfAWorldTornDown) {
    {
        Runtime rt;
        GameObject::Create("MainCamera")->AddComponent<Camera>();
        ASSERT_NE(Camera::main(), nullptr);
    }
    EXPECT_TRUE(Camera::allCameras().empty());
}
