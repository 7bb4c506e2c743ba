/*
 * Checks how the tool button brings out, swaps, hides and reskins the gun and the scanner.
 * Activating the button's object starts the bringing-out, so each test does its setup first,
 * activates it, and then steps past the 30 frames that this takes before it swaps or hides. The
 * expected poses are local ones, computed by the small helpers from the rig's numbers and the
 * button's current pose, and compared through ExpectAt.
 */
#include <gtest/gtest.h>

#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/flow/SkinManager.h"
#include "game/tools/ToolWorld.h"

using namespace tools_test;
using engine::Vector3;
using game::GameControl;
using game::GameMode;

namespace {

// Where a tool sits in the hand or in the button, worked out from the rig's numbers.
struct Expected {
    Vector3 position;
    engine::Quaternion rotation;
    Vector3 scale;
};

Expected GunWielded(const ToolWorld&) {
    // The right-hand rotation applies first: a pitch of 10 degrees, then the quarter turn about Y.
    return {Vector3(2.0f, 0.0f, 0.0f), engine::Euler(0.0f, 90.0f, 0.0f) * engine::Euler(10.0f, 0.0f, 0.0f),
            Vector3(1.0f, 2.0f, 2.0f)};
}
Expected GunStowed(const ToolWorld& t) {
    const engine::Transform& b = t.button->transform();
    // The 0.1 offset is turned by the button's rotation, so the gun sits along the button's own up
    // axis. The pose is read at the time of the call, so call this once the button has been
    // placed.
    return {b.localPosition() + b.localRotation() * Vector3(0.0f, 0.1f, 0.0f), b.localRotation(),
            Vector3(0.375f)};
}
Expected ScannerWielded(const ToolWorld&) {
    return {Vector3(-0.5f, -0.2f, 0.6f), engine::Quaternion(1, 0, 0, 0), Vector3(1.0f)};
}
Expected ScannerStowed(const ToolWorld& t) {
    const engine::Transform& b = t.button->transform();
    // Rolled 30 degrees about the button's own Z axis, since the roll is the right-hand factor.
    return {b.localPosition(), b.localRotation() * engine::Euler(0.0f, 0.0f, 30.0f), Vector3(0.3f)};
}

void ExpectAt(const engine::Transform& tool, const Expected& e) {
    EXPECT_TRUE(Near(tool.localPosition(), e.position));
    EXPECT_TRUE(Near(tool.localRotation(), e.rotation));
    EXPECT_TRUE(Near(tool.localScale(), e.scale));
}

}  // namespace

// In a scan level the gun ends on the button and the scanner in the hand; in an action level the
// gun goes to the hand, the scanner stays inactive and the button shrinks to nothing.
TEST(ChangeToolEnable, BringsTheToolsOutForTheKindOfLevel) {
    struct Case {
        bool action;
        bool scannerActive;
        bool wieldedAtEnd;
    };
    for (const Case c : {Case{false, true, false}, Case{true, false, true}}) {
        SCOPED_TRACE(c.action ? "action level" : "scan level");
        ToolWorld t(c.action);
        t.button->gameObject().SetActive(true);

        // The button faces away from the camera at the origin.
        EXPECT_TRUE(Near(t.button->transform().forward(), glm::normalize(Vector3(1.0f, 0.0f, 1.0f))));
        EXPECT_EQ(t.scanner->gameObject().activeSelf(), c.scannerActive);

        t.Step(14);  // 15 frames of 1/60 s: half way
        const Expected gunEnd = c.action ? GunWielded(t) : GunStowed(t);
        // Scale is what animates here: half way the stowed gun is at 0.375 * 0.5 = 0.1875, while
        // its position is already the final one.
        EXPECT_TRUE(Near(t.gun->transform().localScale(), gunEnd.scale * 0.5f, 1e-3f));
        EXPECT_TRUE(Near(t.gun->transform().localPosition(), gunEnd.position));
        EXPECT_TRUE(
            Near(t.button->transform().localScale(), c.action ? Vector3(0.0f) : Vector3(0.75f), 1e-3f));
        // Wield must wait until the tools are fully out, and then come exactly once.
        EXPECT_TRUE(t.gun->wields.empty());

        t.Step(17);
        ExpectAt(t.gun->transform(), gunEnd);
        if (!c.action) ExpectAt(t.scanner->transform(), ScannerWielded(t));
        EXPECT_TRUE(Near(t.button->transform().localScale(), c.action ? Vector3(0.0f) : Vector3(1.5f)));
        // Fatal, because the next line indexes the list.
        ASSERT_EQ(t.gun->wields.size(), 1u);
        EXPECT_EQ(t.gun->wields[0], c.wieldedAtEnd);
        EXPECT_EQ(t.gun->wielded, c.wieldedAtEnd);
    }
}

TEST(ChangeToolSwap, TapSwapsPosesAndModesBothWays) {
    ToolWorld t;
    t.button->gameObject().SetActive(true);
    t.Step(40);
    GameControl::SetMode(GameMode::Scanning);
    // Turns the screen on so that the swap has something to switch off.
    game::PlayerInput::OnScannerControl.Invoke(true, Vector3(0.0f, 0.0f, 1.0f));  // screen on
    // Drops the sounds made so far, so that Plays counts from the swap on.
    t.audio->Clear();

    // The routine runs up to its first wait inside StartRoutine, so the checks below hold before a
    // frame is stepped.
    t.w.level->StartRoutine(t.w.level->SwapTool());
    // The scanner's screen goes off in the swap's first frame, with its away sound.
    EXPECT_FALSE(t.scanner->screenOn);
    EXPECT_EQ(t.Plays("scannerAway"), 1);
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::StopControls);
    // Controls must stay stopped for nearly all of the 30-frame swap; the new mode may appear only
    // in the last four steps.
    t.Step(28);
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::StopControls);
    t.Step(4);
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::Shooting);
    ExpectAt(t.gun->transform(), GunWielded(t));
    ExpectAt(t.scanner->transform(), ScannerStowed(t));
    EXPECT_TRUE(t.gun->wielded);

    t.w.level->StartRoutine(t.w.level->SwapTool());
    t.Step(32);
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::Scanning);
    ExpectAt(t.gun->transform(), GunStowed(t));
    ExpectAt(t.scanner->transform(), ScannerWielded(t));
    EXPECT_FALSE(t.gun->wielded);
}

