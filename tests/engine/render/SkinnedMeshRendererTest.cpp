#include <gtest/gtest.h>

#include "StringFields.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "support/LogCapture.h"

using namespace engine;

TEST(SkinnedMeshRenderer, BlendShapeWeightsByIndex) {
    Runtime rt;
    testing_support::LogCapture log;
    auto* eye = GameObject::Create("eye")->AddComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(eye->blendShapeCount(), 0);
    eye->SetBlendShapeCount(4);
    eye->SetBlendShapeWeight(1, 100.0f);
    eye->SetBlendShapeWeight(3, 150.0f);  // not clamped
    EXPECT_EQ(eye->GetBlendShapeWeight(0), 0.0f);
    EXPECT_EQ(eye->GetBlendShapeWeight(1), 100.0f);
    EXPECT_EQ(eye->GetBlendShapeWeight(3), 150.0f);

    eye->SetBlendShapeWeight(4, 1.0f);
    EXPECT_EQ(eye->GetBlendShapeWeight(-1), 0.0f);
    EXPECT_TRUE(log.HasError("Blend shape 4 is out of range on 'eye' (4 shapes)"));
    EXPECT_TRUE(log.HasError("Blend shape -1 is out of range on 'eye' (4 shapes)"));
}

TEST(RenderComponents, AreRegisteredForContent) {
    for (const char* name : {"Camera", "MeshRenderer", "SkinnedMeshRenderer", "Outline", "Light",
                             "ParticleSystem", "LineRenderer", "TrailRenderer"})
        EXPECT_TRUE(ComponentRegistry::Has(name)) << name;
}

namespace {
// Fields as a game component declares them: renderers of any kind by reference, materials by name.
struct Tile {
    std::vector<Ref<Renderer>> meshRends;
    Ref<ParticleSystem> sparks;
    MaterialRef fullMaterial;
    void VisitFields(FieldVisitor& v) {
        v.Field("meshRends", meshRends);
        v.Field("sparks", sparks);
        v.Field("fullMaterial", fullMaterial);
    }
};
}  // namespace

TEST(RenderComponents, GameFieldsHoldRenderersByRefAndMaterialsByName) {
    Runtime rt;
    GameObject* o = GameObject::Create("tile");
    auto* mesh = o->AddComponent<MeshRenderer>();
    Tile tile;
    tile.meshRends.resize(1);
    ASSERT_TRUE(tile.meshRends[0].SetFromObject(mesh));
    EXPECT_EQ(tile.meshRends[0].Get(), mesh);
    EXPECT_FALSE(tile.sparks.SetFromObject(mesh)) << "a mesh renderer is no particle system";
    testing_support::StringFields content;
    content.values = {{"fullMaterial/name", "materials/battery_full"}};
    content.WriteTo(tile);
    ASSERT_TRUE(tile.fullMaterial);
    EXPECT_EQ(tile.fullMaterial->name(), "materials/battery_full");
}
