#pragma once
// A main scene (interface, game controller, default camera and lighting) and a level with a rig,
// built in code and stepped at 60 frames per second.
#include <string>
#include <vector>

#include "engine/base/MathUtil.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/common/Triggerable.h"
#include "game/flow/GameControl.h"
#include "game/flow/LevelManager.h"
#include "game/level/CameraControl.h"
#include "game/level/LevelControl.h"
#include "game/level/PlayerCharacter.h"
#include "game/tools/ChangeTool.h"
#include "game/ui/UIControl.h"

namespace game_test {

constexpr double kStep = 1.0 / 60.0;

// Counts its firings.
class CountingTrigger : public game::Triggerable {
    ENGINE_COMPONENT(CountingTrigger)
  public:
    int triggered = 0;
    int reset = 0;
    void Trigger() override { ++triggered; }
    void ResetTrigger() override { ++reset; }
};

// A tool swap that takes a set number of frames and remembers what it was asked for; enabling
// it only counts (no level set-up).
class FramedChangeTool : public game::ChangeTool {
    ENGINE_COMPONENT(FramedChangeTool)
  public:
    int frames = 5;
    std::vector<bool> swaps;
    int hides = 0;
    int enables = 0;
    void OnEnable() override { ++enables; }
    engine::Routine SwapTools(bool scanOut) override {
        swaps.push_back(scanOut);
        for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
    }
    void HideAll(float) override { ++hides; }
};

struct LevelWorld {
    engine::Runtime rt;
    game::UIControl* ui = nullptr;
    game::GameControl* gc = nullptr;
    game::LevelManager* manager = nullptr;
    game::LevelControl* level = nullptr;
    game::PlayerCharacter* player = nullptr;

    // withManager: a LevelManager beside the controller, its scene already marked loaded.
    explicit LevelWorld(bool withManager = false, int sectionCount = 1) {
        engine::Input::Install(rt);
        auto* uiObject = engine::GameObject::Create("UI");
        ui = uiObject->AddComponent<game::UIControl>();
        auto* main = engine::GameObject::Create("Main");
        if (withManager) {
            manager = main->AddComponent<game::LevelManager>();
            manager->sceneLoaded = true;
            manager->SetEnabled(false);  // stands for a level already loaded: no start-up load
            manager->levelFunnels.push_back({"test", {2, 3, 4}, nullptr});
        }
        gc = main->AddComponent<game::GameControl>();

        auto* levelObject = engine::GameObject::Create("Level");
        level = levelObject->AddComponent<game::LevelControl>();
        level->sections.resize(static_cast<size_t>(sectionCount));
        level->levelCamera = engine::GameObject::Create("Camera")->AddComponent<game::CameraControl>();
        level->levelLighting = engine::GameObject::Create("Lighting");
        player = engine::GameObject::Create("Player")->AddComponent<game::PlayerCharacter>();
        level->levelPlayer = player;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) rt.Step(kStep);
    }

    // A waypoint node at a position with a yaw.
    engine::GameObject* Node(const engine::Vector3& position, float yaw = 0.0f) {
        auto* node = engine::GameObject::Create("Node");
        node->transform().SetPositionAndRotation(position, engine::Euler(0.0f, yaw, 0.0f));
        return node;
    }

    // A tap: down in the next frame, up in the one after.
    void Tap() {
        engine::Input::Inject({engine::InputEventType::Down, {10, 10}});
        engine::Input::Inject({engine::InputEventType::Up, {10, 10}});
    }

    // Steps until the level has loaded up to its start panel.
    void LoadToStartPanel() { Step(3); }
};

}  // namespace game_test
