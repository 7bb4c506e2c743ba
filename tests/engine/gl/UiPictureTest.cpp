/*
 * Checks how the interface looks over the demo scene: panel, radial fill, text, group alpha, masks
 * and its place among several cameras. Most tests change components, call Draw(), then read pixels
 * relative to an element's laid-out corners or compare stats.drawCalls with an earlier frame.
 * Those counts rest on the whole interface going out in one call, so a mask must not add one and a
 * fully faded panel takes one away. Taps are checked against the same layout through
 * UIEventSystem::Raycast.
 */
#include <gtest/gtest.h>

#include "GlFixture.h"
#include "engine/gl/TextureCache.h"
#include "engine/gl/UiRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIEventSystem.h"

using namespace engine;
using namespace window_testing;

namespace {

class UiPictureTest : public GlFixture {
  protected:
    void SetUp() override {
        GlFixture::SetUp();
        if (IsSkipped()) return;
        scene = BuildDemoScene(*runtime);
    }
    // Centre of an element in screen pixels, plus an offset.
    Rgb AtElement(const Graphic& g, Vector2 offset = {0, 0}) const {
        // Corners 0 and 2 are opposite ones, so half their sum is the centre. The check is an
        // EXPECT because gtest's ASSERT macros cannot stand in a function that returns a value.
        std::array<Vector2, 4> c;
        EXPECT_TRUE(g.rectTransform()->GetScreenCorners(c));
        const Vector2 mid = (c[0] + c[2]) * 0.5f + offset;
        return At(static_cast<int>(mid.x), static_cast<int>(mid.y));
    }
    // Counts the pixels in the element's rectangle with all three channels under 80. Corner 0 is
    // the low end and corner 2 the high end on both axes. The count means text only while whatever
    // lies behind the letters is brighter than that.
    int DarkPixelsIn(const Graphic& g) const {
        std::array<Vector2, 4> c;
        g.rectTransform()->GetScreenCorners(c);
        int dark = 0;
        for (int y = static_cast<int>(c[0].y); y < static_cast<int>(c[2].y); ++y)
            for (int x = static_cast<int>(c[0].x); x < static_cast<int>(c[2].x); ++x) {
                const Rgb p = At(x, y);
                dark += p.r < 80 && p.g < 80 && p.b < 80;
            }
        return dark;
    }

    DemoScene scene;
};

}  // namespace

TEST_F(UiPictureTest, PanelImageFillAndTextDrawOverTheScene) {
    Draw();
    EXPECT_TRUE(Near(AtElement(*scene.panel, {0, 70}), kPanel)) << AtElement(*scene.panel, {0, 70});
    // A radial fill of 0.6 from the bottom, clockwise: the left side is filled, the right is not.
    EXPECT_TRUE(Near(AtElement(*scene.fill, {-30, 0}), scene.fill->color))
        << AtElement(*scene.fill, {-30, 0});
    // 0.6 of a turn is 216 degrees: the whole left side and 36 degrees past the top. This sample
    // lies about 80 degrees past the top, so the panel shows there.
    EXPECT_TRUE(Near(AtElement(*scene.fill, {30, 5}), kPanel)) << AtElement(*scene.fill, {30, 5});
    if (renderer->hasFont()) {
        const int dark = DarkPixelsIn(*scene.label);
        EXPECT_GT(dark, 100) << "glyphs";
        EXPECT_LT(dark, 220 * 60 / 2) << "glyphs, not boxes filling the label";
    }
}

TEST_F(UiPictureTest, TextIsLaidOutWithTheBakedFontsWidths) {
    if (!renderer->hasFont()) GTEST_SKIP() << "no interface font installed";
    scene.label->text = "ii mm";
    // The space counts as a character: index 0 is an i, 2 the space and 3 the first m. They are
    // read before any Draw(), so asking for them must be enough to lay out the new text.
    const auto& chars = scene.label->characters();
    const auto wide = [&](size_t i) { return chars[i].topRight.x - chars[i].bottomLeft.x; };
    EXPECT_LT(wide(0) * 1.5f, wide(3)) << "a narrow i, a wide m";
    Draw();
    EXPECT_GT(DarkPixelsIn(*scene.label), 50) << "still drawn";
}

