#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIEventSystem.h"

using namespace engine;

namespace {

struct RectMask2DTest : ui_testing::UiFixture {
    // A 200 x 100 window at the screen's centre, and a 400-wide bar inside it.
    RectTransform* window = Box("window", {0, 0}, {200, 100});
    RectTransform* bar = Box("bar", {0, 0}, {400, 40}, &window->gameObject());
    Image* barImage = bar->gameObject().AddComponent<Image>();
    const Vector2 centre{270, 585};
};

}  // namespace

TEST_F(RectMask2DTest, ClipsToTheMaskedRectangleAndNestedMasksOverlap) {
    EXPECT_FALSE(RectMask2D::ClipAt(bar->gameObject())) << "no mask: no clip";
    auto* mask = window->gameObject().AddComponent<RectMask2D>();
    auto clip = RectMask2D::ClipAt(bar->gameObject());
    ASSERT_TRUE(clip);
    EXPECT_EQ(*clip, (Rect{170, 535, 200, 100}));
    EXPECT_EQ(*RectMask2D::ClipAt(window->gameObject()), *clip) << "a mask clips its own object too";

    // A mask below it, offset to the right: only the overlap shows.
    RectTransform* inner = Box("inner", {80, 0}, {100, 200}, &window->gameObject());
    inner->gameObject().AddComponent<RectMask2D>();
    RectTransform* leaf = Box("leaf", {0, 0}, {10, 10}, &inner->gameObject());
    EXPECT_EQ(*RectMask2D::ClipAt(leaf->gameObject()), (Rect{300, 535, 70, 100}));

    mask->SetEnabled(false);
    EXPECT_EQ(*RectMask2D::ClipAt(leaf->gameObject()), (Rect{300, 485, 100, 200}))
        << "a disabled mask is off";

    // Masks that do not overlap leave nothing.
    mask->SetEnabled(true);
    inner->anchoredPosition = {400, 0};
    clip = RectMask2D::ClipAt(leaf->gameObject());
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->width, 0.0f);
}

TEST_F(RectMask2DTest, TapsWhereTheMaskCutsAGraphicOffPassThrough) {
    struct Case {
        Vector2 offset;
        bool masked, hits;
    };
    for (const Case c : {Case{{0, 0}, true, true}, Case{{150, 0}, true, false}, Case{{150, 0}, false, true},
                         Case{{-150, 0}, true, false}}) {
        RectMask2D* mask = window->gameObject().GetComponent<RectMask2D>();
        if (c.masked && !mask) window->gameObject().AddComponent<RectMask2D>();
        if (!c.masked && mask) mask->SetEnabled(false);
        if (c.masked && mask) mask->SetEnabled(true);
        EXPECT_EQ(UIEventSystem::Raycast(centre + c.offset) == barImage, c.hits)
            << c.offset.x << (c.masked ? ", masked" : ", unmasked");
    }
}
