#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "DemoScene.h"
#include "engine/animation/Animator.h"
#include "engine/desktop/PointerMapping.h"
#include "engine/gl/ProceduralPoses.h"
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

namespace {

// What the piece draws at, worked out from scratch as the old path did: its world matrix, turned
// by the pose of the nearest animator above about that animator.
Matrix4x4 ExpectedModel(const GameObject& object, double time) {
    const Matrix4x4 world = object.transform().localToWorldMatrix();
    const Animator* animator = object.GetComponentInParent<Animator>();
    if (!animator || !animator->isActiveAndEnabled()) return world;
    const Matrix4x4 pose = PoseTable::current().PoseMatrix(*animator, time, &object);
    if (pose == Matrix4x4(1.0f)) return world;
    const Transform& at = animator->transform();
    return at.localToWorldMatrix() * pose * at.worldToLocalMatrix() * world;
}

}  // namespace

// A posed person of rig pieces, gathered frame after frame while it, its joints and its animator
// change: each piece draws exactly where working it out from scratch puts it.
TEST(SceneFrame, KeptPosesAndMatricesFollowEveryChange) {
    Runtime runtime;
    runtime.SetActiveScene(runtime.CreateScene("s", 1));
    MaterialLibrary::Clear();
    PoseTable& table = PoseTable::current();
    table = {};
    table.selectorParameter = "AnimInt";
    table.phaseSpread = 0.5f;
    table.joints = {{"Torso", {0, 1, 0}},
                    {"ArmR", {0.3f, 1.5f, 0}},
                    {"ArmL", {-0.3f, 1.5f, 0}},
                    {"Hand", {0.3f, 1.0f, 0}}};
    ProceduralPose wave;
    wave.bobHeight = 0.1f;
    wave.swayAngle = 5;
    wave.joints = {{"Torso", {0, 10, 0}, {}, {5, 0, 0}},
                   {"ArmR", {0, 0, 60}, {}, {0, 0, 30}, 2},
                   {"Hand", {}, {}, {20, 0, 0}}};
    table.SetIntPose(1, wave);
    ProceduralPose lean;
    lean.rotation = {10, 0, 0};
    lean.joints = {{"ArmL", {0, 0, -40}}};
    table.SetIntPose(2, lean);

    GameObject* holder = GameObject::Create("Person");
    holder->transform().SetPosition({1, 0, 5});
    GameObject* body = GameObject::Create("Outside", &holder->transform());
    Animator* animator = body->AddComponent<Animator>();
    animator->SetInteger("AnimInt", 1);
    // Each piece on its own layer, to find its item.
    int layer = 1;
    const auto piece = [&](const char* name, GameObject* parent, Vector3 at) {
        return Primitive(name, PrimitiveType::Box, layer++, at, Vector3(0.2f), MaterialLibrary::Get("skin"),
                         &parent->transform());
    };
    MeshRenderer* torso = piece("Torso", body, {1, 1.2f, 5});
    MeshRenderer* armR = piece("ArmR", &torso->gameObject(), {1.3f, 1.4f, 5});
    MeshRenderer* armL = piece("ArmL", &torso->gameObject(), {0.7f, 1.4f, 5});
    MeshRenderer* hand = piece("Hand", &armR->gameObject(), {1.3f, 1.0f, 5});
    MeshRenderer* ring = piece("Ring", &hand->gameObject(), {1.3f, 0.9f, 5});
    MeshRenderer* belt = piece("Belt", body, {1, 0.9f, 5});
    const std::vector<MeshRenderer*> pieces{torso, armR, armL, hand, ring, belt};

    SceneFrame frame;
    double time = 0.25;
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"the first frame", [] {}},
        {"nothing changed", [] {}},
        {"time goes on", [&] { time += 1.0 / 60; }},
        {"another pose", [&] { animator->SetInteger("AnimInt", 2); }},
        {"back to the first", [&] { animator->SetInteger("AnimInt", 1); }},
        {"the person walks",
         [&] {
             holder->transform().Translate({0.5f, 0, 0.2f});
         }},
        {"the person turns",
         [&] {
             holder->transform().Rotate({0, 40, 0});
         }},
        {"the animator runs faster", [&] { animator->speed = 2.5f; }},
        {"a hand moves on its arm",
         [&] {
             hand->transform().SetLocalPosition({0.1f, -0.5f, 0});
         }},
        {"the hand goes to the other arm", [&] { hand->transform().SetParent(&armL->transform()); }},
        {"the belt goes under the hand", [&] { belt->transform().SetParent(&hand->transform(), false); }},
        {"the ring is switched off", [&] { ring->SetEnabled(false); }},
        {"and on again", [&] { ring->SetEnabled(true); }},
        {"the left arm is hidden", [&] { armL->gameObject().SetActive(false); }},
        {"and shown", [&] { armL->gameObject().SetActive(true); }},
        {"the animator is switched off", [&] { animator->SetEnabled(false); }},
        {"and on", [&] { animator->SetEnabled(true); }},
        {"an animator of its own on the torso", [&] { torso->gameObject().AddComponent<Animator>(); }},
        {"the rig's pose changes",
         [&] {
             wave.joints[1].rotation = {0, 0, 90};
             table.SetIntPose(1, wave);
         }},
        {"the person goes under another holder",
         [&] {
             GameObject* cart = GameObject::Create("Cart");
             cart->transform().SetPosition({-2, 0.5f, 1});
             holder->transform().SetParent(&cart->transform(), false);
         }},
        {"time goes on again", [&] { time += 1.0 / 60; }},
    };
    for (const Step& s : steps) {
        s.change();
        frame.Gather(time);
        for (const MeshRenderer* r : pieces) {
            const GameObject& object = r->gameObject();
            const auto item = std::find_if(frame.meshes.begin(), frame.meshes.end(),
                                           [&](const MeshItem& m) { return m.layer == object.layer(); });
            const bool drawn = r->enabled() && object.activeInHierarchy();
            ASSERT_EQ(item != frame.meshes.end(), drawn) << s.what << ": " << object.name();
            if (drawn) {
                EXPECT_EQ(item->model, ExpectedModel(object, time)) << s.what << ": " << object.name();
            }
        }
    }
    table = {};
}
