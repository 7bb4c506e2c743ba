/*
 * Draws small scenes through the real frame renderer and reads pixels back to check materials,
 * shadows, lights, particles, the sky and the quality steps for slow frames. A typical test writes
 * material files into the fixture's folder, places primitives before the camera, calls Draw and
 * compares the pixel at a projected world point with an expected colour. Draw also leaves counts
 * of draw calls and triangles, which show work that no pixel would. Settings shared by the whole
 * process, such as RenderSettings and HeightSweep, are put back by the tests that change them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ContentFixture.h"
#include "engine/base/MathUtil.h"
#include "engine/content/Validate.h"
#include "engine/core/Transform.h"
#include "engine/gl/FrameBudget.h"
#include "engine/render/HeightSweep.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "support/LogCapture.h"

using namespace engine;
using namespace window_testing;

namespace {

class MaterialPictureTest : public ContentFixture {
  protected:
    // A 2 x 2 quad facing the camera at z = 5, drawn with the named material.
    MeshRenderer* Card(const std::string& material, Vector3 at = {0, 0, 5}) {
        return Primitive("Card", PrimitiveType::Quad, 0, at, {2, 2, 1}, MaterialRef::Named(material));
    }
};

}  // namespace

TEST_F(MaterialPictureTest, MaterialFilesDrawTheirTextureUprightThroughScaleAndOffset) {
    // The colours go top left, top right, bottom left, bottom right, which is what the expected
    // corners below are worked out from.
    WriteQuadrants("textures/quads.png", kRed, kGreen, kBlue, kWhite);
    // The placement is a piece of JSON spliced into the material file before its closing brace, so
    // a piece that isn't empty has to start with a comma.
    struct Case {
        const char* what;
        const char* placement;
        Rgba topLeft, bottomRight;
    };
    const Case cases[] = {
        {"as painted", "", kRed, kWhite},
        {"offset by half across", R"(, "textureOffsets": [{"name": "_MainTex", "value": [0.5, 0]}])", kGreen,
         kBlue},
        {"scaled by 2: the image repeats", R"(, "textureScales": [{"name": "_MainTex", "value": [2, 2]}])",
         kGreen, kBlue},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A new name for each case gives each its own material, so none can pick up the placement
        // of the one before.
        const std::string name = "materials/card" + std::to_string(n++);
        WriteFile(
            name + ".json",
            std::string(
                R"({"shader": "Unlit", "textures": [{"name": "_MainTex", "value": "textures/quads.png"}])") +
                c.placement + "}");
        MeshRenderer* card = Card(name);
        Draw();
        // A quarter of the way in from each corner: the middle of a quadrant (or of a repeat's).
        const Vector3 tl = Screen({-0.5f, 0.5f, 5}), br = Screen({0.5f, -0.5f, 5});
        // With two repeats each copy of the image is one unit wide, and the points above would
        // fall on the seam between copies. Here x = -0.25 is 0.375 across the card, doubled 0.75,
        // and y = 0.75 wraps to 0.75 up the image: the top right quadrant, green.
        const Vector3 tl2 = Screen({-0.25f, 0.75f, 5}), br2 = Screen({0.25f, -0.75f, 5});
        // The choice goes by the case's description, so the repeating case's text has to begin
        // with "scaled".
        const bool repeat = std::string(c.what).starts_with("scaled");
        EXPECT_TRUE(Near(At(repeat ? tl2 : tl), ToColor(c.topLeft), 16))
            << c.what << ": " << At(repeat ? tl2 : tl);
        EXPECT_TRUE(Near(At(repeat ? br2 : br), ToColor(c.bottomRight), 16))
            << c.what << ": " << At(repeat ? br2 : br);
        // The next card stands in the same place, so this one must not be drawn with it.
        card->gameObject().SetActive(false);
    }
}

TEST_F(MaterialPictureTest, AMissingImageDrawsAsACheckerWithOneLogLine) {
    WriteFile("materials/lost.json",
              R"({"shader": "Unlit", "textures": [{"name": "_MainTex", "value": "textures/none.png"}]})");
    WriteFile("build.json", R"({"scenes": []})");
    std::ostringstream report;
    // The result is the number of problems found: just the missing image, as the build file lists
    // no scenes.
    EXPECT_EQ(ValidateContent(folder.path(), report), 1) << report.str();
    EXPECT_NE(report.str().find("no image 'textures/none.png'"), std::string::npos) << report.str();
    testing_support::LogCapture log;
    Card("materials/lost");
    Draw();
    // The second frame shows that the missing image is reported once and not on every draw.
    Draw();
    // The checker: magenta and dark squares, 8 texels each, over the card.
    int magenta = 0, dark = 0;
    // Forty points from x = -0.9 to 0.855, nearly the card's full width, so the row crosses
    // several squares of both kinds.
    for (int i = 0; i < 40; ++i) {
        const Rgb p = At(Screen({-0.9f + i * 0.045f, 0.1f, 5}));
        magenta += p.r > 200 && p.g < 60 && p.b > 200;
        dark += p.r < 70 && p.g < 70 && p.b < 70;
    }
    // The counts are loose because points that fall on a border between squares may match neither
    // colour.
    EXPECT_GT(magenta, 5);
    EXPECT_GT(dark, 5);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u) << "the material file's line and the image's, once each";
}

TEST_F(MaterialPictureTest, CutOutVertexColoursAndSubmeshesDrawWithTheirSlots) {
    // Cut out: the card's transparent left half shows what is behind it.
    WriteQuadrants("textures/half.png", {0, 0, 0, 0}, kRed, {0, 0, 0, 0}, kRed);
    // With the cutoff at 0.5 the texels of alpha 0 are dropped, while the red half is drawn.
    WriteFile("materials/cut.json",
              R"({"shader": "Unlit/Cutout", "floats": [{"name": "_Cutoff", "value": 0.5}],
                  "textures": [{"name": "_MainTex", "value": "textures/half.png"}]})");
    Card("materials/cut");
    // Two quads in one mesh: the left one submesh 0, vertex colour white; the right one submesh 1,
    // vertex colour half grey.
    auto two = std::make_shared<Mesh>(*Mesh::Primitive(PrimitiveType::Quad));
    const Mesh& quad = *Mesh::Primitive(PrimitiveType::Quad);
    two->vertices.clear();
    two->indices.clear();
    two->normals.clear();
    two->uv.clear();
    // Each pass appends a copy of the unit quad moved half a unit sideways, so the two meet at x =
    // 0 and together span -1 to 1.
    for (int side = 0; side < 2; ++side) {
        // The number of vertices already in the mesh. The quad's own indices start at 0, so
        // without this offset the second copy would draw the first one's vertices.
        const auto base = static_cast<uint32_t>(two->vertices.size());
        for (size_t i = 0; i < quad.vertices.size(); ++i) {
            two->vertices.push_back(quad.vertices[i] + Vector3(side ? 0.5f : -0.5f, 0, 0));
            two->normals.push_back(quad.normals[i]);
            two->uv.push_back(quad.uv[i]);
            two->colors.push_back(side ? Color(0.5f, 0.5f, 0.5f, 1) : Color(1.0f));
        }
        for (uint32_t index : quad.indices) two->indices.push_back(base + index);
        // First index and index count. The second range starts where the first ends, and the order
        // of the submeshes decides which material slot each one uses.
        two->submeshes.push_back(
            {static_cast<uint32_t>(side * quad.indices.size()), static_cast<uint32_t>(quad.indices.size())});
    }
    // The bounds were copied from the single quad and would be too small for the pair.
    two->RecalculateBounds();
    // SetMesh finds a mesh by name, so it has to be registered first.
    ASSERT_TRUE(Mesh::Register("test/two_quads", two));
    GameObject* pair = GameObject::Create("Pair");
    // One and a half units down, so the pair spans y from -2 to -1 and stays clear of the card
    // above it.
    pair->transform().SetPosition({0, -1.5f, 5});
    auto* r = pair->AddComponent<MeshRenderer>();
    r->SetMesh("test/two_quads");
    // Slot 0 goes to the left submesh and slot 1 to the right one.
    r->SetSharedMaterials({Unlit("left", Color(1, 0, 0, 1)), Unlit("right", Color(1, 1, 1, 1))});
    Draw();
    EXPECT_TRUE(Near(At(Screen({-0.5f, 0, 5})), kBackground)) << "cut out " << At(Screen({-0.5f, 0, 5}));
    EXPECT_TRUE(Near(At(Screen({0.5f, 0, 5})), ToColor(kRed), 16)) << "kept " << At(Screen({0.5f, 0, 5}));
    EXPECT_TRUE(Near(At(Screen({-0.5f, -1.5f, 5})), Color(1, 0, 0, 1))) << At(Screen({-0.5f, -1.5f, 5}));
    EXPECT_TRUE(Near(At(Screen({0.5f, -1.5f, 5})), Color(0.5f, 0.5f, 0.5f, 1)))
        << "white times the vertex colour " << At(Screen({0.5f, -1.5f, 5}));
    // A face changes expression by putting another material in a slot: the next frame shows it.
    r->SetSharedMaterial(1, Unlit("mouth", Color(0, 0, 1, 1)));
    Draw();
    EXPECT_TRUE(Near(At(Screen({0.5f, -1.5f, 5})), Color(0, 0, 0.5f, 1))) << At(Screen({0.5f, -1.5f, 5}));
}

TEST_F(MaterialPictureTest, TheSunCastsAShadowOnTheGround) {
    camera->transform().SetPosition({0, 4, -6});
    camera->transform().LookAt(Vector3(0, 0, 0));
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetRotation(Euler(90, 0, 0));  // straight down
    sun->AddComponent<Light>()->type = LightType::Directional;
    Primitive("Ground", PrimitiveType::Plane, 0, {0, 0, 0}, {1, 1, 1}, MaterialLibrary::Get("ground"));
    // Its underside is at 1.3 and the shadow reaches 0.6 to each side of the origin. The line of
    // sight to the origin passes the box's front edge at a height of 0.4, so the shaded ground is
    // visible beneath it.
    MeshRenderer* box = Primitive("Box", PrimitiveType::Box, 0, {0, 1.5f, 0}, {1.2f, 0.4f, 1.2f},
                                  MaterialLibrary::Get("box"));
    Draw();
    // The second point is well outside the shadow. A directional light has no falloff, so only the
    // shadow should make the two differ.
    const Rgb shaded = At(Screen({0, 0, 0})), lit = At(Screen({0, 0, -2}));
    EXPECT_LT(shaded.r + 60, lit.r) << "under the box " << shaded << ", in the open " << lit;
    EXPECT_GT(shaded.r, 10) << "ambient light still reaches the shadow";
    // Casters of other meshes join the map's one call: a ball adds its own draw in view only.
    const int calls = stats.drawCalls;
    Primitive("Ball", PrimitiveType::Sphere, 0, {2, 0.5f, 1}, {0.5f, 0.5f, 0.5f},
              MaterialLibrary::Get("box"));
    Draw();
    // One more call and not two: a separate call for the ball in the shadow map would make the
    // difference 2.
    EXPECT_EQ(stats.drawCalls, calls + 1);
    EXPECT_LT(At(Screen({0, 0, 0})).r + 60, lit.r) << "the box's shadow is still there";
    // The box is still drawn here, so this checks the flag alone.
    box->castShadows = false;
    Draw();
    EXPECT_NEAR(At(Screen({0, 0, 0})).r, lit.r, 6) << "a box that casts no shadow";
    // Put back before the renderer is switched off, so that the next check depends on SetEnabled
    // and not on the flag.
    box->castShadows = true;
    box->SetEnabled(false);
    Draw();
    EXPECT_NEAR(At(Screen({0, 0, 0})).r, lit.r, 6) << "no box, no shadow";
}

TEST_F(MaterialPictureTest, CastersOutOfViewThrowTheirShadowInOnlyWhenItReachesTheView) {
    camera->transform().SetPosition({0, 4, -6});
    camera->transform().LookAt(Vector3(0, 0, 0));
    GameObject* sun = GameObject::Create("Sun");
    // At 45 degrees a shadow moves as far sideways as it falls: the box at (8, 8) lands at x = 0,
    // the one at (-9, 1.5) at about x = -10.5.
    sun->transform().SetRotation(Euler(45, -90, 0));  // down and towards -x
    sun->AddComponent<Light>()->type = LightType::Directional;
    Primitive("Ground", PrimitiveType::Plane, 0, {0, 0, 0}, {1, 1, 1}, MaterialLibrary::Get("ground"))
        ->castShadows = false;
    // Up and to the right, out of view; its shadow falls on the middle of the ground.
    MeshRenderer* over =
        Primitive("Over", PrimitiveType::Box, 0, {8, 8, 0}, {1.2f, 0.4f, 1.2f}, MaterialLibrary::Get("box"));
    // To the left, out of view, its shadow going further left.
    MeshRenderer* aside = Primitive("Aside", PrimitiveType::Box, 0, {-9, 1.5f, 0}, {1.2f, 1.2f, 1.2f},
                                    MaterialLibrary::Get("box"));
    Draw();
    const float width = static_cast<float>(renderer->width());
    // A fifth of the screen's width beyond the edge, so that the box itself is out of view and not
    // just its centre. If either were visible, the triangle counts below would say nothing about
    // shadows.
    ASSERT_GT(Screen(over->transform().position()).x, 1.2f * width) << "out of view";
    ASSERT_LT(Screen(aside->transform().position()).x, -0.2f * width) << "out of view";
    // Both boxes are out of view, so triangles they add to this count can only come from the
    // shadow map.
    const long withAside = Draw().triangles;
    const Rgb shaded = At(Screen({0, 0, 0})), lit = At(Screen({0, 0, -2}));
    EXPECT_LT(shaded.r + 40, lit.r) << "under the box out of view " << shaded << ", in the open " << lit;
    // The count must stay the same without this box, which shows it was already left out of the
    // map while enabled.
    aside->SetEnabled(false);
    EXPECT_EQ(Draw().triangles, withAside)
        << "the box whose shadow misses the view is not drawn into the map";
    over->SetEnabled(false);
    EXPECT_LT(Draw().triangles, withAside) << "the one whose shadow reaches the view is";
}

TEST_F(MaterialPictureTest, ACasterWhoseShadowStaysNearDrawsIntoTheNearCascadeOnly) {
    camera->transform().SetPosition({0, 1.8f, 0});
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetRotation(Euler(90, 0, 0));  // straight down
    sun->AddComponent<Light>()->type = LightType::Directional;
    MeshRenderer* ground =
        Primitive("Ground", PrimitiveType::Plane, 0, {0, 0, 10}, {3, 1, 3}, MaterialLibrary::Get("ground"));
    // Keeps the ground out of the shadow map, so it adds its triangles to the count once.
    ground->castShadows = false;
    MeshRenderer* box = Primitive("Box", PrimitiveType::Box, 0, {0, 1.5f, 4}, {1.2f, 0.4f, 1.2f},
                                  MaterialLibrary::Get("box"));
    // A box has six faces of two triangles; the plane's number is taken from its index count,
    // three to a triangle.
    const long boxTriangles = 12,
               groundTriangles = static_cast<long>(Mesh::Primitive(PrimitiveType::Plane)->indices.size() / 3);
    const struct {
        float z;       // of the box
        float shadeZ;  // a point of its shadow on the ground
        int cascades;
    } cases[] = {
        {4.0f, 4.3f, 1},    // the shadow well within the near cascade's reach
        {10.0f, 10.4f, 2},  // the shadow reaching past it, onto ground the far cascade serves
    };
    for (const auto& c : cases) {
        box->transform().SetPosition({0, 1.5f, c.z});
        box->SetEnabled(true);
        const long triangles = Draw().triangles;
        // The box is drawn once in view and once for each cascade it enters: 12 x 2 = 24 triangles
        // for the near case and 12 x 3 = 36 for the far one, on top of the ground.
        EXPECT_EQ(triangles, groundTriangles + boxTriangles * (1 + c.cascades)) << "box at " << c.z << " m";
        const Rgb shaded = At(Screen({0, 0, c.shadeZ}));
        // The same point is read again without the box, so differences in distance or angle to the
        // camera can't pass for a shadow.
        box->SetEnabled(false);
        Draw();
        const Rgb lit = At(Screen({0, 0, c.shadeZ}));
        EXPECT_LT(shaded.r + 40, lit.r)
            << "box at " << c.z << " m: in its shadow " << shaded << ", without it " << lit;
    }
}

TEST_F(MaterialPictureTest, AdditiveParticlesBrightenWhatIsBehindThem) {
    WriteFile(
        "materials/spark.json",
        R"({"shader": "Particles/Additive", "colors": [{"name": "_Color", "value": [0.6, 0.3, 0, 1]}]})");
    GameObject* o = GameObject::Create("Sparks");
    o->transform().SetPosition({0, 0, 5});
    auto* sparks = o->AddComponent<ParticleSystem>();
    // Stops and empties the system, so the particle set by hand below is the only one drawn.
    sparks->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    sparks->SetSharedMaterial(MaterialRef::Named("materials/spark"));
    Particle p;
    p.startSize3D = Vector3(2.0f);
    // Long enough that the time step in Draw doesn't end the particle before it is seen.
    p.startLifetime = p.remainingLifetime = 100.0f;
    sparks->SetParticles(std::span<const Particle>(&p, 1));
    Draw();
    const Rgb centre = At(Screen({0, 0, 5}));
    // Additive blending sums the colours: the background plus 0.6 red and 0.3 green, with blue
    // unchanged.
    EXPECT_TRUE(Near(centre, Color(kBackground.r + 0.6f, kBackground.g + 0.3f, kBackground.b, 1), 14))
        << "background plus the spark's colour " << centre;
    // The particle is 2 units across and reaches 1 unit up, so a point 1.8 above its centre shows
    // the bare background.
    EXPECT_TRUE(Near(At(Screen({0, 1.8f, 5})), kBackground)) << "outside the particle";
}

TEST_F(MaterialPictureTest, EdgesAreSmoothedByMultisampling) {
    MeshRenderer* card = Card("white");
    Unlit("white", Color(1.0f));
    card->transform().SetRotation(Euler(0, 0, 20));  // slanted edges
    Draw();
    ASSERT_GE(renderer->samples(), 4) << "software GL offers 4 samples";
    int between = 0;
    // A row through the card's middle crosses both of its slanted sides.
    const int y = static_cast<int>(Screen({0, 0, 5}).y);
    for (int x = 0; x < renderer->width(); ++x) {
        const Rgb p = At(x, y);
        // Counts pixels whose red lies between the background's and the card's full white, which
        // here come only from blending along an edge.
        between += p.r > 60 && p.r < 245;
    }
    EXPECT_GE(between, 1) << "edge pixels mix the card and the background";
}

TEST_F(MaterialPictureTest, SlowFramesGiveUpMultisamplingAndTheEdgesTurnHard) {
    MeshRenderer* card = Card("white");
    Unlit("white", Color(1.0f));
    card->transform().SetRotation(Euler(0, 0, 20));
    Draw();
    ASSERT_GE(renderer->samples(), 4);
    testing_support::LogCapture log;
    // Frames a little slower than the budget allows, until the renderer judges them.
    for (int i = 0; i < 200 && renderer->samples() > 0; ++i) {
        // The sleep alone makes each frame at least 25 ms. The loop ends as soon as the samples
        // are gone and gives up after 200 frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        Draw();
    }
    EXPECT_EQ(renderer->samples(), 0);
    int said = 0;
    // Matches only the end of the line, as the milliseconds before it differ from run to run.
    for (const auto& line : log.lines)
        said += line.text.ends_with("ms: drawing without multisampling from now on");
    EXPECT_EQ(said, 1) << "one line says so";
    const int y = static_cast<int>(Screen({0, 0, 5}).y);
    int between = 0, white = 0;
    for (int x = 0; x < renderer->width(); ++x) {
        const Rgb p = At(x, y);
        between += p.r > 60 && p.r < 245;
        white += p.r >= 245;
    }
    // Without samples each pixel is either wholly card or wholly background.
    EXPECT_EQ(between, 0) << "no mixed edge pixels without samples";
    EXPECT_GT(white, 10) << "the card is still drawn";
}

TEST_F(MaterialPictureTest, FramesStillSlowShrinkTheSceneAndTheInterfaceKeepsTheScreensSize) {
    MeshRenderer* card = Card("white");
    Unlit("white", Color(1.0f));
    card->transform().SetRotation(Euler(0, 0, 20));
    testing_support::LogCapture log;
    // Slow frames: multisampling goes first, then a window later the scene's full scale.
    for (int i = 0; i < 400 && renderer->scale() == 1.0f; ++i) {
        // The loop stops at the first change of scale, so the check below expects exactly the
        // first reduced step, kScales[1], and not a later one.
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        Draw();
    }
    EXPECT_EQ(renderer->samples(), 0);
    EXPECT_EQ(renderer->scale(), FrameBudget::kScales[1]);
    int said = 0;
    for (const auto& line : log.lines)
        said += line.text.ends_with("ms: drawing the scene at 85% of the screen's size from now on");
    EXPECT_EQ(said, 1) << "one line says so";
    // Only the scene is drawn smaller; the renderer still reports the window's size, so Screen and
    // At need no correction for the scale.
    EXPECT_EQ(renderer->width(), window->framebufferWidth());
    EXPECT_EQ(renderer->height(), window->framebufferHeight());
    EXPECT_TRUE(Near(At(Screen({0, 0, 5})), Color(1.0f))) << "the card is still drawn, in its place";
    // Stretched with linear filtering: its edges are soft, not stair steps.
    const int y = static_cast<int>(Screen({0, 0, 5}).y);
    int between = 0;
    for (int x = 0; x < renderer->width(); ++x) between += At(x, y).r > 60 && At(x, y).r < 245;
    EXPECT_GT(between, 0);
}

TEST_F(MaterialPictureTest, TheSkyShadesFromTheGroundThroughTheHorizonToTheZenith) {
    WriteFile("materials/sky.json",
              R"({"shader": "Skybox", "colors": [{"name": "_SkyTint", "value": [1, 0, 0, 1]},
        {"name": "_HorizonColor", "value": [0, 1, 0, 1]}, {"name": "_GroundColor", "value": [0, 0, 1, 1]}]})");
    // These settings are shared by the whole process, so they are reset right after the draw,
    // before the first expectation.
    RenderSettings::current().skybox = MaterialRef::Named("materials/sky");
    camera->clearFlags = CameraClearFlags::Skybox;
    Draw();
    RenderSettings::current() = {};
    // The camera looks level, so the middle row is the horizon. The three pure colours put each
    // part of the sky in a channel of its own.
    const int x = renderer->width() / 2, h = renderer->height();
    const Rgb top = At(x, h - 2), middle = At(x, h / 2), bottom = At(x, 2);
    // Looser than the other two checks, as the top of the view doesn't look straight up and may
    // still hold some of the horizon's colour.
    EXPECT_GT(top.r, 200) << "up the view: the zenith " << top;
    EXPECT_TRUE(Near(middle, Color(0, 1, 0, 1), 30)) << "level: the horizon " << middle;
    EXPECT_TRUE(Near(bottom, Color(0, 0, 1, 1))) << "below: the ground " << bottom;
}

TEST_F(MaterialPictureTest, APointLightLightsWhatIsInItsRange) {
    camera->transform().SetPosition({0, 4, -6});
    camera->transform().LookAt(Vector3(0, 0, 0));
    RenderSettings::current().ambientMode = AmbientMode::Flat;
    // A dim, even light, so the ground out of the lamp's range has a known grey to compare with.
    RenderSettings::current().ambientSkyColor = Color(0.1f, 0.1f, 0.1f, 1);
    Primitive("Ground", PrimitiveType::Plane, 0, {0, 0, 0}, {1, 1, 1}, MaterialLibrary::Get("ground"));
    GameObject* lamp = GameObject::Create("Alarm");
    lamp->transform().SetPosition({-1, 0.5f, 0});
    auto* light = lamp->AddComponent<Light>();
    light->type = LightType::Point;
    light->color = Color(1, 0, 0, 1);
    light->intensity = 2;
    light->range = 2;
    Draw();
    RenderSettings::current() = {};
    // The lamp hangs 0.5 above the first point. The second is 2.5 across and 0.5 down from it,
    // about 2.55 away and so beyond the range of 2.
    const Rgb near = At(Screen({-1, 0, 0})), far = At(Screen({1.5f, 0, 0}));
    EXPECT_GT(near.r, far.r + 80) << "under the lamp " << near << ", out of its range " << far;
    EXPECT_NEAR(near.g, far.g, 6) << "a red light adds only red";
}

TEST_F(MaterialPictureTest, AHeightSweepShowsTheBeforeLookAboveItsLine) {
    HeightSweep& sweep = HeightSweep::current();
    // A copy of the shared sweep, written back at the end so that later tests don't inherit the
    // property names set here.
    const HeightSweep saved = sweep;
    sweep.lowProperty = "low";
    sweep.topProperty = "top";
    sweep.progressProperty = "progress";
    WriteFile("materials/tile.json",
              R"({"shader": "Unlit", "colors": [{"name": "_Color", "value": [0.2, 0.8, 0.3, 1]}],
        "floats": [{"name": "low", "value": -1}, {"name": "top", "value": 1}, {"name": "progress", "value": 0}]})");
    MeshRenderer* card = Card("materials/tile");
    // The material the card draws with, so a float set here shows in the next Draw without a new
    // card.
    Material& m = *card->materials()[0];
    const Color after(0.2f, 0.8f, 0.3f, 1);
    // The finished colour has a green of about 204, so no pixel can pass for both looks.
    const auto before = [](Rgb p) { return p.r < 110 && p.g < 110 && p.b < 110; };  // dark and grey
    struct Case {
        float progress;
        bool lowAfter, highAfter;  // at a quarter and three quarters up the card
    };
    // The card spans heights -1 to 1, the same as low and top, so progress 0.5 puts the line at
    // height 0, between the two sampled points. Progress 2 must look the same as a finished sweep.
    for (const Case c : {Case{0.0f, false, false}, Case{0.5f, true, false}, Case{1.0f, true, true},
                         Case{2.0f, true, true}}) {
        m.SetFloat("progress", c.progress);
        Draw();
        const Rgb low = At(Screen({0.3f, -0.5f, 5})), high = At(Screen({0.3f, 0.5f, 5}));
        EXPECT_EQ(Near(low, after), c.lowAfter) << "progress " << c.progress << ": " << low;
        // Both looks are checked, so a pixel that is neither, such as bare background of another
        // colour, can't slip through as merely not finished.
        EXPECT_EQ(before(low), !c.lowAfter) << "progress " << c.progress << ": " << low;
        EXPECT_EQ(Near(high, after), c.highAfter) << "progress " << c.progress << ": " << high;
        EXPECT_EQ(before(high), !c.highAfter) << "progress " << c.progress << ": " << high;
    }
    // Mid-sweep the line itself glows.
    m.SetFloat("progress", 0.5f);
    Draw();
    const Vector3 line = Screen({0.3f, 0.0f, 5});
    int brightest = 0;
    // Looks three pixels up and down, since the thin line may not fall exactly on the projected
    // row.
    for (int dy = -3; dy <= 3; ++dy)
        brightest = std::max(brightest, At(static_cast<int>(line.x), static_cast<int>(line.y) + dy).r);
    // Neither look comes near this: the finished colour has a red of about 51 and the dark one
    // stays below 110, so only the glow can reach it.
    EXPECT_GT(brightest, 200);
    // A material without the floats draws as it always did.
    WriteFile("materials/plain.json",
              R"({"shader": "Unlit", "colors": [{"name": "_Color", "value": [0.2, 0.8, 0.3, 1]}]})");
    // The first card stands in the same place and would otherwise be drawn there too. The sweep's
    // property names are still set at this point, which is what makes the plain card a real check.
    card->gameObject().SetActive(false);
    Card("materials/plain");
    Draw();
    EXPECT_TRUE(Near(At(Screen({0.3f, 0.5f, 5})), after)) << At(Screen({0.3f, 0.5f, 5}));
    sweep = saved;
}