TEST_F(UiPictureTest, GroupAlphaFadesThePanelWithEverythingOnIt) {
    Draw();
    const int callsShown = stats.drawCalls;
    auto* group = scene.panel->gameObject().AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    Draw();
    const Rgb half = AtElement(*scene.panel, {0, 70});
    EXPECT_FALSE(Near(half, kPanel));
    EXPECT_FALSE(Near(half, kBackground));
    group->alpha = 0.0f;
    Draw();
    EXPECT_EQ(DarkPixelsIn(*scene.label), 0) << "the text goes with its panel";
    EXPECT_EQ(stats.drawCalls, callsShown - 1) << "nothing left to draw: no interface call";
}

TEST_F(UiPictureTest, AMaskClipsWhatLiesUnderItToItsRectangle) {
    // A bar twice as tall as the panel, standing out above and below it.
    GameObject* barObject = GameObject::Create("Bar", &scene.panel->transform());
    auto* barRect = barObject->AddComponent<RectTransform>();
    barRect->anchoredPosition = {120, 0};
    // In canvas units the bar reaches 160 from its centre and the panel 80, so a point 120 up lies
    // between the two ends.
    barRect->sizeDelta = {60, 320};
    auto* bar = barObject->AddComponent<Image>();
    bar->color = Color(0.9f, 0.1f, 0.1f, 1.0f);
    const Vector2 above{0, 120};  // from the bar's centre: out of the panel, still on the bar
    Draw();
    EXPECT_TRUE(Near(AtElement(*bar, above), bar->color)) << "unmasked, the bar stands out";
    const int callsUnmasked = stats.drawCalls;

    auto* mask = scene.panel->gameObject().AddComponent<RectMask2D>();
    Draw();
    EXPECT_TRUE(Near(AtElement(*bar), bar->color)) << AtElement(*bar) << ": inside the panel";
    EXPECT_FALSE(Near(AtElement(*bar, above), bar->color)) << "cut off above the panel";
    EXPECT_FALSE(Near(AtElement(*bar, -above), bar->color)) << "and below it";
    EXPECT_TRUE(Near(AtElement(*scene.panel, {0, 70}), kPanel)) << "the panel itself is inside its mask";
    EXPECT_EQ(stats.drawCalls, callsUnmasked) << "one clip for the whole panel: no extra calls";
    std::array<Vector2, 4> c;
    bar->rectTransform()->GetScreenCorners(c);
    const Vector2 mid = (c[0] + c[2]) * 0.5f;
    EXPECT_EQ(UIEventSystem::Raycast(mid + above), nullptr) << "a tap where the bar is cut off misses it";
    EXPECT_EQ(UIEventSystem::Raycast(mid), bar);

    // A second mask below, narrower than the bar: only where both overlap shows.
    auto* inner = barObject->AddComponent<RectMask2D>();
    GameObject* stripeObject = GameObject::Create("Stripe", &barObject->transform());
    auto* stripeRect = stripeObject->AddComponent<RectTransform>();
    // The stripe reaches 100 to each side and the bar only 30, so a point 60 from the centre is on
    // the stripe but outside the inner mask.
    stripeRect->sizeDelta = {200, 20};
    auto* stripe = stripeObject->AddComponent<Image>();
    stripe->color = Color(0.1f, 0.8f, 0.2f, 1.0f);
    Draw();
    EXPECT_TRUE(Near(AtElement(*stripe), stripe->color));
    EXPECT_FALSE(Near(AtElement(*stripe, {60, 0}), stripe->color)) << "clipped to the bar's width";

    // Both masks have to go for the checks below: the panel's cuts off the ends of the bar, the
    // bar's own cuts off the ends of the stripe.
    inner->SetEnabled(false);
    mask->SetEnabled(false);
    Draw();
    EXPECT_TRUE(Near(AtElement(*bar, above), bar->color)) << "a disabled mask clips nothing";
    EXPECT_TRUE(Near(AtElement(*stripe, {60, 0}), stripe->color));
}

