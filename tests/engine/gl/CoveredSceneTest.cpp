#include <gtest/gtest.h>

#include "GlFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

using namespace engine;
using namespace window_testing;

namespace {

class CoveredSceneTest : public GlFixture {};

}  // namespace

// Under an opaque cover over the whole screen the frame draws only the interface; the frame the
// cover starts to fade in draws the scene under it again.
TEST_F(CoveredSceneTest, TheSceneIsNotDrawnWhileACoverHidesIt) {
    DemoScene scene = BuildDemoScene(*runtime);
    GameObject* canvasObject = GameObject::Create("Cover Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>()->sortingOrder = 1;
    GameObject* coverObject = GameObject::Create("Cover", &canvasObject->transform());
    auto* rect = coverObject->AddComponent<RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    auto* cover = coverObject->AddComponent<Image>();
    cover->color = Color(0.5f, 0.0f, 0.5f, 1.0f);
    const Vector3 box = scene.camera->WorldToScreenPoint({0.5f, 0.2f, 7});

    Draw();
    EXPECT_EQ(stats.meshInstances, 0);
    EXPECT_TRUE(Near(At(box), cover->color)) << At(box);

    cover->color.a = 0.0f;
    Draw();
    EXPECT_GT(stats.meshInstances, 0);
    EXPECT_TRUE(Near(At(box), kOutside)) << At(box);
}
