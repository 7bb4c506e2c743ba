#include <gtest/gtest.h>

#include "DemoScene.h"
#include "engine/desktop/PointerMapping.h"
#include "engine/gl/SceneFrame.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;
using namespace window_testing;

TEST(SceneFrame, GathersWhatIsDrawnWithItsMaterialLook) {
    Runtime runtime;
    runtime.SetActiveScene(runtime.CreateScene("s", 1));
    MaterialLibrary::Clear();
    UseXrayLayers();
    auto glass = MaterialLibrary::Get("glass");
    glass->SetColor(Color(1, 1, 1, 0.5f));
    auto* body =
        Primitive("Body", PrimitiveType::Capsule, 7, {0, 0, 0}, Vector3(1), MaterialLibrary::Get("skin"));
    auto* face = Primitive("Face", PrimitiveType::Sphere, 7, {0, 1, 0}, Vector3(1), Unlit("eyes", kInside),
                           &body->transform());
    auto* window = Primitive("Window", PrimitiveType::Box, 0, {}, Vector3(1), glass);
    auto* off = Primitive("Off", PrimitiveType::Box, 0, {}, Vector3(1), MaterialLibrary::Get("skin"));
    off->SetEnabled(false);
    Primitive("Inactive", PrimitiveType::Box, 0, {}, Vector3(1), MaterialLibrary::Get("skin"))
        ->gameObject()
        .SetActive(false);
    auto* screen = Primitive("Screen", PrimitiveType::Quad, 0, {}, Vector3(1), Unlit("screen", kScreenOff));
    screen->sharedMaterial()->SetFloat(kScreenAmount, 1.7f);
    auto* outline = body->gameObject().AddComponent<Outline>();
    outline->outlineWidth = 3;
    GameObject::Create("Sparks")->AddComponent<ParticleSystem>();

    SceneFrame frame;
    frame.Gather(0.0);
    ASSERT_EQ(frame.meshes.size(), 4u) << "disabled renderers and inactive objects are left out";
    const MeshItem &b = frame.meshes[0], &f = frame.meshes[1], &w = frame.meshes[2], &s = frame.meshes[3];
    EXPECT_TRUE(b.look.lit);
    EXPECT_EQ(b.layer, 7);
    EXPECT_FALSE(f.look.lit) << "an Unlit shader";
    EXPECT_EQ(f.look.color, kInside) << "faces show their material's colour";
    EXPECT_EQ(f.model[3], Vector4(0, 1, 0, 1));
    EXPECT_EQ(b.outlineWidth, 3.0f);
    EXPECT_EQ(f.outlineWidth, 3.0f) << "the outline goes round the renderers under its object";
    EXPECT_TRUE(w.transparent());
    EXPECT_FALSE(w.screen);
    EXPECT_TRUE(s.screen);
    EXPECT_EQ(s.screenAmount, 1.0f);
    EXPECT_EQ(frame.effects.size(), 1u);

    screen->sharedMaterial()->SetFloat(kScreenAmount, 0.0f);
    frame.Gather(0.0);
    EXPECT_FALSE(frame.meshes[3].screen) << "a screen that is off draws like any mesh";
    (void)window;
    (void)face;
}

TEST(PointerMapping, CursorBecomesBottomLeftFramebufferPixels) {
    struct Case {
        double x, y;
        int ww, wh, fw, fh;
        Vector2 expected;
    };
    const Case cases[] = {
        {0, 0, 540, 1170, 540, 1170, {0, 1170}},
        {540, 1170, 540, 1170, 540, 1170, {540, 0}},
        {100, 200, 540, 1170, 540, 1170, {100, 970}},
        {100, 200, 540, 1170, 1080, 2340, {200, 1940}},  // a HiDPI window: twice the pixels
    };
    for (const Case& c : cases)
        EXPECT_EQ(CursorToScreenPixels(c.x, c.y, c.ww, c.wh, c.fw, c.fh), c.expected) << c.x << ", " << c.y;
}
