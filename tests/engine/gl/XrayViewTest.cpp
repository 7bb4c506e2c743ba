/*
 * Checks the picture of the demo scene, above all the X-ray screen, a window that shows layer 6
 * where the picture around it shows layer 7. The tests pick points in the world, project them with
 * the scene's main camera and read the colour of that pixel after Draw(). Camera order and masks,
 * outlines, lines, poses and the number of draw calls are checked on the same scene.
 */
#include <gtest/gtest.h>

#include "GlFixture.h"
#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/gl/ProceduralPoses.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Outline.h"

using namespace engine;
using namespace window_testing;

namespace {

class PictureTest : public GlFixture {
  protected:
    void SetUp() override {
        GlFixture::SetUp();
        if (IsSkipped()) return;
        scene = BuildDemoScene(*runtime);
    }
    // Turns a world point into the pixel that At() reads. Inside the tests this name hides the
    // engine's own Screen.
    Vector3 Screen(const Vector3& world) const { return scene.camera->WorldToScreenPoint(world); }

    DemoScene scene;
};

// t is not clamped: 0 gives a, 1 gives b and 3 would overshoot, so the table below names kInside
// itself for an amount of 3.
Color Mix(const Color& a, const Color& b, float t) {
    return a + (b - a) * t;
}

}  // namespace

TEST_F(PictureTest, TheScreenShowsTheInsideWhereTheNormalViewShowsTheOutside) {
    const Vector3 leftHalf = Screen({-0.5f, 0.2f, 7}), rightHalf = Screen({0.5f, 0.2f, 7});
    const Vector3 hiddenBox = Screen({0, 2.5f, 7.5f});
    struct Case {
        const char* what;
        bool screenEnabled;
        float amount;
        Color left;
    };
    const Case cases[] = {
        {"no screen: the normal view", false, 1.0f, kOutside},
        {"screen off: its own colour", true, 0.0f, kScreenOff},
        {"screen half on: fading in", true, 0.5f, Mix(kScreenOff, kInside, 0.5f)},
        {"screen on: layer 6 instead of 7", true, 1.0f, kInside},
        {"an amount past 1 counts as 1", true, 3.0f, kInside},
    };
    // The rows share one scene, so each sets both the enabled flag and the amount. The first row
    // leaves the amount at 1 to show that a disabled screen stays out of the picture whatever its
    // amount.
    for (const Case& c : cases) {
        scene.screen->SetEnabled(c.screenEnabled);
        scene.SetScreenAmount(c.amount);
        Draw();
        EXPECT_TRUE(Near(At(leftHalf), c.left)) << c.what << ": " << At(leftHalf);
        EXPECT_TRUE(Near(At(rightHalf), kOutside))
            << c.what << ": beside the screen the outside shows " << At(rightHalf);
        EXPECT_TRUE(Near(At(hiddenBox), kBackground))
            << c.what << ": layer 12 is drawn nowhere " << At(hiddenBox);
    }
}

TEST_F(PictureTest, TheScreenIsHiddenBehindWhatStandsInFrontOfIt) {
    scene.SetScreenAmount(1.0f);
    // A wall on layer 0 between camera and screen: the X-ray window must not show through it.
    Primitive("Wall", PrimitiveType::Quad, 0, {-0.5f, 0.2f, 2}, {0.5f, 0.5f, 1},
              Unlit("wall", Color(1, 1, 1, 1)));
    Draw();
    EXPECT_TRUE(Near(At(Screen({-0.5f, 0.2f, 2})), Color(1, 1, 1, 1))) << At(Screen({-0.5f, 0.2f, 2}));
    EXPECT_TRUE(Near(At(Screen({-0.5f, 0.2f, 7})), kInside))
        << "the rest of the screen still shows the X-ray view";
}

