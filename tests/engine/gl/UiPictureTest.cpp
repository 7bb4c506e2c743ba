#include <gtest/gtest.h>

#include "GlFixture.h"
#include "engine/gl/TextureCache.h"
#include "engine/gl/UiRenderer.h"
#include "engine/ui/CanvasGroup.h"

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
        std::array<Vector2, 4> c;
        EXPECT_TRUE(g.rectTransform()->GetScreenCorners(c));
        const Vector2 mid = (c[0] + c[2]) * 0.5f + offset;
        return At(static_cast<int>(mid.x), static_cast<int>(mid.y));
    }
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
    EXPECT_TRUE(Near(AtElement(*scene.fill, {30, 5}), kPanel)) << AtElement(*scene.fill, {30, 5});
    if (renderer->hasFont()) {
        const int dark = DarkPixelsIn(*scene.label);
        EXPECT_GT(dark, 100) << "glyphs";
        EXPECT_LT(dark, 220 * 60 / 2) << "glyphs, not boxes filling the label";
    }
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
    TextureCache textures;
    UiRenderer ui(textures);
    ui.Build();
    const size_t first = ui.vertices().size();
    ui.Build();
    EXPECT_EQ(ui.vertices().size(), first) << "building again replaces the list";
    EXPECT_GT(first, 6u * 3) << "panel, fill and four letters";
}
