#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/base/MathUtil.h"
#include "engine/base/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using ui_testing::UiFixture;

namespace {

// Screen rectangle of an unrotated element, from its corners.
Rect ScreenRect(const RectTransform& rt) {
    std::array<Vector2, 4> c;
    EXPECT_TRUE(rt.GetScreenCorners(c));
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

void ExpectRect(const Rect& got, float left, float bottom, float right, float top) {
    EXPECT_NEAR(got.x, left, 1e-3f);
    EXPECT_NEAR(got.y, bottom, 1e-3f);
    EXPECT_NEAR(got.x + got.width, right, 1e-3f);
    EXPECT_NEAR(got.y + got.height, top, 1e-3f);
}

}  // namespace

using RectTransformTest = UiFixture;

TEST_F(RectTransformTest, AnchorsAndPivotsPlaceElementsAtEveryScreenSize) {
    // Top-right corner badge, a stretched panel inset by 10 and 20, a box in the panel's
    // bottom-left corner, and a half-width bar pinned by its left edge.
    RectTransform* badge = Element("badge", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50});
    RectTransform* panel = Element("panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40});
    RectTransform* corner = Element("corner", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {50, 50}, &panel->gameObject());
    RectTransform* bar = Element("bar", {0.25f, 0.5f}, {0.75f, 0.5f}, {0, 0.5f}, {0, 100}, {0, 60});

    struct Case {
        int width, height;
        float match;
        Rect badge, panel, corner, bar;  // left, bottom, right, top
    };
    const float s = 1920.0f / 1170.0f;  // matching the height of a 1080 x 1920 screen
    const Case cases[] = {
        {540, 1170, 0, {430, 1100, 530, 1150}, {10, 20, 530, 1150}, {15, 25, 65, 75}, {135, 655, 405, 715}},
        {1080,
         2340,
         0,
         {860, 2200, 1060, 2300},
         {20, 40, 1060, 2300},
         {30, 50, 130, 150},
         {270, 1310, 810, 1430}},
        // A shorter screen keeps the reference width: the canvas is 540 x 960 units.
        {1080,
         1920,
         0,
         {860, 1780, 1060, 1880},
         {20, 40, 1060, 1880},
         {30, 50, 130, 150},
         {270, 1100, 810, 1220}},
        // Keeping the height instead: the canvas is 658.125 x 1170 units.
        {1080,
         1920,
         1,
         {1080 - 110 * s, 1920 - 70 * s, 1080 - 10 * s, 1920 - 20 * s},
         {10 * s, 20 * s, 1080 - 10 * s, 1920 - 20 * s},
         {15 * s, 25 * s, 65 * s, 75 * s},
         {540 - 164.53125f * s, 960 + 70 * s, 540 + 164.53125f * s, 960 + 130 * s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " match " << c.match);
        Screen::SetSize(c.width, c.height);
        canvas->matchWidthOrHeight = c.match;
        // Cases list left, bottom, right, top in the Rect's four slots.
        for (auto [rt, want] :
             {std::pair{badge, c.badge}, {panel, c.panel}, {corner, c.corner}, {bar, c.bar}}) {
            SCOPED_TRACE(rt->name());
            ExpectRect(ScreenRect(*rt), want.x, want.y, want.width, want.height);
        }
    }
}

TEST_F(RectTransformTest, TheCanvasRectangleIsTheScreenInCanvasUnits) {
    auto* rootRect = canvasObject->AddComponent<RectTransform>();
    rootRect->sizeDelta = {1, 1};  // driven by the canvas: ignored
    Screen::SetSize(1080, 1920);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    EXPECT_EQ(rootRect->rect(), (Rect{-270, -480, 540, 960}));
    ExpectRect(ScreenRect(*rootRect), 0, 0, 1080, 1920);
    canvas->matchWidthOrHeight = 0.5f;  // halfway on a log scale between 2 and 1920 / 1170
    EXPECT_NEAR(canvas->scaleFactor(), std::sqrt(2.0f * 1920.0f / 1170.0f), 1e-5f);
}

TEST_F(RectTransformTest, HitsFollowRotationAndScale) {
    // A 100 x 20 bar at the screen centre (270, 585), turned upright, then doubled.
    RectTransform* bar = Box("bar", {0, 0}, {100, 20});
    Transform& t = bar->transform();
    EXPECT_TRUE(bar->ContainsScreenPoint({310, 585}));
    EXPECT_FALSE(bar->ContainsScreenPoint({270, 625}));
    t.SetLocalRotation(Euler({0, 0, 90}));
    EXPECT_FALSE(bar->ContainsScreenPoint({310, 585}));
    EXPECT_TRUE(bar->ContainsScreenPoint({270, 625}));
    t.SetLocalScale({2, 2, 1});
    EXPECT_TRUE(bar->ContainsScreenPoint({270, 585 + 95}));
    EXPECT_TRUE(bar->ContainsScreenPoint({270 + 19, 585}));
    EXPECT_FALSE(bar->ContainsScreenPoint({270 + 21, 585}));
    std::array<Vector2, 4> corners;
    ASSERT_TRUE(bar->GetScreenCorners(corners));
    EXPECT_NEAR(corners[0].x, 290, 1e-3f) << "bottom left turns to the lower right";
    EXPECT_NEAR(corners[0].y, 485, 1e-3f);
    t.SetLocalScale({0, 0, 0});  // a hidden element catches nothing
    EXPECT_FALSE(bar->ContainsScreenPoint({270, 585}));
}

TEST_F(RectTransformTest, OffACanvasThereIsNoScreenRectangle) {
    auto* loose = GameObject::Create("loose")->AddComponent<RectTransform>();
    std::array<Vector2, 4> corners;
    EXPECT_FALSE(loose->GetScreenCorners(corners));
    EXPECT_FALSE(loose->ContainsScreenPoint({0, 0}));
    EXPECT_EQ(loose->rect(), (Rect{-50, -50, 100, 100})) << "its own size still holds";
}