TEST_F(UiPictureTest, TheLayoutFollowsTheWindowSize) {
    Draw();
    const int width = window->framebufferWidth(), height = window->framebufferHeight();
    EXPECT_EQ(engine::Screen::width(), width);
    EXPECT_EQ(engine::Screen::height(), height);
    EXPECT_EQ(renderer->width(), width);
    std::array<Vector2, 4> c;
    scene.panel->rectTransform()->GetScreenCorners(c);
    EXPECT_NEAR((c[0].x + c[2].x) * 0.5f, width * 0.5f, 1.0f)
        << "centred at the bottom of the portrait layout";
}

TEST_F(UiPictureTest, EveryFrameDrawsTheInterfaceOnce) {
    // The test has a UiRenderer of its own, so the vertex list can be built and counted without
    // drawing a frame. textures is declared first and is therefore destroyed after ui.
    TextureCache textures;
    UiRenderer ui(textures);
    ui.Build();
    const size_t first = ui.vertices().size();
    ui.Build();
    EXPECT_EQ(ui.vertices().size(), first) << "building again replaces the list";
    EXPECT_GT(first, 6u * 3) << "panel, fill and four letters";
}

TEST_F(UiPictureTest, ACameraDrawnOverTheInterfaceShowsInFrontOfThePanel) {
    // A reward stand's camera: later than the main one, clearing only depth, with a layer of its
    // own; its model stands where the panel is and far behind the ground the main camera sees.
    constexpr int kStandLayer = 3;
    const Color stand(0.1f, 0.4f, 0.9f, 1.0f);
    scene.camera->cullingMask = ~(1 << kStandLayer);
    GameObject* overlayObject = GameObject::Create("Stand Camera");
    auto* overlay = overlayObject->AddComponent<Camera>();
    overlay->depth = 5;
    overlay->clearFlags = CameraClearFlags::Depth;
    overlay->cullingMask = 1 << kStandLayer;
    std::array<Vector2, 4> c;
    ASSERT_TRUE(scene.panel->rectTransform()->GetScreenCorners(c));
    const Vector2 onPanel = (c[0] + c[2]) * 0.5f + Vector2(-150, 50);
    // Both objects are placed at the same screen pixel, the stand 40 units from the camera and the
    // wall 2. If the overlay camera did not clear depth, the nearer wall would hide the stand.
    Primitive("Stand", PrimitiveType::Box, kStandLayer, overlay->ScreenToWorldPoint({onPanel, 40}), {3, 3, 3},
              Unlit("stand", stand));
    Primitive("Wall", PrimitiveType::Quad, 0, overlay->ScreenToWorldPoint({onPanel, 2}), {2, 2, 1},
              Unlit("wall", Color(1, 1, 1, 1)));
    // The sample positions stay the same at 0.7, so a scene drawn at a lower scale must still
    // cover the window's full size. The last scale stays set for the check after the loop.
    for (const float scale : {1.0f, 0.7f}) {
        renderer->SetScale(scale);
        Draw();
        const std::string what = "scale " + std::to_string(scale);
        EXPECT_EQ(renderer->scale(), scale);
        EXPECT_TRUE(Near(At(static_cast<int>(onPanel.x), static_cast<int>(onPanel.y)), stand))
            << what << ": the stand over the panel and the wall, "
            << At(static_cast<int>(onPanel.x), static_cast<int>(onPanel.y));
        EXPECT_TRUE(Near(AtElement(*scene.panel, {150, 50}), kPanel))
            << what << ": the panel beside it, " << AtElement(*scene.panel, {150, 50});
        EXPECT_EQ(stats.cameras, 2) << what;
    }
    // Clearing colour wipes what was drawn before, so the interface has to come after this camera,
    // while after a depth-only camera it would cover the stand. The clear flags thus decide where
    // in the frame the interface goes.
    overlay->clearFlags = CameraClearFlags::SolidColor;
    overlay->backgroundColor = kBackground;
    Draw();
    EXPECT_TRUE(Near(AtElement(*scene.panel, {150, 50}), kPanel))
        << "a camera that clears its colour stays under the interface";
}