TEST_F(PictureTest, CamerasDrawInDepthOrderWithTheirOwnMasks) {
    scene.camera->cullingMask = ~(1 << 3);
    GameObject* overlay = GameObject::Create("Overlay");
    auto* top = overlay->AddComponent<Camera>();
    top->depth = 1;
    top->clearFlags = CameraClearFlags::Depth;
    top->cullingMask = 1 << 3;
    // Far behind the person, but drawn by the later camera over a cleared depth buffer.
    Primitive("Badge", PrimitiveType::Box, 3, {0.5f, 0.2f, 30}, {2, 2, 2}, Unlit("badge", kHidden));
    const Vector3 spot = Screen({0.5f, 0.2f, 30});
    Draw();
    EXPECT_TRUE(Near(At(spot), kHidden)) << At(spot);
    // With a mask of 0 the camera draws no object, but it still runs and is counted, so
    // stats.cameras stays 2.
    top->cullingMask = 0;
    Draw();
    EXPECT_TRUE(Near(At(spot), kOutside)) << "the main camera's mask leaves layer 3 out " << At(spot);
    EXPECT_EQ(stats.cameras, 2);
}

TEST_F(PictureTest, OutlinesLinesAndPosesShowInThePicture) {
    auto* outline = scene.outside->gameObject().AddComponent<Outline>();
    outline->outlineWidth = 6;
    outline->outlineColor = Color(1, 0, 1, 1);
    GameObject* lineObject = GameObject::Create("Line");
    auto* line = lineObject->AddComponent<LineRenderer>();
    line->SetPositions(std::vector<Vector3>{{-3, -1, 6}, {3, -1, 6}});
    line->startWidth = line->endWidth = 0.2f;
    line->SetSharedMaterial(Unlit("line", Color(1, 1, 0, 1)));
    Draw();
    // The person's front face ends at x 1, z 7. Three pixels further right is the middle of the
    // 6-pixel outline.
    const Vector3 edge = Screen({1, 0, 7});
    EXPECT_TRUE(Near(At(static_cast<int>(edge.x) + 3, static_cast<int>(edge.y)), Color(1, 0, 1, 1)))
        << At(static_cast<int>(edge.x) + 3, static_cast<int>(edge.y));
    EXPECT_TRUE(Near(At(Screen({0.8f, -1, 6})), Color(1, 1, 0, 1))) << At(Screen({0.8f, -1, 6}));

    // A pose moves the drawn person, not its transform.
    outline->SetEnabled(false);
    auto* animator = scene.outside->gameObject().AddComponent<Animator>();
    animator->SetInteger("pose", 4);
    PoseTable::current() = {};
    PoseTable::current().selectorParameter = "pose";
    ProceduralPose aside;
    // 1.5 times the object's scale of 2 moves the picture up 3 units, so the spot first seen at y
    // 0.2 is looked for at 3.2.
    aside.offset = {0, 1.5f, 0};  // in the object's frame: scaled by its 2
    PoseTable::current().SetIntPose(4, aside);
    Draw();
    EXPECT_FALSE(Near(At(Screen({0.5f, 0.2f, 7})), kOutside)) << "moved away";
    EXPECT_TRUE(Near(At(Screen({0.5f, 3.2f, 7})), kOutside)) << At(Screen({0.5f, 3.2f, 7}));
    EXPECT_EQ(scene.outside->transform().position(), Vector3(0, 0, 8));
    // The table outlives the test, so it is emptied before and after use. The checks above are all
    // EXPECTs, so a failed one still gets here and no pose is left for the next test.
    PoseTable::current() = {};
}

TEST_F(PictureTest, DrawCallsStayTheSameAsTheCrowdGrows) {
    scene.screen->SetEnabled(false);
    auto crowd = MaterialLibrary::Get("crowd");
    // Adds the numbers from up to, but not including, to. Even ones are spheres and odd ones
    // capsules, so the first ten already use both meshes and the next 390 bring no new one. They
    // stand 20 to a row, x from -1.0 to 0.9, and each row is one unit further back.
    const auto addCrowd = [&](int from, int to) {
        for (int i = from; i < to; ++i)
            Primitive("P", i % 2 ? PrimitiveType::Capsule : PrimitiveType::Sphere, 0,
                      {((i % 20) - 10) * 0.1f, -1.0f, 10.0f + static_cast<float>(i / 20)}, Vector3(0.1f),
                      crowd);
    };
    addCrowd(0, 10);
    Draw();
    const int callsAt10 = stats.drawCalls;
    addCrowd(10, 400);
    Draw();
    // The demo scene's own objects count too, so the total is above 400. Without this check a
    // crowd that was not drawn at all would also keep the call count steady.
    EXPECT_GT(stats.meshInstances, 400);
    EXPECT_EQ(stats.drawCalls, callsAt10) << "one call a mesh, however many objects share it";
}
