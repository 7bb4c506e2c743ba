#pragma once
// A build of scenes on disk (0 splash, 1 main, 2 and up one level each) and a main scene with the
// game controller, level manager and skin manager, stepped at 60 frames per second. The save
// file goes to a throw-away data folder.
#include <fmt/format.h>

#include <functional>
#include <string>

#include "engine/content/ContentFolder.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/flow/GameControl.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SaveFile.h"
#include "game/flow/SaveManager.h"
#include "game/flow/SkinManager.h"
#include "game/level/PlayerInput.h"
#include "support/TempDataFolder.h"

namespace game_test {

struct CampaignWorld {
    static constexpr double kStep = 1.0 / 60.0;

    testing_support::TempDataFolder data;
    content_test::ContentFolder content;
    engine::Runtime rt;
    engine::Scene* main = nullptr;
    game::LevelManager* manager = nullptr;
    game::SkinManager* skins = nullptr;
    game::GameControl* gc = nullptr;

    // levelScenes: how many level scenes the build holds (load indices 2 .. levelScenes + 1).
    explicit CampaignWorld(int levelScenes = 4) {
        std::string list = R"("scenes/splash.json", "scenes/main.json")";
        content.Write("scenes/splash.json", R"({"objects": []})");
        content.Write("scenes/main.json", R"({"objects": []})");
        for (int i = 2; i < levelScenes + 2; ++i) {
            content.Write(fmt::format("scenes/level_{}.json", i),
                          fmt::format(R"({{"objects": [{{"id": "root", "name": "Level {}"}}]}})", i));
            list += fmt::format(R"(, "scenes/level_{}.json")", i);
        }
        content.Write("build.json", R"({"scenes": [)" + list + "]}");
        engine::Input::Install(rt);
        main = engine::SceneManager::LoadScene(1);
    }

    // The controllers (with player input) on one main-scene object. `setUp` fills the managers' authored
    // values before the controller's creation reads the save file.
    void CreateControllers(const std::function<void(game::LevelManager&, game::SkinManager&)>& setUp = {}) {
        auto* object = engine::GameObject::Create("Main", nullptr, main);
        object->AddComponent<game::PlayerInput>();
        manager = object->AddComponent<game::LevelManager>();
        skins = object->AddComponent<game::SkinManager>();
        if (setUp) setUp(*manager, *skins);
        gc = object->AddComponent<game::GameControl>();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) rt.Step(kStep);
    }
    // Steps until the manager marks a level scene loaded; false if it never does.
    bool StepUntilLoaded(int maxFrames = 120) {
        for (int i = 0; i < maxFrames; ++i) {
            if (manager->sceneLoaded) return true;
            Step();
        }
        return manager->sceneLoaded;
    }
    // The load index of the active scene, -1 without one.
    static int ActiveIndex() {
        engine::Scene* s = engine::SceneManager::GetActiveScene();
        return s ? s->buildIndex() : -1;
    }

    std::string SavePath() const { return (data.data() / "Pellowick.sav").string(); }
    std::optional<game::SaveFile> Saved() const { return game::SaveFile::ReadFrom(SavePath()); }
    void WriteSave(const game::SaveFile& save) const { data.Write("Pellowick.sav", save.Encode()); }
};

// A funnel of n levels whose scene numbers cycle through 1 .. scenes (load indices 2 .. scenes + 1).
inline game::LevelFunnel CyclingFunnel(int n, int scenes) {
    game::LevelFunnel f;
    for (int i = 0; i < n; ++i) f.sceneNumbers.push_back(i % scenes + 1);
    return f;
}

}  // namespace game_test
