/*
 * Checks what SceneFrame::Gather collects for drawing, and how a cursor position becomes
 * framebuffer pixels. The two longer tests keep one SceneFrame alive through a list of changes,
 * gathering after each, to show that nothing it holds over from earlier frames goes stale. One
 * compares the matrices with ExpectedModel, which works them out from the transforms and the pose
 * table; the other compares whole items with those of a SceneFrame made anew at each step. The
 * material library, the current pose table and the content root are shared beyond a single test,
 * so the tests that use them clear or set them first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>

#include "DemoScene.h"
#include "engine/animation/Animator.h"
#include "engine/content/Content.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Destroy.h"
#include "engine/core/Scene.h"
#include "engine/desktop/PointerMapping.h"
#include "engine/gl/ProceduralPoses.h"
#include "engine/gl/SceneFrame.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "support/TempFolder.h"

using namespace engine;
using namespace window_testing;

TEST(SceneFrame, GathersWhatIsDrawnWithItsMaterialLook) {
    Runtime runtime;
    runtime.SetActiveScene(runtime.CreateScene("s", 1));
    MaterialLibrary::Clear();
    UseXrayLayers();
    auto glass = MaterialLibrary::Get("glass");
    // The alpha of 0.5 is what makes the window's item count as transparent further down.
    glass->SetColor(Color(1, 1, 1, 0.5f));
    auto* body =
        Primitive("Body", PrimitiveType::Capsule, 7, {0, 0, 0}, Vector3(1), MaterialLibrary::Get("skin"));
    auto* face = Primitive("Face", PrimitiveType::Sphere, 7, {0, 1, 0}, Vector3(1), Unlit("eyes", kInside),
                           &body->transform());
    auto* window = Primitive("Window", PrimitiveType::Box, 0, {}, Vector3(1), glass);
    auto* off = Primitive("Off", PrimitiveType::Box, 0, {}, Vector3(1), MaterialLibrary::Get("skin"));
    // Two different reasons to be left out: here the renderer is disabled on an active object,
    // below the renderer is enabled but its object is inactive.
    off->SetEnabled(false);
    Primitive("Inactive", PrimitiveType::Box, 0, {}, Vector3(1), MaterialLibrary::Get("skin"))
        ->gameObject()
        .SetActive(false);
    auto* screen = Primitive("Screen", PrimitiveType::Quad, 0, {}, Vector3(1), Unlit("screen", kScreenOff));
    // Set above 1 on purpose: the gathered amount must come out limited to 1.
    screen->sharedMaterial()->SetFloat(kScreenAmount, 1.7f);
    // The outline sits on the body's object, and the face is a child of it, so both items must
    // carry its width.
    auto* outline = body->gameObject().AddComponent<Outline>();
    outline->outlineWidth = 3;
    GameObject::Create("Sparks")->AddComponent<ParticleSystem>();

    SceneFrame frame;
    frame.Gather(0.0);
    // Stops the test here on a wrong count, since the next line indexes items 0 to 3. The items
    // come in the order the objects were created.
    ASSERT_EQ(frame.meshes.size(), 4u) << "disabled renderers and inactive objects are left out";
    const MeshItem &b = frame.meshes[0], &f = frame.meshes[1], &w = frame.meshes[2], &s = frame.meshes[3];
    EXPECT_TRUE(b.look->lit);
    EXPECT_EQ(b.layer, 7);
    EXPECT_FALSE(f.look->lit) << "an Unlit shader";
    EXPECT_EQ(f.look->color, kInside) << "faces show their material's colour";
    EXPECT_EQ(f.model[3], Vector4(0, 1, 0, 1));
    EXPECT_EQ(b.outlineWidth, 3.0f);
    EXPECT_EQ(f.outlineWidth, 3.0f) << "the outline goes round the renderers under its object";
    EXPECT_TRUE(w.transparent());
    EXPECT_FALSE(w.screen);
    EXPECT_TRUE(s.screen);
    EXPECT_EQ(s.screenAmount, 1.0f);
    EXPECT_EQ(frame.effects.size(), 1u);

    // The references taken above point into frame.meshes, which the next Gather may rewrite, so
    // the screen's item is indexed afresh afterwards.
    screen->sharedMaterial()->SetFloat(kScreenAmount, 0.0f);
    frame.Gather(0.0);
    EXPECT_FALSE(frame.meshes[3].screen) << "a screen that is off draws like any mesh";
    (void)window;
    (void)face;
}

TEST(PointerMapping, CursorBecomesBottomLeftFramebufferPixels) {
    // A cursor position in window units from the top left, the window size, the framebuffer size
    // and the pixel expected. In the last case the framebuffer is twice the window, so (100, 200)
    // becomes (100 * 2, (1170 - 200) * 2) = (200, 1940). A y of 0 maps to the full height, 1170,
    // not to 1169.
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
    // The nearest animator decides alone: if it is disabled the piece stays unposed, even with an
    // enabled one further up.
    const Animator* animator = object.GetComponentInParent<Animator>();
    if (!animator || !animator->isActiveAndEnabled()) return world;
    const Matrix4x4 pose = PoseTable::current().PoseMatrix(*animator, time, &object);
    // Leaving early is needed for exact comparison: multiplying by the animator's matrix and its
    // inverse would bring in rounding even with an identity pose between them.
    if (pose == Matrix4x4(1.0f)) return world;
    const Transform& at = animator->transform();
    // Read from right to left: the piece goes to world space, then into the animator's space,
    // where the pose is defined, is posed there, and goes back to world space.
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
    // The reference is to the shared table itself, so this assignment throws away whatever an
    // earlier test left in it.
    table = {};
    table.selectorParameter = "AnimInt";
    table.phaseSpread = 0.5f;
    table.joints = {{"Torso", {0, 1, 0}},
                    {"ArmR", {0.3f, 1.5f, 0}},
                    {"ArmL", {-0.3f, 1.5f, 0}},
                    {"Hand", {0.3f, 1.0f, 0}}};
    ProceduralPose wave;
    // This pose bobs, sways and swings its joints, so its matrices change with time. The lean
    // below sets fixed turns, so switching between the two goes from a moving pose to a still one
    // and back.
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

    // The animator sits one level below the object that gets moved. When the holder walks or
    // turns, the body's local transform stays the same and only its world matrix changes, which
    // the kept matrices have to notice.
    GameObject* holder = GameObject::Create("Person");
    holder->transform().SetPosition({1, 0, 5});
    GameObject* body = GameObject::Create("Outside", &holder->transform());
    Animator* animator = body->AddComponent<Animator>();
    animator->SetInteger("AnimInt", 1);
    // Each piece on its own layer, to find its item.
    int layer = 1;
    // Layers are handed out in order of creation, from 1 for the torso to 6 for the belt. They
    // must stay unique, because the check below finds a piece's item by its layer.
    const auto piece = [&](const char* name, GameObject* parent, Vector3 at) {
        return Primitive(name, PrimitiveType::Box, layer++, at, Vector3(0.2f), MaterialLibrary::Get("skin"),
                         &parent->transform());
    };
    MeshRenderer* torso = piece("Torso", body, {1, 1.2f, 5});
    MeshRenderer* armR = piece("ArmR", &torso->gameObject(), {1.3f, 1.4f, 5});
    MeshRenderer* armL = piece("ArmL", &torso->gameObject(), {0.7f, 1.4f, 5});
    MeshRenderer* hand = piece("Hand", &armR->gameObject(), {1.3f, 1.0f, 5});
    // Ring and belt have no joint of their own in the table. The ring follows the hand's chain,
    // while the belt, directly under the body, takes the body's pose alone until a later step puts
    // it under the hand.
    MeshRenderer* ring = piece("Ring", &hand->gameObject(), {1.3f, 0.9f, 5});
    MeshRenderer* belt = piece("Belt", body, {1, 0.9f, 5});
    const std::vector<MeshRenderer*> pieces{torso, armR, armL, hand, ring, belt};

    SceneFrame frame;
    // Time moves in two of the steps and stands still in the others, so there a stale matrix can
    // come only from the change itself.
    double time = 0.25;
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The steps build on one another and their order matters. By the time the left arm is hidden,
    // the hand hangs under it, with the ring and the belt under the hand, so four pieces must
    // vanish and two stay. The animator added to the torso later becomes the nearest one for the
    // pieces below it; it has no AnimInt, and the table has no pose 0 to fall back on, so it gives
    // the rest pose.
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
             // Setting value 1 again replaces its entry. No transform or animator parameter
             // changes here, so the frame has to notice a change in the table itself.
             wave.joints[1].rotation = {0, 0, 90};
             table.SetIntPose(1, wave);
         }},
        {"the person goes under another holder",
         [&] {
             // A new parent above the top of the person moves the whole chain without touching the
             // transforms of the pieces.
             GameObject* cart = GameObject::Create("Cart");
             cart->transform().SetPosition({-2, 0.5f, 1});
             holder->transform().SetParent(&cart->transform(), false);
         }},
        {"time goes on again", [&] { time += 1.0 / 60; }},
    };
    for (const Step& s : steps) {
        s.change();
        // The same frame is used for every step, so matrices kept from the step before are there
        // to go wrong.
        frame.Gather(time);
        for (const MeshRenderer* r : pieces) {
            const GameObject& object = r->gameObject();
            const auto item = std::find_if(frame.meshes.begin(), frame.meshes.end(),
                                           [&](const MeshItem& m) { return m.layer == object.layer(); });
            // An item must be present exactly when the piece is drawn. This also catches an item
            // left behind after its renderer was switched off.
            const bool drawn = r->enabled() && object.activeInHierarchy();
            ASSERT_EQ(item != frame.meshes.end(), drawn) << s.what << ": " << object.name();
            if (drawn) {
                // Equality is exact, with no tolerance: a kept matrix must be the very one that
                // working it out again gives.
                EXPECT_EQ(item->model, ExpectedModel(object, time)) << s.what << ": " << object.name();
            }
        }
    }
    // Empties the shared table so that these poses do not reach later tests.
    table = {};
}

namespace {

// A person of rig pieces, a crate, a lamp of two material slots and a scanner screen, as a content
// file loads them.
constexpr const char* kKeptScene = R"({"objects": [
  {"id": "person", "position": [0, 0, 5]},
  {"id": "body", "parent": "person", "components": [{"type": "Animator"}]},
  {"id": "torso", "name": "Torso", "parent": "body", "position": [0, 1.2, 0], "layer": 7, "components": [
    {"type": "MeshRenderer", "fields": {"mesh": "box", "materials": [{"name": "materials/skin"}]}}]},
  {"id": "arm", "name": "ArmR", "parent": "torso", "position": [0.4, 0.2, 0], "layer": 7, "components": [
    {"type": "MeshRenderer", "fields": {"mesh": "capsule", "materials": [{"name": "materials/skin"}]}}]},
  {"id": "hat", "parent": "torso", "position": [0, 0.6, 0], "layer": 7, "components": [
    {"type": "MeshRenderer", "fields": {"mesh": "sphere", "materials": [{"name": "materials/felt"}]}}]},
  {"id": "crate", "position": [2, 0, 5], "components": [
    {"type": "MeshRenderer", "fields": {"mesh": "box", "materials": [{"name": "materials/wood"}]}}]},
  {"id": "lamp", "position": [-2, 1, 5], "components": [
    {"type": "MeshRenderer", "fields": {"mesh": "sphere",
      "materials": [{"name": "materials/glass"}, {"name": "materials/wood"}]}}]},
  {"id": "screen", "position": [0, 1, 4], "components": [
    {"type": "MeshRenderer", "fields": {"mesh": "quad", "materials": [{"name": "materials/screen"}]}}]}
]})";

// Compares by value, one field at a time, so that a failure names the field as well as the step. A
// field added to MaterialLook needs a line here, or a stale value in it would go unnoticed.
void ExpectSameLook(const MaterialLook& a, const MaterialLook& b, const std::string& what) {
    EXPECT_EQ(a.color, b.color) << what;
    EXPECT_EQ(a.emission, b.emission) << what;
    EXPECT_EQ(a.textureST, b.textureST) << what;
    EXPECT_EQ(a.texture, b.texture) << what;
    EXPECT_EQ(a.cutoff, b.cutoff) << what;
    EXPECT_EQ(a.blend, b.blend) << what;
    EXPECT_EQ(a.lit, b.lit) << what;
    EXPECT_EQ(a.twoSided, b.twoSided) << what;
    EXPECT_EQ(a.sweepLine, b.sweepLine) << what;
}

// Every item as gathering from scratch writes it.
void ExpectSameItems(const SceneFrame& kept, const SceneFrame& fresh, const std::string& what) {
    // The loop indexes both lists with one counter, so the sizes must match first. A failed ASSERT
    // leaves this helper only: the calling test goes on with its next step.
    ASSERT_EQ(kept.meshes.size(), fresh.meshes.size()) << what;
    for (size_t i = 0; i < kept.meshes.size(); ++i) {
        // Items are paired by position, so the kept frame must also hold the order a fresh one
        // has, for example after an object is hidden and shown again.
        const MeshItem &a = kept.meshes[i], &b = fresh.meshes[i];
        const std::string at = what + ", item " + std::to_string(i);
        EXPECT_EQ(a.mesh, b.mesh) << at;
        EXPECT_EQ(a.firstIndex, b.firstIndex) << at;
        EXPECT_EQ(a.indexCount, b.indexCount) << at;
        EXPECT_EQ(a.layer, b.layer) << at;
        EXPECT_EQ(a.model, b.model) << at;
        EXPECT_EQ(a.boundsCenter, b.boundsCenter) << at;
        EXPECT_EQ(a.boundsRadius, b.boundsRadius) << at;
        EXPECT_EQ(a.castShadows, b.castShadows) << at;
        EXPECT_EQ(a.screen, b.screen) << at;
        EXPECT_EQ(a.screenAmount, b.screenAmount) << at;
        EXPECT_EQ(a.outlineWidth, b.outlineWidth) << at;
        EXPECT_EQ(a.outlineColor, b.outlineColor) << at;
        // The looks are compared through their pointers, since the two frames need not point at
        // the same look object.
        ExpectSameLook(*a.look, *b.look, at);
    }
}

}  // namespace

// The items kept from frame to frame, through the frame loop, after each change a level makes:
// what is drawn is what gathering from scratch draws.
TEST(SceneFrame, KeptItemsFollowEveryChangeOfALoadedLevel) {
    testing_support::TempFolder folder{"pellowick-kept"};
    // The scene list has one entry, so index 0 in the load call below means kept.json. The content
    // root must be set before that call.
    std::ofstream(folder.path() / "build.json") << R"({"scenes": ["kept.json"]})";
    std::ofstream(folder.path() / "kept.json") << kKeptScene;
    Content::SetRoot(folder.path());
    MaterialLibrary::Clear();
    UseXrayLayers();
    PoseTable& table = PoseTable::current();
    table = {};
    table.selectorParameter = "AnimInt";
    // The joint names match the names of the objects in the scene. The hat has no joint, so it
    // follows the torso until a later step hangs it on the arm.
    table.joints = {{"Torso", {0, 1, 0}}, {"ArmR", {0.3f, 1.5f, 0}}};
    ProceduralPose wave;
    wave.bobHeight = 0.1f;
    wave.joints = {{"Torso", {0, 10, 0}, {}, {5, 0, 0}}, {"ArmR", {0, 0, 60}, {}, {0, 0, 30}, 2}};
    table.SetIntPose(1, wave);
    {
        // The inner block makes the runtime, and the frames and materials declared after it, end
        // before the shared pose table and content root are reset.
        Runtime rt;
        constexpr double kStep = 1.0 / 60;
        AsyncOperation op = SceneManager::LoadSceneAsync(0, LoadSceneMode::Additive);
        // Loading moves on as the runtime steps. The limit of 20 steps makes a load that never
        // finishes fail at the next line instead of hanging the test.
        for (int i = 0; i < 20 && !op.isDone(); ++i) rt.Step(kStep);
        ASSERT_TRUE(op.isDone() && op.scene());
        Scene& scene = *op.scene();
        // An object goes by its name in a path, or by its id where the scene gives no name:
        // "Torso" is a name, "hat" is an id.
        GameObject* person = scene.Find("person");
        GameObject* crate = scene.Find("crate");
        GameObject* hat = scene.Find("person/body/Torso/hat");
        Transform& arm = scene.Find("person/body/Torso/ArmR")->transform();
        Animator* animator = scene.Find("person/body")->GetComponent<Animator>();
        MeshRenderer* armRenderer = arm.GetComponent<MeshRenderer>();
        MeshRenderer* lamp = scene.Find("lamp")->GetComponent<MeshRenderer>();
        MeshRenderer* screen = scene.Find("screen")->GetComponent<MeshRenderer>();
        ASSERT_TRUE(person && crate && hat && animator && armRenderer && lamp && screen);
        animator->SetInteger("AnimInt", 1);
        screen->sharedMaterial()->SetFloat(kScreenAmount, 0.5f);
        // Declared outside the steps because one step makes the material and the next one lets go
        // of it.
        std::shared_ptr<Material> spare;

        struct Step {
            const char* what;
            std::function<void()> change;
        };
        // Steps that use the crate come before the one that destroys it, and the person goes last,
        // as the arm, hat and animator pointers reach into its hierarchy. A new step using any of
        // them belongs before that point.
        const Step steps[] = {
            {"the first frame", [] {}},
            {"a frame goes by", [] {}},
            {"a material's colour changes",
             [&] {
                 // The lamp's second slot uses the same wood material, so this one change has to
                 // show in the items of two renderers.
                 crate->GetComponent<MeshRenderer>()->sharedMaterial()->SetColor({0.3f, 0.2f, 0.1f, 1});
             }},
            {"a shared material turns see-through",
             [&] {
                 // The alpha of 0.4 changes how the material is drawn and not just its colour, so
                 // the kept look must be worked out again.
                 lamp->sharedMaterial()->SetColor({1, 1, 1, 0.4f});
             }},
            {"the screen turns on", [&] { screen->sharedMaterial()->SetFloat(kScreenAmount, 1); }},
            {"and off", [&] { screen->sharedMaterial()->SetFloat(kScreenAmount, 0); }},
            {"a slot takes another material",
             [&] { lamp->SetSharedMaterial(size_t{1}, MaterialLibrary::Get("materials/felt")); }},
            {"a renderer's own copy changes colour",
             [&] {
                 // By now the lamp's second slot uses the felt as well. The change goes to the
                 // hat's own copy, so the hat must turn blue while the lamp keeps the shared felt.
                 hat->GetComponent<MeshRenderer>()->material()->SetColor({0, 0, 1, 1});
             }},
            {"the renderer is switched off", [&] { armRenderer->SetEnabled(false); }},
            {"and on again", [&] { armRenderer->SetEnabled(true); }},
            {"the crate is hidden", [&] { crate->SetActive(false); }},
            {"and shown", [&] { crate->SetActive(true); }},
            {"the parent moves",
             [&] {
                 person->transform().Translate({0.5f, 0, 0.2f});
             }},
            {"the person stands still", [&] { animator->speed = 0; }},
            {"the hat goes to the arm", [&] { hat->transform().SetParent(&arm); }},
            {"the crate gets another mesh",
             [&] { crate->GetComponent<MeshRenderer>()->SetMesh(PrimitiveType::Sphere); }},
            {"the crate goes to another layer", [&] { crate->SetLayer(3); }},
            {"the lamp throws no shadow", [&] { lamp->castShadows = false; }},
            {"an outline round the person", [&] { person->AddComponent<Outline>()->outlineWidth = 3; }},
            {"the outline widens", [&] { person->GetComponent<Outline>()->outlineWidth = 5; }},
            {"the outline is switched off", [&] { person->GetComponent<Outline>()->SetEnabled(false); }},
            {"a new crate",
             [&] {
                 // A renderer that appears between two frames must get an item, in the same place
                 // in the list as in a fresh gathering.
                 Primitive("crate2", PrimitiveType::Box, 0, {3, 0, 5}, Vector3(1),
                           MaterialLibrary::Get("materials/wood"));
             }},
            {"the first crate is destroyed", [&] { Destroy(crate); }},
            {"a material's last renderer lets go of it",
             [&] {
                 // The glass loses the slot it had here, and the lamp's first slot moves to a
                 // material held by the test.
                 spare = std::make_shared<Material>("spare");
                 lamp->SetSharedMaterial(size_t{0}, MaterialRef(spare));
             }},
            {"and it is gone, and another made",
             [&] {
                 // The slot goes back to the glass before the test drops its own hold on the old
                 // material. The new material may then be created at the address just freed, so a
                 // look remembered by address alone would show the old colour instead of green.
                 lamp->SetSharedMaterial(size_t{0}, MaterialLibrary::Get("materials/glass"));
                 spare.reset();
                 spare = std::make_shared<Material>("another");
                 spare->SetColor({0, 1, 0, 1});
                 screen->SetSharedMaterial(size_t{0}, MaterialRef(spare));
             }},
            {"the person is destroyed", [&] { Destroy(person); }},
        };
        // Lives through all the steps, unlike the fresh frame inside the loop, which has nothing
        // to remember.
        SceneFrame kept;
        for (const Step& s : steps) {
            s.change();
            // Moves the runtime's time on by a sixtieth of a second, so the wave pose changes
            // along with the step's own change.
            rt.Step(kStep);
            kept.Gather(rt.time());
            SceneFrame fresh;
            // Both frames are gathered at the same time, with no change to the scene between them,
            // so a difference points at something the kept frame held on to.
            fresh.Gather(rt.time());
            ExpectSameItems(kept, fresh, s.what);
        }
    }
    // Runs after the runtime has gone, and leaves no poses or content root behind for later tests.
    table = {};
    Content::SetRoot({});
}
