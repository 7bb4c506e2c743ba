/*
 * Runs a camera shake and a field-of-view fit frame by frame in a real engine runtime and checks
 * what they leave on the camera. The rig is built and stepped once before a test asks for a shake.
 * From there the tests alternate steps with reads of the shaking flag and the camera's local
 * position, because a shake plays out over frames. The field-of-view cases build a fresh runtime
 * for each screen size instead.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/level/CamSetting.h"
#include "game/level/CameraControl.h"
#include "support/LogCapture.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

// A rig with the wrapper and its camera as a child, started.
struct CameraRig {
    // As a member, the runtime exists before the constructor body creates the first object in it.
    // The pointers below own nothing.
    engine::Runtime rt;
    game::CameraControl* control = nullptr;
    engine::Camera* camera = nullptr;

    explicit CameraRig(bool withCamera = true) {
        // A fixed seed repeats whatever is drawn from engine::Random, so a test that needs jolts
        // of both signs does not depend on luck.
        engine::Random::InitState(7);
        auto* rig = engine::GameObject::Create("Rig");
        control = rig->AddComponent<game::CameraControl>();
        if (withCamera) {
            camera = engine::GameObject::Create("Cam", &rig->transform())->AddComponent<engine::Camera>();
            // Set before the first step, because a rig without a camera logs an error and ignores
            // shakes.
            control->cam = camera;
        }
        rt.Step(kStep);
    }
    // Relative to the rig, so the rest pose is zero. A rig built without a camera must not call
    // this, as the pointer is null.
    glm::vec3 Offset() const { return camera->transform().localPosition(); }

    // Steps until the shake flag drops; the game time it dropped at, or -1 past `limit` frames.
    double RunWhileShaking(int limit = 600) {
        // 600 frames are 10 s, well past the 1 s of the longest shake run through here, so -1
        // means the flag is stuck.
        for (int i = 0; i < limit && control->cameraShaking; ++i) rt.Step(kStep);
        return control->cameraShaking ? -1.0 : engine::Time::timeAsDouble();
    }
};

bool WithinStrength(const glm::vec3& offset, const glm::vec3& strength) {
    return std::fabs(offset.x) <= strength.x && std::fabs(offset.y) <= strength.y &&
           std::fabs(offset.z) <= strength.z;
}

}  // namespace

TEST(CameraShake, OverlappingRequestsAddUpToOneShake) {
    struct Case {
        const char* name;
        float first, second;
        int gapFrames;  // -1: no second request
        double length;  // seconds from the first request to the flag dropping
    };
    // A jolt takes three frames at 60 fps, so the length is checked every 0.05 s.
    const Case cases[] = {
        {"one shake", 0.5f, 0.0f, -1, 0.5},
        {"second 0.2 s later", 0.5f, 0.5f, 12, 1.0},
        {"second at once", 0.3f, 0.4f, 0, 0.7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CameraRig w;
        const double t0 = engine::Time::timeAsDouble();
        w.control->CameraShake(c.first);
        if (c.gapFrames >= 0) {
            for (int i = 0; i < c.gapFrames; ++i) w.rt.Step(kStep);
            EXPECT_TRUE(w.control->cameraShaking);
            w.control->CameraShake(c.second);
            // The duration is the sum of the requests, not the time left: 0.5 + 0.5 gives 1.0
            // although 0.2 s have already played.
            EXPECT_FLOAT_EQ(w.control->shakeDuration, c.first + c.second);
        }
        const double end = w.RunWhileShaking();
        ASSERT_GE(end, 0.0);
        EXPECT_GE(end - t0, c.length - 1e-4);
        EXPECT_LE(end - t0, c.length + 0.05 + 1e-4);
    }
}

TEST(CameraShake, StaysWithinStrengthAndEndsAtRestPose) {
    CameraRig w;
    w.control->shakeStrength = {0.2f, 0.05f, 0.1f};
    w.control->CameraShake(0.4f);
    // Guards against a shake that never moves, which would pass the strength check on every frame.
    bool moved = false;
    while (w.control->cameraShaking) {
        EXPECT_TRUE(WithinStrength(w.Offset(), w.control->shakeStrength));
        moved = moved || w.Offset() != glm::vec3(0.0f);
        w.rt.Step(kStep);
    }
    EXPECT_TRUE(moved);
    // The return takes one jolt's time and lands exactly on local zero.
    w.rt.Step(kStep);
    w.rt.Step(kStep);
    EXPECT_EQ(w.Offset(), glm::vec3(0.0f));
    w.rt.Step(kStep);
    EXPECT_EQ(w.Offset(), glm::vec3(0.0f));
}

TEST(CameraShake, AJoltWithAFullCurveLandsOnItsTargetWithOneSignForAllAxes) {
    CameraRig w;
    w.control->shakeCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    w.control->shakeStrength = {0.3f, 0.3f, 0.3f};
    // Two seconds at about 0.05 s a jolt give some 40 jolts, enough for both signs to turn up.
    w.control->CameraShake(2.0f);
    int positive = 0, negative = 0;
    while (w.control->cameraShaking) {
        const glm::vec3 o = w.Offset();
        EXPECT_TRUE(WithinStrength(o, w.control->shakeStrength));
        // Zero counts for both directions, so the rest pose before the first jolt passes too.
        const bool allUp = o.x >= 0 && o.y >= 0 && o.z >= 0;
        const bool allDown = o.x <= 0 && o.y <= 0 && o.z <= 0;
        EXPECT_TRUE(allUp || allDown) << o.x << " " << o.y << " " << o.z;
        positive += o.x > 0;
        negative += o.x < 0;
        w.rt.Step(kStep);
    }
    EXPECT_GT(positive, 0);
    EXPECT_GT(negative, 0);
}

TEST(CameraShake, DeactivatingTheRigMidShakeRestoresThePoseAndLaterShakesStillRun) {
    CameraRig w;
    w.control->shakeCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    w.control->CameraShake(1.0f);
    w.rt.Step(kStep);
    ASSERT_NE(w.Offset(), glm::vec3(0.0f));
    w.control->gameObject().SetActive(false);
    // No step in between: the flag and the pose are restored within the SetActive call.
    EXPECT_FALSE(w.control->cameraShaking);
    EXPECT_EQ(w.Offset(), glm::vec3(0.0f));

    w.control->gameObject().SetActive(true);
    w.control->CameraShake(0.2f);
    // The interrupted second is forgotten; a leftover would make this 1.2.
    EXPECT_FLOAT_EQ(w.control->shakeDuration, 0.2f);
    EXPECT_GE(w.RunWhileShaking(), 0.0);
}

TEST(CameraShake, DisablingOnlyTheBehaviourLetsTheShakeFinish) {
    CameraRig w;
    w.control->CameraShake(0.3f);
    w.control->SetEnabled(false);
    EXPECT_TRUE(w.control->cameraShaking);
    EXPECT_GE(w.RunWhileShaking(), 0.0);
    w.rt.Step(kStep);
    w.rt.Step(kStep);
    EXPECT_EQ(w.Offset(), glm::vec3(0.0f));
}

TEST(CameraShake, WithoutACameraLogsOnceAndIgnoresShakes) {
    // Has to exist before the rig, since the error is logged while the rig is being built and
    // stepped.
    testing_support::LogCapture log;
    CameraRig w(false);
    EXPECT_TRUE(log.HasError("Camera is null"));
    w.control->CameraShake(0.5f);
    EXPECT_FALSE(w.control->cameraShaking);
    EXPECT_EQ(engine::Runtime::Current().routines().RunningCount(), 0u);
}

TEST(CamSetting, FitsTheFieldOfViewToTheScreen) {
    struct Case {
        int width, height;
        float fov;
    };
    // The expected angle is 45 times height over width, held between 50 and 160. For 1080 x 2340
    // that is 45 * 2.1667 = 97.5, while 100 x 1000 would give 450 and ends at 160.
    const Case cases[] = {
        {1080, 2340, 97.5f},  // tall phone
        {1000, 1000, 50.0f},  // square: 45 clamps up
        {2340, 1080, 50.0f},  // landscape
        {100, 1000, 160.0f},  // very tall: clamps down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        engine::Runtime rt;
        // The size must be in place before the step in which the component fits the camera.
        engine::Screen::SetSize(c.width, c.height);
        auto* object = engine::GameObject::Create("Cam");
        auto* camera = object->AddComponent<engine::Camera>();
        object->AddComponent<game::CamSetting>();
        rt.Step(kStep);
        EXPECT_FLOAT_EQ(camera->fieldOfView, c.fov);
    }
    // The size is set through a static call, so the last case's 100 x 1000 is not left behind for
    // other tests.
    engine::Screen::SetSize(540, 1170);
}

TEST(CamSetting, RemovesItselfWithoutACamera) {
    engine::Runtime rt;
    auto* object = engine::GameObject::Create("NoCam");
    object->AddComponent<game::CamSetting>();
    rt.Step(kStep);
    rt.Step(kStep);
    EXPECT_EQ(object->GetComponent<game::CamSetting>(), nullptr);
}
