/*
 * Drives a face one fixed frame at a time and reads back which material sits in each mesh slot, so
 * that expressions, talking flaps and blinks are checked by what would be drawn. A small world
 * holds the runtime, the mesh and the face, with blinks pushed far off and flaps due every frame,
 * which makes one step equal one change of mouth. Materials are told apart by name alone. Tests
 * set the expression first, then start talking or make a blink due, and step before they look,
 * because flaps and blinks advance only with frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/FaceControl.h"
#include "support/LogCapture.h"

using game::FaceControl;
using game::FacialExpressions;

namespace {

constexpr double kStep = 1.0 / 60.0;

// A face whose materials are named after their fields, on a mesh with eye, mouth and nose slots.
struct FaceWorld {
    // Steps by hand only: nothing moves between two calls of Step, so a test can count flaps and
    // blink frames exactly.
    engine::Runtime rt;
    engine::MeshRenderer* mesh = nullptr;
    FaceControl* face = nullptr;

    // The object's lifecycle is held while components and fields are filled in, because a face
    // looks for its mesh renderer as soon as it starts up. Released earlier, it would start with
    // no materials and with its default ranges. With mouthOnly the mesh gets a single slot, which
    // then belongs to the mouth.
    explicit FaceWorld(bool mouthOnly = false) {
        auto* go = engine::GameObject::Create("Face");
        go->HoldLifecycle(true);
        mesh = go->AddComponent<engine::MeshRenderer>();
        const size_t slots = mouthOnly ? 1 : 3;
        // Every slot starts on a material that belongs to no expression, so a slot the face never
        // wrote to can be recognised.
        mesh->SetSharedMaterials(std::vector<engine::MaterialRef>(slots, Named("none")));
        face = go->AddComponent<FaceControl>();
        face->mouthOnly = mouthOnly;
        face->blinkRange = {100.0f, 100.0f};  // no blink unless a test asks for one
        face->talkingRange = {0.0f, 0.0f};    // a flap every frame
        // Each material field is paired with the name that Slot reports for it. A new material
        // needs an entry both here and in Slot's list, or it reads back as "?".
        for (auto [field, name] :
             std::initializer_list<std::pair<engine::MaterialRef FaceControl::*, const char*>>{
                 {&FaceControl::MatEyeClosed, "EyeClosed"},
                 {&FaceControl::MatEyeOpen, "EyeOpen"},
                 {&FaceControl::MatEyeShocked, "EyeShocked"},
                 {&FaceControl::MatEyeSmugCat, "EyeSmugCat"},
                 {&FaceControl::MatEyeWorried, "EyeWorried"},
                 {&FaceControl::MatEyeZapped, "EyeZapped"},
                 {&FaceControl::MatEyeAngry, "EyeAngry"},
                 {&FaceControl::MatMouthFrown, "MouthFrown"},
                 {&FaceControl::MatMouthGrin, "MouthGrin"},
                 {&FaceControl::MatMouthOpenHappy, "MouthOpenHappy"},
                 {&FaceControl::MatMouthOpenSad, "MouthOpenSad"},
                 {&FaceControl::MatMouthSmile, "MouthSmile"},
                 {&FaceControl::MatMouthSmugCat, "MouthSmugCat"},
             })
            face->*field = Named(name);
        go->HoldLifecycle(false);
        rt.Step(kStep);
    }

    static engine::MaterialRef Named(const std::string& n) { return engine::MaterialRef::Named("face/" + n); }
    // The name of the material in a slot, without the folder.
    std::string Slot(size_t i) const {
        const engine::MaterialRef& m = mesh->sharedMaterials().at(i);
        for (const char* n : {"none", "EyeClosed", "EyeOpen", "EyeShocked", "EyeSmugCat", "EyeWorried",
                              "EyeZapped", "EyeAngry", "MouthFrown", "MouthGrin", "MouthOpenHappy",
                              "MouthOpenSad", "MouthSmile", "MouthSmugCat"})
            if (m == Named(n)) return n;
        // Matches no expected name, so a material outside the list makes the comparison fail.
        return "?";
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) rt.Step(kStep);
    }
};

// What one expression should show at each stage. The eyes have one column because talking must not
// alter them; the mouth has four because its resting, closed and open looks can differ.
struct LookCase {
    FacialExpressions expression;
    const char* eyes;
    const char* shown;
    const char* stopped;  // after talking stops
    const char* closed;   // a closing flap
    const char* opened;   // an opening flap
};

// Resting and closed mouths are not always the same: Shocked rests on MouthOpenSad but closes to
// MouthFrown. Zapped keeps one mouth throughout, so for it only the mouthOpen flag shows that
// flaps go on.
const LookCase kLooks[] = {
    {FacialExpressions::Frowning, "EyeOpen", "MouthFrown", "MouthFrown", "MouthFrown", "MouthOpenSad"},
    {FacialExpressions::Grinning, "EyeOpen", "MouthGrin", "MouthGrin", "MouthGrin", "MouthOpenHappy"},
    {FacialExpressions::Shocked, "EyeShocked", "MouthOpenSad", "MouthOpenSad", "MouthFrown", "MouthOpenSad"},
    {FacialExpressions::Smiling, "EyeOpen", "MouthSmile", "MouthSmile", "MouthSmile", "MouthOpenHappy"},
    {FacialExpressions::Smug, "EyeSmugCat", "MouthSmugCat", "MouthSmugCat", "MouthSmugCat", "MouthOpenHappy"},
    {FacialExpressions::Worried, "EyeWorried", "MouthFrown", "MouthFrown", "MouthFrown", "MouthOpenSad"},
    {FacialExpressions::Zapped, "EyeZapped", "MouthOpenSad", "MouthOpenSad", "MouthOpenSad", "MouthOpenSad"},
    {FacialExpressions::Angry, "EyeAngry", "MouthFrown", "MouthFrown", "MouthFrown", "MouthOpenSad"},
    // Stopping leaves the mouth as it was: here the closed flap.
    {FacialExpressions::Sleep, "EyeClosed", "MouthOpenSad", "MouthOpenSad", "MouthOpenSad", "MouthOpenSad"},
};

}  // namespace

TEST(FaceControl, EveryExpressionShowsItsEyesAndMouthsThroughATalkingCycle) {
    for (const LookCase& c : kLooks) {
        SCOPED_TRACE(engine::EnumName(c.expression));
        // A fresh world for each row, so no flap or timer carries over from the row before.
        FaceWorld w;
        w.face->ChangeExpression(c.expression);
        EXPECT_EQ(w.face->currentExpression, c.expression);
        EXPECT_EQ(w.Slot(0), c.eyes);
        EXPECT_EQ(w.Slot(1), c.shown);
        EXPECT_EQ(w.Slot(2), "none");  // the nose is never swapped

        w.face->StartStopTalking(true);
        w.Step();
        EXPECT_TRUE(w.face->mouthOpen);
        EXPECT_EQ(w.Slot(1), c.opened);
        w.Step();
        EXPECT_FALSE(w.face->mouthOpen);
        EXPECT_EQ(w.Slot(1), c.closed);
        // Talking is stopped on an open flap so that a return to the resting mouth is visible:
        // Frowning must go from MouthOpenSad back to MouthFrown.
        w.Step();  // open again
        w.face->StartStopTalking(false);
        EXPECT_FALSE(w.face->talking);
        EXPECT_EQ(w.Slot(1), c.expression == FacialExpressions::Sleep ? c.opened : c.stopped);
        // Three more frames would bring three more flaps if talking were still on, so an unchanged
        // mouth shows that it really ended.
        w.Step(3);
        EXPECT_EQ(w.Slot(1), c.expression == FacialExpressions::Sleep ? c.opened : c.stopped);
        EXPECT_EQ(w.Slot(0), c.eyes);
    }
}

TEST(FaceControl, ChangingExpressionWhileTalkingKeepsTalkingAndTheNextFlapOpens) {
    FaceWorld w;
    w.face->StartStopTalking(true);
    w.Step();  // open
    w.face->ChangeExpression(FacialExpressions::Smug);
    EXPECT_TRUE(w.face->talking);
    // The change puts the flap state back to closed. Had it stayed open, the next frame would
    // close the mouth and show MouthSmugCat again instead of MouthOpenHappy.
    EXPECT_FALSE(w.face->mouthOpen);
    EXPECT_EQ(w.Slot(1), "MouthSmugCat");
    w.Step();
    EXPECT_EQ(w.Slot(1), "MouthOpenHappy");
}

TEST(FaceControl, BlinksCloseAndReopenToTheExpressionsEyes) {
    struct Case {
        FacialExpressions expression;
        const char* shut;      // eyes while a blink is shut
        const char* reopened;  // eyes after it
    };
    const Case cases[] = {
        {FacialExpressions::Smiling, "EyeClosed", "EyeOpen"},
        {FacialExpressions::Angry, "EyeClosed", "EyeAngry"},
        {FacialExpressions::Zapped, "EyeZapped", "EyeZapped"},  // zapped eyes never blink
        {FacialExpressions::Sleep, "EyeClosed", "EyeClosed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.expression));
        FaceWorld w;
        w.face->blinkTime = 0.05f;  // three frames
        w.face->blinkRange = {0.5f, 0.5f};
        w.face->ChangeExpression(c.expression);
        // Makes a blink due on the very next frame, in place of waiting out the range.
        w.face->nextBlink = 0.0f;
        w.Step();
        EXPECT_EQ(w.Slot(0), c.shut);
        // The flag is needed besides the material: Sleep shows EyeClosed whether or not it is
        // blinking.
        EXPECT_EQ(w.face->blinking, c.expression != FacialExpressions::Zapped);
        // Five frames in all, about 0.083 s: past the 0.05 s blink, yet well short of the 0.5 s
        // until another could begin.
        w.Step(4);
        EXPECT_EQ(w.Slot(0), c.reopened);
        EXPECT_FALSE(w.face->blinking);
    }
}

TEST(FaceControl, AMouthOnlyFaceShowsMouthsInItsOnlySlotAndNeverBlinks) {
    FaceWorld w(true);
    w.face->nextBlink = 0.0f;
    w.face->ChangeExpression(FacialExpressions::Shocked);
    EXPECT_EQ(w.mesh->materialCount(), 1u);
    EXPECT_EQ(w.Slot(0), "MouthOpenSad");
    w.Step(2);
    EXPECT_FALSE(w.face->blinking);
    EXPECT_EQ(w.Slot(0), "MouthOpenSad");
    w.face->ChangeMaterial(0, FaceWorld::Named("EyeAngry"));  // an eye change is ignored
    // Index 2 lies beyond this mesh's single slot, and the call must still leave the mouth alone.
    w.face->ChangeMaterial(2, FaceWorld::Named("EyeAngry"));
    EXPECT_EQ(w.Slot(0), "MouthOpenSad");
    w.face->StartStopTalking(true);
    w.Step();
    EXPECT_EQ(w.Slot(0), "MouthOpenSad");
    // The closing flap is the telling one, since Shocked looks the same at rest and open.
    w.Step();
    EXPECT_EQ(w.Slot(0), "MouthFrown");
}

TEST(FaceControl, RemappedSlotsTakeTheEyesAndMouth) {
    FaceWorld w;
    // The position is the face's own slot number and the value is the mesh slot it goes to: eyes 0
    // to 2, mouth 1 to 0, nose 2 to 1.
    w.face->remapMaterial = {2, 0, 1};
    w.face->ChangeExpression(FacialExpressions::Worried);
    EXPECT_EQ(w.Slot(2), "EyeWorried");
    EXPECT_EQ(w.Slot(0), "MouthFrown");
    EXPECT_EQ(w.Slot(1), "none");
}

TEST(FaceControl, AFaceWithoutAMeshRendererSaysSo) {
    engine::Runtime rt;
    // Capturing has to begin before the component is added, as the error is logged during that
    // call, with no frame run.
    testing_support::LogCapture log;
    auto* face = engine::GameObject::Create("Face")->AddComponent<FaceControl>();
    EXPECT_TRUE(log.HasError("MeshRenderer missing on face"));
    face->ChangeExpression(FacialExpressions::Angry);  // nothing to draw on; no crash
    face->StartStopTalking(true);
    rt.Step(kStep);
    EXPECT_EQ(face->currentExpression, FacialExpressions::Angry);
}
