/*
 * Checks two ways of drawing less: a coarse mesh for far models and shadows, and a scene drawn
 * small and stretched to the full picture. The first is judged by the triangle count of a drawn
 * frame, the second by reading pixels back from a render target filled with plain colours. The
 * target has to go through its steps in order: scale, bind, scene, interface, resolve, read.
 */
#include <gtest/gtest.h>

#include "GlFixture.h"
#include "engine/core/GameObject.h"
#include "engine/gl/RenderTarget.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;
using namespace window_testing;

namespace {

using DetailTest = GlFixture;
using ScaleTest = GlFixture;

}  // namespace

TEST_F(DetailTest, FarModelsAndShadowCastersDrawTheCoarseCut) {
    runtime->SetActiveScene(runtime->CreateScene("detail", 1));
    GameObject::Create("MainCamera")->AddComponent<Camera>();
    // A sphere whose coarse cut is a box, so the triangles tell which one is drawn.
    auto fine = std::make_shared<Mesh>(*Mesh::Primitive(PrimitiveType::Sphere));
    // The sphere was copied into a mesh of its own, so the coarse cut is not attached to the
    // shared primitive.
    fine->lowDetail = Mesh::Primitive(PrimitiveType::Box);
    // Three indices make a triangle, and a box has six faces of two triangles each.
    const long fineTriangles = static_cast<long>(fine->indices.size() / 3), coarseTriangles = 12;
    ASSERT_TRUE(Mesh::Register("detail test sphere", fine));
    GameObject* ball = GameObject::Create("Ball");
    auto* r = ball->AddComponent<MeshRenderer>();
    r->SetMesh("detail test sphere");
    r->SetSharedMaterial(MaterialLibrary::Get("detail test"));

    const struct {
        float distance;
        bool sun;
        long triangles;  // -1: the fine cut in view and the coarse one into the shadow map
    } cases[] = {
        {3.0f, false, fineTriangles},
        {60.0f, false, coarseTriangles},
        {3.0f, true, -1},
    };
    GameObject* sun = nullptr;
    for (const auto& c : cases) {
        ball->transform().SetPosition({0, 0, c.distance});
        // Once made, the sun stays for the cases after it, so those without one must come first or
        // shadow triangles would spoil their counts.
        if (c.sun && !sun) {
            sun = GameObject::Create("Sun");
            sun->transform().SetRotation(Euler(50, -30, 0));
            sun->AddComponent<Light>()->type = LightType::Directional;
        }
        Draw();
        if (c.triangles >= 0) {
            EXPECT_EQ(stats.triangles, c.triangles) << "at " << c.distance << " m";
        } else {
            // What is left after the fine sphere in view is the shadow pass: 12 triangles for one
            // cascade, 24 for two.
            const long shadow = stats.triangles - fineTriangles;
            // Once a cascade it is in.
            EXPECT_TRUE(shadow == coarseTriangles || shadow == 2 * coarseTriangles) << stats.triangles;
        }
    }
}

TEST_F(ScaleTest, ASmallerSceneIsStretchedOverThePictureAndTheInterfaceKeepsItsPixels) {
    // A clear fills the whole target unless the scissor limits it, which makes it a simple way to
    // paint a rectangle. GL counts y from the bottom.
    const auto clear = [](int x, int y, int w, int h, Color c) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, w, h);
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    };
    constexpr int kW = 64, kH = 32;
    const Color red(1, 0, 0, 1), blue(0, 0, 1, 1), green(0, 1, 0, 1);
    for (const int samples : {0, 4}) {
        for (const float scale : {1.0f, 0.5f}) {
            RenderTarget target(samples);
            target.SetScale(scale);
            ASSERT_TRUE(target.Bind(kW, kH));
            // At scale 0.5 the 64 by 32 picture gets a scene of 32 by 16.
            EXPECT_EQ(target.sceneWidth(), static_cast<int>(kW * scale));
            EXPECT_EQ(target.sceneHeight(), static_cast<int>(kH * scale));
            // The scene: red on the left half, blue on the right.
            const int sw = target.sceneWidth(), sh = target.sceneHeight();
            clear(0, 0, sw / 2, sh, red);
            // Taking the rest of the width, not half again, would leave no gap at an odd width.
            clear(sw / 2, 0, sw - sw / 2, sh, blue);
            target.BeginInterface();
            // Uses full picture coordinates even when the scene is half size, which holds just
            // after BeginInterface.
            clear(kW - 1, kH - 1, 1, 1, green);  // one pixel of interface in the top right corner
            target.Resolve();
            std::vector<uint8_t> rgba;
            target.ReadPixels(rgba);
            ASSERT_EQ(rgba.size(), static_cast<size_t>(kW * kH * 4));
            const auto at = [&](int x, int row) {  // row 0 the top
                // Four bytes a pixel: x = 63 in row 0 starts at byte 252.
                const size_t i = (static_cast<size_t>(row) * kW + static_cast<size_t>(x)) * 4;
                return Rgb{rgba[i], rgba[i + 1], rgba[i + 2]};
            };
            const std::string what = std::to_string(samples) + " samples, scale " + std::to_string(scale);
            // Eight pixels in from the edge keeps the sample away from the seam at x = 32, where
            // stretching may mix the two colours.
            EXPECT_TRUE(Near(at(8, kH / 2), red)) << what << at(8, kH / 2);
            EXPECT_TRUE(Near(at(kW - 8, kH / 2), blue)) << what << at(kW - 8, kH / 2);
            EXPECT_TRUE(Near(at(kW - 1, 0), green)) << what << at(kW - 1, 0);
            // At half resolution the green pixel would spread over a 2 by 2 block, so its
            // neighbours to the left and below must still be blue.
            EXPECT_TRUE(Near(at(kW - 2, 0), blue)) << what << ": the interface at full resolution";
            EXPECT_TRUE(Near(at(kW - 1, 1), blue)) << what;
        }
    }
    gl::CheckErrors("the scaled targets");
}
