#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceCover.h"
#include "engine/ui/RectMask2D.h"

using namespace engine;

// Only an image that surely paints every pixel hides the scene: the loading cover does; anything
// that lets some of the scene show through does not.
TEST(InterfaceCover, OnlyAWholeOpaqueImageOverTheScreenHidesIt) {
    struct Case {
        const char* what;
        std::function<void(Image&)> change;
        bool hides;
    };
    const Case cases[] = {
        {"a black cover over the screen", [](Image&) {}, true},
        {"one a little wider than the screen",
         [](Image& i) {
             i.rectTransform()->sizeDelta = {40, 40};
         },
         true},
        {"a fade past its first step", [](Image& i) { i.color.a = 0.99f; }, false},
        {"a canvas group fading it",
         [](Image& i) { i.gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f; }, false},
        {"a sprite, which may have holes", [](Image& i) { i.sprite = "splash"; }, false},
        {"filled in part", [](Image& i) { i.fillAmount = 0.5f; }, false},
        {"short of the top",
         [](Image& i) {
             i.rectTransform()->sizeDelta = {0, -10};
         },
         false},
        {"disabled", [](Image& i) { i.SetEnabled(false); }, false},
        {"inactive", [](Image& i) { i.gameObject().SetActive(false); }, false},
        {"clipped by a mask", [](Image& i) { i.gameObject().AddComponent<RectMask2D>(); }, false},
    };
    for (const Case& c : cases) {
        ui_testing::UiWorld world;
        Image* cover = world.Element("cover", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
                           ->gameObject()
                           .AddComponent<Image>();
        cover->color = Color(0, 0, 0, 1);
        c.change(*cover);
        InterfaceCover check;
        EXPECT_EQ(check.HidesScreen(540, 1170), c.hides) << c.what;
    }
}

// Asked every frame: what went since the last frame no longer counts.
TEST(InterfaceCover, AnswersForTheInterfaceOfEachFrame) {
    ui_testing::UiWorld world;
    Image* cover = world.Element("cover", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
                       ->gameObject()
                       .AddComponent<Image>();
    InterfaceCover check;
    EXPECT_TRUE(check.HidesScreen(540, 1170));
    world.canvas->SetEnabled(false);
    EXPECT_FALSE(check.HidesScreen(540, 1170)) << "a canvas switched off hides nothing";
    world.canvas->SetEnabled(true);
    cover->color.a = 0.5f;
    EXPECT_FALSE(check.HidesScreen(540, 1170));
}
