#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

using namespace engine;
using CanvasGroupTest = ui_testing::UiFixture;

TEST_F(CanvasGroupTest, AlphaMultipliesThroughTheParents) {
    GameObject& panel = Box("panel", {0, 0}, {200, 200})->gameObject();
    GameObject& row = Box("row", {0, 0}, {200, 50}, &panel)->gameObject();
    auto* icon = Box("icon", {0, 0}, {20, 20}, &row)->gameObject().AddComponent<Image>();
    icon->color.a = 0.8f;
    EXPECT_FLOAT_EQ(icon->effectiveAlpha(), 0.8f) << "no group";
    panel.AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* rowGroup = row.AddComponent<CanvasGroup>();
    rowGroup->alpha = 0.5f;
    EXPECT_FLOAT_EQ(icon->effectiveAlpha(), 0.2f);
    rowGroup->alpha = 3.0f;  // an overshooting fade curve counts as fully opaque
    EXPECT_FLOAT_EQ(icon->effectiveAlpha(), 0.4f);
    canvasObject->AddComponent<CanvasGroup>()->alpha = 0.0f;
    EXPECT_FLOAT_EQ(icon->effectiveAlpha(), 0.0f);
}

TEST_F(CanvasGroupTest, AnyGroupAboveSwitchesInteractionAndRaycastsOff) {
    GameObject& panel = Box("panel", {0, 0}, {200, 200})->gameObject();
    GameObject& leaf = Box("leaf", {0, 0}, {20, 20}, &panel)->gameObject();
    auto* outer = panel.AddComponent<CanvasGroup>();
    auto* inner = leaf.AddComponent<CanvasGroup>();
    EXPECT_TRUE(CanvasGroup::InteractableAt(leaf));
    outer->interactable = false;
    EXPECT_FALSE(CanvasGroup::InteractableAt(leaf)) << "an inner group cannot switch it back on";
    EXPECT_TRUE(CanvasGroup::InteractableAt(*canvasObject));
    inner->blocksRaycasts = false;
    EXPECT_FALSE(CanvasGroup::BlocksRaycastsAt(leaf));
    EXPECT_TRUE(CanvasGroup::BlocksRaycastsAt(panel));
}
