/*
 * Checks the level's plain scanner: how it follows the finger, fades its screen, reacts to a jam,
 * listens for the finger event and loses collected progress. The tests fire that static event and
 * step frames, then read the transform, the fade value on the screen material and the number of
 * times a sound was played. The touch that turns the screen on already advances the fade by one
 * frame, so the frame counts below are one more than the steps.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/Jammer.h"
#include "game/common/Constants.h"
#include "game/level/PlayerInput.h"
#include "game/tools/ToolWorld.h"

using namespace tools_test;
using engine::Vector3;
using game::PlayerInput;

namespace {

// A scan level with the scanner out, its screen on a mesh renderer's second material.
struct ScanWorld : ToolWorld {
    engine::MeshRenderer* screen = nullptr;
    engine::GameObject* noise = nullptr;

    ScanWorld() {
        screen =
            engine::GameObject::Create("Screen", &scanner->transform())->AddComponent<engine::MeshRenderer>();
        screen->SetSharedMaterials({engine::MaterialRef(std::make_shared<engine::Material>("body")),
                                    engine::MaterialRef(std::make_shared<engine::Material>("screen"))});
        scanner->screenMeshRend = {screen};
        // Paired by index with the renderer list: the fade must go to the renderer's second
        // material and leave the body alone, so Amount reads material 1 as well.
        scanner->screenMeshRendMatNo = {1};
        noise = engine::GameObject::Create("Noise", &scanner->transform());
        noise->SetActive(false);
        scanner->jammedGOs = {noise};
        Step();
    }
    float Amount() { return screen->materials()[1]->GetFloat(game::Constants::screenOnFloatID); }
    void Finger(bool on, const Vector3& p) { PlayerInput::OnScannerControl.Invoke(on, p); }
    void Jam() {
        auto* jammer = engine::GameObject::Create("Jammer")->AddComponent<game::Jammer>();
        w.level->sections[0].shootableObjectList.push_back({{}, jammer});
    }
};

}  // namespace

TEST(ScannerFollow, GlidesToTheFingerThenSitsOnItFacingTheCamera) {
    ScanWorld t;
    t.scanner->transform().SetLocalPosition({0.4f, -0.3f, 0.5f});
    const Vector3 from(0.4f, -0.3f, 0.5f);
    const Vector3 finger(0.2f, 0.1f, 0.65f);
    // The scanner sits 0.14 above the finger, so this is where the glide has to end.
    const Vector3 target = finger + Vector3(0.0f, 0.14f, 0.0f);
    struct Frame {
        int frame;
        float fraction;
    };
    // At 0.02 s a frame the glide takes five frames.
    int done = 0;
    // The glide takes 0.1 s, so each of the first five frames adds a fifth of the way. Frame 6 is
    // checked instead of 5 to stay clear of rounding at the very end, and frame 9 shows that it
    // does not run past the target.
    for (const Frame f : {Frame{1, 0.2f}, Frame{2, 0.4f}, Frame{4, 0.8f}, Frame{6, 1.0f}, Frame{9, 1.0f}}) {
        SCOPED_TRACE(f.frame);
        // The counter carries over between cases, so reaching frame 4 runs only the two frames
        // after frame 2. The finger event is sent again each frame, since it is what moves the
        // scanner.
        for (; done < f.frame; ++done) {
            t.w.rt.Step(0.02);
            t.Finger(true, finger);
        }
        EXPECT_TRUE(Near(t.scanner->transform().localPosition(), from + (target - from) * f.fraction, 1e-4f));
    }
    EXPECT_EQ(t.scanner->transform().localPosition(), target);
    // The local position is measured from the camera, so facing along it means pointing straight
    // away from the viewer.
    EXPECT_TRUE(Near(t.scanner->transform().forward(), glm::normalize(target)));
    // Lifting the finger raises nothing: the scanner stays on where it was.
    t.Step(20);
    EXPECT_TRUE(t.scanner->screenOn);
    EXPECT_EQ(t.scanner->transform().localPosition(), target);
}

TEST(ScannerScreen, FadesInAndStartsTheLoopOnlyWhenFullyOn) {
    ScanWorld t;
    t.Finger(true, {0, 0, 1});
    EXPECT_EQ(t.Plays("scannerOut"), 1);
    // One frame of a quarter-second fade is about 0.07, so the value has left 0 but is still below
    // 0.1.
    EXPECT_GT(t.Amount(), 0.0f);
    EXPECT_LT(t.Amount(), 0.1f);
    // Eleven frames make about 0.73 of the fade, so the loop must still be silent. Ten more carry
    // it past the end, where the value is exactly 1.
    t.Step(10);
    EXPECT_EQ(t.Plays("scanLoop"), 0);
    t.Step(10);
    EXPECT_EQ(t.Amount(), 1.0f);
    EXPECT_FALSE(t.scanner->screenChanging);
    EXPECT_EQ(t.Plays("scanLoop"), 1);
    // A touch on a screen already on only moves the scanner.
    t.Finger(true, {0, 0, 1});
    EXPECT_EQ(t.Plays("scannerOut"), 1);
    EXPECT_FALSE(t.scanner->screenChanging);
}

TEST(ScannerScreen, TurningOffMidFadeRunsItBackAndTheLoopNeverStarts) {
    ScanWorld t;
    t.Finger(true, {0, 0, 1});
    t.Step(5);  // 0.1 s: about 0.4 of the way
    const float reached = t.Amount();
    EXPECT_NEAR(reached, 0.4f, 0.07f);
    t.Finger(false, Vector3(0.0f));
    EXPECT_EQ(t.Plays("scannerAway"), 1);
    float last = reached;
    // The value may only fall from here, and it must end at exactly 0 although the fade was turned
    // round partway.
    for (int i = 0; i < 10; ++i) {
        t.Step();
        EXPECT_LE(t.Amount(), std::max(last, 0.0f));  // the last fade step may pass 0 before the end writes 0
        last = t.Amount();
    }
    EXPECT_EQ(t.Amount(), 0.0f);
    EXPECT_FALSE(t.scanner->screenChanging);
    EXPECT_EQ(t.Plays("scanLoop"), 0);
}

TEST(ScannerScreen, JammedShowsTheJamObjectsInsteadOfFading) {
    struct Case {
        bool demo;
        float amountWhenOn;
        bool noiseWhenOn;
    };
    // In play a jam keeps the screen dark and shows the noise. Demo mode ignores the same jammer
    // and fades in as usual.
    for (const Case c : {Case{false, 0.0f, true}, Case{true, 1.0f, false}}) {
        SCOPED_TRACE(c.demo ? "demo" : "play");
        ScanWorld t;
        t.Jam();
        t.scanner->SetDemoMode(c.demo);
        if (c.demo)
            t.scanner->DemoScreen(true);
        else
            t.Finger(true, {0, 0, 1});
        if (!c.demo) {
            EXPECT_EQ(t.Plays("scanLoop"), 1);  // at once
        }
        t.Step(20);
        EXPECT_EQ(t.Amount(), c.amountWhenOn);
        EXPECT_EQ(t.noise->activeSelf(), c.noiseWhenOn);
        EXPECT_TRUE(t.scanner->ReadyForDemo());
        if (!c.demo) {
            t.Finger(false, Vector3(0.0f));
            // Checked without a frame: turning off hides the noise and stops the loop at once.
            EXPECT_FALSE(t.noise->activeSelf());
            EXPECT_EQ(t.Plays("scanLoop", engine::AudioAction::Stop), 1);
        }
    }
}

TEST(ScannerEvents, OnlyAnEnabledScannerHearsTheEvent) {
    ScanWorld t;
    t.scanner->SetEnabled(false);
    t.Finger(true, {0, 0, 1});
    EXPECT_FALSE(t.scanner->screenOn);
    t.scanner->SetEnabled(true);
    // The touch made while the scanner was disabled is lost, so a new one is needed after enabling
    // it.
    t.Finger(true, {0, 0, 1});
    EXPECT_TRUE(t.scanner->screenOn);
}

TEST(ScannerCollect, WithNoSamplePointsNothingFillsAndProgressDecays) {
    ScanWorld t;
    auto* fill = engine::GameObject::Create("Fill")->AddComponent<engine::Image>();
    fill->fillAmount = 0.5f;
    // The empty entry checks that a gap in the image list is skipped.
    t.scanner->collectionImage = {fill, nullptr};
    t.scanner->currentCollectedTime = 1.0f;
    t.scanner->lastCollectableTotalTime = 2.0f;
    // With a straight curve the fill equals collected time over total time, so 1 of 2 s matches
    // the starting fill of 0.5.
    t.scanner->collectionImageCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    t.Finger(true, {0, 0, 1});
    // 4 s of progress lost per second: 0.1 s off target costs 0.4 s.
    t.Step(5);
    // The touch counts as a frame too, so six frames have passed: 1 - 4 * 0.1 = 0.6 s is left and
    // the image shows 0.3.
    EXPECT_NEAR(t.scanner->currentCollectedTime, 1.0f - 4.0f * 6.0f / 60.0f, 1e-4f);
    EXPECT_NEAR(fill->fillAmount, t.scanner->currentCollectedTime / 2.0f, 1e-5f);
    // Thirty more frames would take 2 s from the 0.6 s left, so this shows that progress stops at
    // 0 and does not turn negative.
    t.Step(30);
    EXPECT_EQ(t.scanner->currentCollectedTime, 0.0f);
    EXPECT_EQ(fill->fillAmount, 0.0f);
    t.Finger(false, Vector3(0.0f));
    t.Step();
    EXPECT_EQ(fill->fillAmount, 0.0f);
}
