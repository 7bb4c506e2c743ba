#include <gtest/gtest.h>

#include "StringFields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "support/LogCapture.h"

using namespace engine;
using testing_support::StringFields;

namespace {
struct MaterialTest : ::testing::Test {
    Runtime rt;
    void TearDown() override { MaterialLibrary::Clear(); }

    MeshRenderer* MakeRenderer(const char* name, std::initializer_list<const char*> materials) {
        auto* r = GameObject::Create(name)->AddComponent<MeshRenderer>();
        std::vector<MaterialRef> list;
        for (const char* m : materials) list.push_back(MaterialRef::Named(m));
        r->SetSharedMaterials(std::move(list));
        return r;
    }
};
}  // namespace

TEST_F(MaterialTest, NamedParametersWithDefaultsWhenAbsent) {
    Material m("screen");
    EXPECT_EQ(m.shader(), "Standard");
    EXPECT_EQ(m.color(), Color(1.0f)) << "a new material is white";
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_FALSE(m.HasProperty("Vector1_51e77377b684463597764c291d5c68a3"));
    EXPECT_EQ(m.GetFloat("_Scale"), 0.0f);
    EXPECT_EQ(m.GetColor("_Tint"), Color(0.0f));
    EXPECT_EQ(m.GetTextureScale("_MainTex"), Vector2(1.0f));
    EXPECT_EQ(m.GetTexture("_MainTex"), "");

    m.SetFloat("Vector1_51e77377b684463597764c291d5c68a3", 0.25f);
    m.SetFloat("Vector1_51e77377b684463597764c291d5c68a3", 1.5f);  // unclamped, replaces
    m.SetVector("_StartPoint", {1, 2, 3, 0});
    m.SetTextureScale("_Noise", {4, 0.5f});
    m.SetColor({0.2f, 0.4f, 0.6f, 1});
    m.SetTexture("_MainTex", "textures/beam");
    EXPECT_EQ(m.GetFloat("Vector1_51e77377b684463597764c291d5c68a3"), 1.5f);
    EXPECT_TRUE(m.HasProperty("Vector1_51e77377b684463597764c291d5c68a3"));
    EXPECT_EQ(m.GetVector("_StartPoint"), Vector4(1, 2, 3, 0));
    EXPECT_EQ(m.GetTextureScale("_Noise"), Vector2(4, 0.5f));
    EXPECT_EQ(m.GetColor("_Color"), Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(m.GetTexture("_MainTex"), "textures/beam");
    EXPECT_EQ(m.GetFloat("_StartPoint"), 0.0f) << "kinds are kept apart";
}

TEST_F(MaterialTest, TheLibraryMakesOneMaterialPerName) {
    auto a = MaterialLibrary::Get("materials/skin");
    EXPECT_EQ(MaterialLibrary::Get("materials/skin"), a);
    EXPECT_EQ(MaterialLibrary::Find("materials/skin"), a);
    EXPECT_EQ(MaterialLibrary::Find("materials/none"), nullptr);
    EXPECT_EQ(MaterialLibrary::Get(""), nullptr);
    MaterialLibrary::Clear();
    EXPECT_NE(MaterialLibrary::Get("materials/skin"), a);
    EXPECT_EQ(a->name(), "materials/skin") << "held references live on";
}

TEST_F(MaterialTest, RenderersShareUntilTheyAskForTheirOwnCopy) {
    MeshRenderer* first = MakeRenderer("first", {"materials/screen"});
    MeshRenderer* second = MakeRenderer("second", {"materials/screen"});
    Material* shared = first->sharedMaterial().Get();
    ASSERT_EQ(second->sharedMaterial().Get(), shared);

    shared->SetFloat("_On", 1.0f);
    EXPECT_EQ(second->sharedMaterial()->GetFloat("_On"), 1.0f) << "a shared change shows everywhere";

    MaterialRef own = first->material();
    EXPECT_NE(own.Get(), shared);
    EXPECT_EQ(own->GetFloat("_On"), 1.0f) << "the copy starts with the shared values";
    own->SetFloat("_On", 0.0f);
    own->SetColor({1, 0, 0, 1});
    EXPECT_EQ(shared->GetFloat("_On"), 1.0f);
    EXPECT_EQ(shared->color(), Color(1.0f));
    EXPECT_EQ(second->sharedMaterial().Get(), shared);
    EXPECT_EQ(first->sharedMaterial(), own) << "the copy takes the renderer's slot";
    EXPECT_EQ(first->material(), own) << "copied once, then reused";
    EXPECT_EQ(MaterialLibrary::Get("materials/screen").get(), shared);
}

TEST_F(MaterialTest, MaterialsCopiesEverySlotOnce) {
    MeshRenderer* face = MakeRenderer("face", {"eyes/open", "mouth/smile", "nose"});
    const std::vector<MaterialRef> before = face->sharedMaterials();
    const std::vector<MaterialRef>& own = face->materials();
    ASSERT_EQ(own.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_NE(own[i], before[i]) << i;
    const std::vector<MaterialRef> copies = own;
    EXPECT_EQ(face->materials(), copies) << "no second copy";

    // Re-pointing a slot at a shared material makes that slot shared again until the next access.
    face->SetSharedMaterial(1, MaterialRef::Named("mouth/frown"));
    EXPECT_EQ(face->sharedMaterials()[1], MaterialRef::Named("mouth/frown"));
    const std::vector<MaterialRef>& again = face->materials();
    EXPECT_NE(again[1], MaterialRef::Named("mouth/frown"));
    EXPECT_EQ(again[0], copies[0]);
    EXPECT_EQ(again[2], copies[2]);
}

TEST_F(MaterialTest, SlotsOutOfRangeAreReported) {
    testing_support::LogCapture log;
    MeshRenderer* empty = MakeRenderer("empty", {});
    EXPECT_FALSE(empty->material());
    EXPECT_FALSE(empty->sharedMaterial());
    empty->SetSharedMaterial(2, MaterialRef::Named("x"));
    EXPECT_TRUE(log.HasError("Material slot 2 is out of range on 'empty' (0 slots)"));
    empty->SetSharedMaterial(MaterialRef::Named("x"));
    EXPECT_EQ(empty->materialCount(), 1u);
}

TEST_F(MaterialTest, ContentNamesMaterialsAndCopiesKeepTheirRenderersCopies) {
    MeshRenderer* loaded = GameObject::Create("loaded")->AddComponent<MeshRenderer>();
    StringFields content;
    content.values = {
        {"materials/0/name", "materials/skin"}, {"materials/1/name", "materials/eye"}, {"mesh", "capsule"}};
    content.arrays = {{"materials", 2}};
    content.WriteTo(*loaded);
    ASSERT_EQ(loaded->materialCount(), 2u);
    EXPECT_EQ(loaded->sharedMaterials()[0], MaterialRef::Named("materials/skin"));
    EXPECT_EQ(loaded->meshName(), "capsule");
    EXPECT_NE(loaded->mesh(), nullptr);

    // A copy of the object reads the names off the original: its own copy is found by its name.
    MaterialRef own = loaded->material();
    MeshRenderer* copy = GameObject::Create("copy")->AddComponent<MeshRenderer>();
    StringFields::Read(*loaded).WriteTo(*copy);
    EXPECT_EQ(copy->sharedMaterials()[0], own);
    EXPECT_EQ(copy->sharedMaterials()[1], loaded->sharedMaterials()[1]);
    EXPECT_NE(copy->material(), own) << "the copy makes its own on first access";
}

TEST_F(MaterialTest, MaterialFilesFillTheNamedMaterial) {
    MaterialRef used = MaterialRef::Named("materials/tile");  // named by a scene before the file loads
    StringFields file;
    file.values = {
        {"shader", "Map/Tile"}, {"textures/0/name", "_MainTex"}, {"textures/0/value", "tiles/sand"}};
    file.arrays = {{"textures", 1}};
    file.WriteTo(*MaterialLibrary::Get("materials/tile"));
    EXPECT_EQ(used->shader(), "Map/Tile");
    EXPECT_EQ(used->GetTexture("_MainTex"), "tiles/sand");
}

TEST_F(MaterialTest, RenderSettingsNameTheSkyAndResetToDefaults) {
    RenderSettings& settings = RenderSettings::current();
    StringFields scene;
    scene.values = {{"skybox/name", "skies/dusk"}};
    scene.WriteTo(settings);
    EXPECT_EQ(settings.skybox, MaterialRef::Named("skies/dusk"));
    settings.fog = true;
    settings.SetAmbientLight({1, 0, 0, 1});
    EXPECT_EQ(settings.ambientSkyColor, Color(1, 0, 0, 1));
    settings = {};
    EXPECT_FALSE(settings.fog);
    EXPECT_FALSE(settings.skybox);
    EXPECT_EQ(RenderSettings::current().fogMode, FogMode::ExponentialSquared);
}