TEST(ChangeToolSwap, OvershootingCurveStopsAtTheTarget) {
    ToolWorld t;
    t.button->gameObject().SetActive(true);
    t.Step(40);
    // The curve peaks at 1.6 half way, so unclamped progress would carry the gun 60% beyond its
    // target.
    t.button->swapCurve = engine::AnimationCurve(
        {{0.0f, 0.0f, 0.0f, 6.0f}, {0.5f, 1.6f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    const Vector3 start = t.gun->transform().localPosition();
    const Vector3 target = GunWielded(t).position;
    t.button->StartRoutine(t.button->SwapTools(false));
    float furthest = 0.0f;
    for (int i = 0; i < 31; ++i) {
        // Measured before stepping, so the start is sampled too; the pose after the last step is
        // checked below the loop.
        furthest = std::max(furthest, glm::length(t.gun->transform().localPosition() - start));
        t.Step();
    }
    EXPECT_LE(furthest, glm::length(target - start) + 1e-4f);
    EXPECT_TRUE(Near(t.gun->transform().localPosition(), target));
}

TEST(ChangeToolHide, ShrinksAfterTheDelayThenDeactivatesTheButton) {
    ToolWorld t;
    t.button->gameObject().SetActive(true);
    t.Step(40);
    t.arrow->SetActive(true);
    t.button->HideAll(1.0f);
    int frames = 0;
    // The arrow going off marks the end of the delay; until then the button must keep its full
    // scale. The frame limit keeps a hide that does not happen from looping forever.
    while (t.arrow->activeSelf() && frames < 70) {
        EXPECT_TRUE(Near(t.button->transform().localScale(), Vector3(1.5f)));
        t.Step();
        ++frames;
    }
    // 1 s at 1/60 s a frame (the game clock may land a hair short of it).
    EXPECT_GE(frames, 60);
    EXPECT_LE(frames, 61);
    // Shrinking starts in the very frame in which the arrow goes off, and the tools are not gone
    // at once.
    EXPECT_LT(t.button->transform().localScale().x, 1.5f);
    EXPECT_GT(t.gun->transform().localScale().x, 0.0f);
    frames = 0;
    while (t.button->gameObject().activeSelf() && frames < 40) {
        t.Step();
        ++frames;
    }
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 31);
    // The tools are hidden by zero scale alone, while the button's object is the one deactivated.
    EXPECT_TRUE(t.gun->gameObject().activeSelf());
    EXPECT_TRUE(t.scanner->gameObject().activeSelf());
    for (engine::Transform* tr : {&t.button->transform(), &t.gun->transform(), &t.scanner->transform()})
        EXPECT_EQ(tr->localScale(), Vector3(0.0f));
}

TEST(ChangeToolSkins, EnablingReplacesBothToolsWithCopiesOfTheChosenSkins) {
    ToolWorld t;
    engine::Scene* templates = t.w.rt.CreateScene("Templates", -1, true);
    auto* gunSkin = engine::GameObject::Create("GunSkin", nullptr, templates);
    // barrelOffset and useDistFromCam serve as marks: finding 0.7 and 0.9 on the level's tools
    // proves that they were made from these templates.
    gunSkin->AddComponent<game::Gun>()->barrelOffset = 0.7f;
    auto* scannerSkin = engine::GameObject::Create("ScannerSkin", nullptr, templates);
    scannerSkin->AddComponent<game::Scanner>()->useDistFromCam = 0.9f;
    auto* skins = engine::GameObject::Create("Skins")->AddComponent<game::SkinManager>();
    skins->skinLibrarys[1].skins.push_back({gunSkin, nullptr, true, true, "", ""});
    skins->skinLibrarys[2].skins.push_back({scannerSkin, nullptr, true, true, "", ""});
    GameControl::skinManager = skins;

    // Taken before the button is enabled, because enabling replaces the gun; the Ref turns false
    // once the old object is destroyed.
    engine::Ref<engine::GameObject> oldGun = &t.gun->gameObject();
    t.button->gameObject().SetActive(true);
    // Read before any step, so the replacement has to happen during activation itself.
    game::Gun* gun = t.w.level->levelGun.Get();
    game::Scanner* scanner = t.w.level->levelScanner.Get();
    ASSERT_NE(gun, nullptr);
    ASSERT_NE(scanner, nullptr);
    EXPECT_EQ(gun->barrelOffset, 0.7f);
    EXPECT_EQ(scanner->useDistFromCam, 0.9f);
    EXPECT_EQ(gun->transform().parent(), &t.rig->transform());
    EXPECT_EQ(scanner->transform().parent(), &t.rig->transform());
    t.Step(31);
    EXPECT_FALSE(oldGun);
    // The copies are the ones that came out.
    EXPECT_TRUE(Near(scanner->transform().localScale(), Vector3(1.0f)));
    // skinManager is static and outlives this world, so it is cleared for the tests that follow.
    GameControl::skinManager.Reset();
}
