/*
 * Drives the map's wheel through injected touches, from press and drag to release, and checks the
 * path from pixels to wheel progress, target zone and caption. The world switches to
 * level-choosing mode on construction, which the drag tests rely on. A release picks a target, and
 * the wheel then turns towards it over later frames.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/level/PlayerInput.h"
#include "game/ui/MapWorld.h"

using game::GameControl;
using game::GameMode;
using game_test::MapWorld;

namespace {

struct SpinWorld : MapWorld {
    game::PlayerInput* input = nullptr;
    engine::Text* caption = nullptr;
    SpinWorld() {
        level->levelCamera->cam = level->levelCamera->gameObject().AddComponent<engine::Camera>();
        input = gc->gameObject().AddComponent<game::PlayerInput>();
        input->spinSpeedFactor = 0.01f;  // a zone per 100 pixels
        caption = engine::GameObject::Create("Caption")->AddComponent<engine::Text>();
        ui->selectLevelText = caption;
        Step();
        GameControl::SetMode(GameMode::ChoosingLevel);
    }
    // Holds the touch and drags it down by dy pixels in one move, then releases.
    void Drag(float dy) {
        engine::Input::InjectDown(270.0f, 600.0f);
        Step();
        // Down means a smaller y. The frame stepped before this keeps press and move apart, so the
        // move has a starting point to be measured from.
        engine::Input::InjectMove(270.0f, 600.0f - dy);
        Step();
    }
    void Release() {
        engine::Input::InjectUp(270.0f, 600.0f);
        Step();
    }
};

}  // namespace

TEST(MapSpin, DragTurnsTheWheelAndReleaseTargetsTheNearestZoneHalvesToEven) {
    struct Case {
        float dy;     // pixels down from progress 0
        float wheel;  // progress while held
        int target;   // zone targeted on release
    };
    // A drag of 900 pixels asks for 9 and stops at zone 5, and -50 stops at 0. Of the halves, 2.5
    // goes to 2 and 3.5 to 4.
    const Case cases[] = {{250.0f, 2.5f, 2}, {350.0f, 3.5f, 4}, {130.0f, 1.3f, 1},
                          {170.0f, 1.7f, 2}, {-50.0f, 0.0f, 0}, {900.0f, 5.0f, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dy);
        SpinWorld w;
        w.Drag(c.dy);
        EXPECT_NEAR(w.map->wheelOfTimeProgress, c.wheel, 1e-4f);
        w.Release();
        EXPECT_EQ(w.ui->TargetLevel(), c.target);
        EXPECT_EQ(w.caption->text, "Go to Era " + std::to_string(c.target));
    }
}

TEST(MapSpin, TheReleasedWheelSettlesOnTheTargetAtTheRoundingSpeed) {
    SpinWorld w;
    w.input->spinRoundingSpeed = 1.0f;
    w.Drag(170.0f);  // 1.7
    w.Release();     // target 2
    const float released = w.map->wheelOfTimeProgress;
    w.Step(6);  // 0.1 s at one zone a second
    EXPECT_NEAR(w.map->wheelOfTimeProgress, released + 0.1f, 0.005f);
    // About 0.2 zones remain, or 12 frames at this speed, so 30 frames also show that the wheel
    // does not run past the target.
    w.Step(30);
    EXPECT_FLOAT_EQ(w.map->wheelOfTimeProgress, 2.0f);  // lands exactly, then stays
}

TEST(MapSpin, OutsideTheMapModeTheWheelIsLeftAlone) {
    SpinWorld w;
    GameControl::SetMode(GameMode::StopControls);
    w.Drag(250.0f);
    w.Release();
    EXPECT_FLOAT_EQ(w.map->wheelOfTimeProgress, 0.0f);
}
