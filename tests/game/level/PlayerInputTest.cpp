/*
 * Drives the player's input with injected touches in a small simulated level and checks what a
 * touch becomes: a shot, a turn of the view, a tool swap or a scanner position. A test builds an
 * InputWorld for a mode and level kind, injects pointer events and steps the frames that consume
 * them. Results are read from recorders in that world (missed shots, swaps, scanner points), from
 * the player's yaw and from captured log lines. The mode is set last in the constructor, so a test
 * starts with play already under way.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"
#include "game/level/LevelWorld.h"
#include "game/level/PlayerInput.h"
#include "game/tools/Gun.h"
#include "game/tools/Scanner.h"
#include "support/LogCapture.h"

using namespace game_test;
using game::GameControl;
using game::GameMode;
using game::PlayerInput;

namespace {

// Stands in for the level's gun and keeps the points of shots that struck no target. One tap that
// misses adds one entry, so the size of missed tells whether a touch counted as a tap.
class MissGun : public game::Gun {
    ENGINE_COMPONENT(MissGun)
  public:
    std::vector<engine::Vector3> missed;
    void StartShooting(engine::Vector3 p) override { missed.push_back(p); }
};

constexpr float kCentreX = 270.0f;  // the default 540 x 1170 screen
constexpr float kCentreY = 585.0f;

// A level being played, seen through a camera at the origin looking along +Z; player input sits
// beside the game controller.
struct InputWorld : LevelWorld {
    PlayerInput* input = nullptr;
    MissGun* gun = nullptr;
    FramedChangeTool* tools = nullptr;
    // Holds positions from calls with the scanner on; the call that switches it off adds nothing.
    std::vector<engine::Vector3> scannerPoints;
    engine::Subscription scannerWatch;

    // The level gets its camera, gun, scanner and tool changer before LoadToStartPanel runs, and
    // the mode follows once loading is done. The subscription's lambda keeps this, so an
    // InputWorld must stay where it was built and not be copied or moved.
    InputWorld(GameMode mode, bool actionLevel) : LevelWorld(true) {
        level->isActionLevel = actionLevel;
        level->sections[0].noRotationLimit = true;
        level->levelCamera->cam = level->levelCamera->gameObject().AddComponent<engine::Camera>();
        gun = engine::GameObject::Create("Gun")->AddComponent<MissGun>();
        level->levelGun = gun;
        level->levelScanner = engine::GameObject::Create("Scanner")->AddComponent<game::Scanner>();
        tools = engine::GameObject::Create("Tools")->AddComponent<FramedChangeTool>();
        level->changeTool = tools;
        input = gc->gameObject().AddComponent<PlayerInput>();
        scannerWatch = PlayerInput::OnScannerControl.Subscribe([this](bool on, engine::Vector3 p) {
            if (on) scannerPoints.push_back(p);
        });
        LoadToStartPanel();
        GameControl::SetMode(mode);
    }

    // A box straight ahead on a layer, its near face at z - 0.5.
    engine::GameObject* Box(const char* name, int layer, float z) {
        auto* o = engine::GameObject::Create(name);
        o->SetLayer(layer);
        o->transform().SetPosition({0.0f, 0.0f, z});
        o->AddComponent<engine::BoxCollider>();
        return o;
    }

    // Down in one frame, up `frames` frames later, moving to the given x offsets on the way.
    void Touch(int frames, std::vector<std::pair<int, float>> moves = {}, float x = kCentreX) {
        // Touch(3) takes four Steps: one for the down, two held, one for the release. Offsets in
        // moves count from x and do not add up: 70 then -70 goes to 340 and then 200 from the
        // centre. A move at frame 0, or at frames or later, is not sent. The release is back at x
        // whatever the last move was.
        engine::Input::InjectDown(x, kCentreY);
        Step();
        for (int f = 1; f < frames; ++f) {
            for (auto [at, dx] : moves)
                if (at == f) engine::Input::InjectMove(x + dx, kCentreY);
            Step();
        }
        engine::Input::InjectUp(x, kCentreY);
        Step();
    }

    // In degrees and subject to wrapping, so a small turn to the left of 0 may read as nearly 360.
    float Yaw() const { return player->transform().eulerAngles().y; }
};

}  // namespace

// On an action level with nothing ahead, a tap must show up as one missed shot. The time limit
// lies between 12 frames (12 / 60 = 0.2 s) and 18 frames (0.3 s). Distance is measured from where
// the finger went down: the wobble covers 140 px between its ends but is never more than 70 px
// from the start. Once past 80 px, coming back does not make it a tap again.
TEST(PlayerInputShooting, TapZapsWhileADragOrALongPressDoesNot) {
    struct Case {
        const char* name;
        int frames;  // from down to up, at 60 per second
        std::vector<std::pair<int, float>> moves;
        bool zaps;
    };
    const Case cases[] = {
        {"quick tap", 3, {}, true},
        {"0.2 s still", 12, {}, true},
        {"0.3 s still", 18, {}, false},
        {"wobble inside 80 px", 12, {{3, 70.0f}, {6, -70.0f}}, true},
        {"out past 80 px and back", 12, {{3, 100.0f}, {6, 0.0f}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputWorld w(GameMode::Shooting, true);
        w.Touch(c.frames, c.moves);
        EXPECT_EQ(w.gun->missed.size(), c.zaps ? 1u : 0u);
        EXPECT_FALSE(w.input->inputHeld());
    }
}

// The stick is 0 at 80 px from the origin and 1 at 320 px. A move of 200 px gives (200 - 80) /
// (320 - 80) = 0.5. A move of 400 px is 80 px too far, so the origin follows by 80 px and the
// stick stays at 1.
TEST(PlayerInputShooting, StickTurnsInProportionAndDragsItsOriginBeyondTheRadius) {
    struct Case {
        float dx;
        float stick;       // value before the pan's own dead zone
        float originDrag;  // how far the origin followed the finger
    };
    const float perFrame = 180.0f / 60.0f;  // the rig's full turning speed for one frame
    for (const Case c : {Case{400.0f, 1.0f, 80.0f}, Case{200.0f, 0.5f, 0.0f}, Case{-400.0f, -1.0f, -80.0f}}) {
        SCOPED_TRACE(c.dx);
        InputWorld w(GameMode::Shooting, true);
        engine::Input::InjectDown(100.0f, kCentreY);
        w.Step();
        const float before = w.Yaw();
        engine::Input::InjectMove(100.0f + c.dx, kCentreY);
        w.Step();
        // Takes out the pan's dead zone of 0.1 and stretches the rest back to 0..1, keeping the
        // sign: a stick of 0.5 gives 0.4 / 0.9 = 0.444, about 1.33 degrees in this frame.
        const float pan = (std::fabs(c.stick) - 0.1f) / 0.9f * (c.stick > 0 ? 1.0f : -1.0f);
        float turned = w.Yaw() - before;
        // A left turn from yaw 0 reads as 357, which becomes -3 here.
        if (turned > 180.0f) turned -= 360.0f;
        EXPECT_NEAR(turned, pan * perFrame, 1e-3f);
        EXPECT_NEAR(w.input->startPos().x, 100.0f + c.originDrag, 1e-3f);
        EXPECT_TRUE(w.input->swiped());
    }
}

// The tap limit and the stick values in the other tests rest on these two radii.
TEST(PlayerInputShooting, RadiiScaleWithTheAuthoredDistances) {
    InputWorld w(GameMode::Shooting, true);
    EXPECT_FLOAT_EQ(w.input->scaledMaxDistance(), 320.0f);
    EXPECT_FLOAT_EQ(w.input->scaledMinDistance(), 80.0f);
}

// Equal radii leave a span of zero between dead zone and full deflection, which a plain division
// would turn into infinity or NaN in the player's rotation. The stick must count as fully out
// instead: 3 degrees in one frame.
TEST(PlayerInputShooting, AStickWithEqualRadiiTurnsAtFullSpeedInsteadOfBreakingTheView) {
    InputWorld w(GameMode::Shooting, true);
    engine::Destroy(w.input);
    w.input = w.gc->gameObject().AddComponent<PlayerInput>();
    w.input->maxDistance = w.input->minDistance = 1.0f;
    // Runs a frame with the replacement in place before the touch begins.
    w.Step();
    engine::Input::InjectDown(100.0f, kCentreY);
    w.Step();
    const float before = w.Yaw();
    engine::Input::InjectMove(400.0f, kCentreY);
    w.Step();
    const glm::quat rotation = w.player->transform().rotation();
    EXPECT_FALSE(std::isnan(rotation.w) || std::isnan(rotation.y));
    EXPECT_NEAR(w.Yaw() - before, 180.0f / 60.0f, 1e-3f);
}

// Empty space and blockers count as a miss on an action level and as nothing on a scan level,
// while a zappable object is a hit on both. The blocker's missZ is its near face, 5 - 0.5 = 4.5.
TEST(PlayerInputShooting, ZapRoutesHitsBlockersAndEmptySpaceByLevelKind) {
    enum class Ahead { Nothing, Person, Blocker };
    struct Case {
        const char* name;
        bool actionLevel;
        Ahead ahead;
        bool miss;
        float missZ;
        bool hit;
    };
    const Case cases[] = {
        {"scan level, empty", false, Ahead::Nothing, false, 0, false},
        {"scan level, blocker", false, Ahead::Blocker, false, 0, false},
        {"action level, empty", true, Ahead::Nothing, true, 30.3f, false},  // rays start at the near plane,
        {"action level, blocker", true, Ahead::Blocker, true, 4.5f, false},
        {"scan level, person", false, Ahead::Person, false, 0, true},
        {"action level, person", true, Ahead::Person, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputWorld w(GameMode::Shooting, c.actionLevel);
        if (c.ahead == Ahead::Blocker) w.Box("Blocker", game::Constants::layerZapBlocker, 5.0f);
        if (c.ahead == Ahead::Person) w.Box("Target", game::Constants::layerZappable, 5.0f);
        testing_support::LogCapture log;
        w.Touch(2);
        // An ASSERT, because missed[0] is read below and must exist.
        ASSERT_EQ(w.gun->missed.size(), c.miss ? 1u : 0u);
        if (c.miss) {
            EXPECT_NEAR(w.gun->missed[0].z, c.missZ, 1e-3f);
        }
        // The level looks the hit object up among its registered targets.
        EXPECT_EQ(log.HasWarning("Target: Character/Jammer not found on list"), c.hit);
    }
}

// In scanning mode a touch normally places the scanner from its first frame on, so the tool area
// has to be recognised at the down, before any point is sent.
TEST(PlayerInputToolChange, TapOnTheAreaSwapsWithoutMovingTheScanner) {
    InputWorld w(GameMode::Scanning, false);
    w.Box("ToolChange", game::Constants::layerToolChange, 3.0f);
    w.Touch(3);
    EXPECT_TRUE(w.scannerPoints.empty());
    ASSERT_EQ(w.tools->swaps.size(), 1u);
    EXPECT_FALSE(w.tools->swaps[0]);  // the gun comes out
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::StopControls);
    // Controls stay stopped while the swap plays; one frame beyond its length the mode must have
    // changed.
    w.Step(w.tools->frames + 1);
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::Shooting);
}

TEST(PlayerInputShooting, TouchOnTheInterfaceIsNoGameTap) {
    for (bool overButton : {false, true}) {
        SCOPED_TRACE(overButton);
        InputWorld w(GameMode::Shooting, true);
        // The interface reads the same injected pointer as the game, so both see one touch.
        engine::UIEventSystem::Install(w.rt, [] {
            return engine::PointerFrame{engine::Input::PrimaryDown(), engine::Input::PrimaryHeld(),
                                        engine::Input::PrimaryUp(), engine::Input::PrimaryPosition()};
        });
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* panel = engine::GameObject::Create("Button", &canvas->transform());
        auto* rect = panel->AddComponent<engine::RectTransform>();
        rect->anchorMin = {0.0f, 0.5f};  // the top half of the screen
        rect->anchorMax = {1.0f, 1.0f};
        rect->sizeDelta = {0.0f, 0.0f};
        panel->AddComponent<engine::Image>();
        w.Step();
        // The panel covers y from 585 to 1170, so 900 lands on it and 300 below it. Only the
        // second may reach the gun.
        engine::Input::InjectDown(kCentreX, overButton ? 900.0f : 300.0f);
        engine::Input::InjectUp(kCentreX, overButton ? 900.0f : 300.0f);
        w.Step(3);
        EXPECT_EQ(w.gun->missed.size(), overButton ? 0u : 1u);
    }
}

// At z = 3 the same kind of box swaps tools; at 12 it is ignored and the tap goes on to the gun as
// an ordinary miss.
TEST(PlayerInputToolChange, AreaBeyondReachIsNotATap) {
    InputWorld w(GameMode::Shooting, true);
    w.Box("ToolChange", game::Constants::layerToolChange, 12.0f);
    w.Touch(2);
    EXPECT_TRUE(w.tools->swaps.empty());
    EXPECT_EQ(w.gun->missed.size(), 1u);
}

TEST(PlayerInputScanning, EveryFrameOfATouchPlacesTheScannerAtItsDepth) {
    InputWorld w(GameMode::Scanning, false);
    w.Touch(4);
    // The down frame and the three held frames; the release leaves the scanner where it was.
    ASSERT_EQ(w.scannerPoints.size(), 4u);
    // The touch is at the centre of the screen, which lies on the camera's axis, so x and y are 0
    // and only the depth remains.
    for (const engine::Vector3& p : w.scannerPoints) {
        EXPECT_NEAR(p.x, 0.0f, 1e-4f);
        EXPECT_NEAR(p.y, 0.0f, 1e-4f);
        EXPECT_NEAR(p.z, 0.65f, 1e-4f);
    }
    EXPECT_TRUE(w.gun->missed.empty());
}

// The finger rests 10 px from the right edge of the 540 px screen without moving, so the turn
// comes from its position, not from a drag.
TEST(PlayerInputScanning, TouchNearAnEdgeTurnsTheView) {
    InputWorld w(GameMode::Scanning, false);
    const float before = w.Yaw();
    w.Touch(3, {}, 530.0f);
    EXPECT_GT(w.Yaw(), before);
}

TEST(PlayerInputScanning, MissingScannerOrCameraIsReported) {
    {
        InputWorld w(GameMode::Scanning, false);
        w.level->levelScanner = nullptr;
        testing_support::LogCapture log;
        w.Touch(2);
        EXPECT_TRUE(log.HasWarning("GameControl.CurrentLevel.levelScanner is null on Untitled"));
        EXPECT_TRUE(w.scannerPoints.empty());
    }
    {
        InputWorld w(GameMode::Scanning, false);
        engine::Destroy(w.level->levelCamera->cam.Get());
        // Lets the camera's removal take effect before the log is captured and the touch starts.
        w.Step();
        testing_support::LogCapture log;
        w.Touch(2);
        EXPECT_TRUE(log.HasError("no cameras found"));
        EXPECT_TRUE(w.scannerPoints.empty());
    }
}

// The touch is short and still enough to be a tap, so only the stop in between can keep the gun
// silent. The frame stepped while stopped is where input gets to drop the touch; the later release
// then has nothing to finish.
TEST(PlayerInputModes, StoppingPlayDropsAHeldTouchWithoutZapping) {
    for (GameMode stop : {GameMode::StopControls, GameMode::Finished}) {
        InputWorld w(GameMode::Shooting, true);
        engine::Input::InjectDown(kCentreX, kCentreY);
        w.Step();
        GameControl::SetMode(stop);
        w.Step();
        GameControl::SetMode(GameMode::Shooting);
        engine::Input::InjectUp(kCentreX, kCentreY);
        w.Step(2);
        EXPECT_TRUE(w.gun->missed.empty());
    }
}
