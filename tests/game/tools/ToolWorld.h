#pragma once
// A level world with the player's tools: a rig holding the tool-change button (inactive, as a
// level starts), a gun, a scanner and the two wield anchors; the camera at the origin looking
// along +Z.
#include <memory>

#include "engine/animation/AnimationCurve.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/HeadlessAudio.h"
#include "engine/base/MathUtil.h"
#include "engine/base/Random.h"
#include "engine/core/Transform.h"
#include "game/level/AudioManager.h"
#include "game/level/LevelWorld.h"
#include "game/level/PlayerInput.h"
#include "game/tools/ChangeTool.h"
#include "game/tools/Gun.h"
#include "game/tools/Scanner.h"

namespace tools_test {

using game_test::kStep;

inline bool Near(const engine::Vector3& a, const engine::Vector3& b, float eps = 1e-4f) {
    return glm::length(a - b) < eps;
}
inline bool Near(const engine::Quaternion& a, const engine::Quaternion& b) {
    return std::fabs(glm::dot(a, b)) > 0.99999f;
}

// A gun that counts its Wield calls.
class WieldCountingGun : public game::Gun {
    ENGINE_COMPONENT(WieldCountingGun)
  public:
    std::vector<bool> wields;
    void Wield(bool wield) override {
        wields.push_back(wield);
        Gun::Wield(wield);
    }
};

struct ToolWorld {
    game_test::LevelWorld w;
    engine::HeadlessAudio* audio = nullptr;
    std::unique_ptr<engine::AudioBackend> previousAudio;
    game::AudioManager* sounds = nullptr;
    engine::GameObject* rig = nullptr;
    game::ChangeTool* button = nullptr;
    WieldCountingGun* gun = nullptr;
    game::Scanner* scanner = nullptr;
    engine::Transform* gunAnchor = nullptr;
    engine::Transform* scannerAnchor = nullptr;
    engine::GameObject* arrow = nullptr;

    explicit ToolWorld(bool actionLevel = false) {
        auto backend = std::make_unique<engine::HeadlessAudio>();
        audio = backend.get();
        previousAudio = engine::AudioBackend::Set(std::move(backend));
        engine::Random::InitState(7);
        sounds = engine::GameObject::Create("Audio")->AddComponent<game::AudioManager>();
        sounds->scannerOutSFX = game::AudioClipInfo(engine::AudioClipLibrary::Declare("scannerOut", 0.3f));
        sounds->scannerAwaySFX = game::AudioClipInfo(engine::AudioClipLibrary::Declare("scannerAway", 0.3f));
        sounds->scanLoopSFX = game::AudioClipInfo(engine::AudioClipLibrary::Declare("scanLoop", 1.0f));

        w.level->isActionLevel = actionLevel;
        rig = engine::GameObject::Create("Rig");
        gunAnchor = &engine::GameObject::Create("GunAnchor", &rig->transform())->transform();
        gunAnchor->SetLocalPosition({1.0f, 0.0f, 0.0f});
        gunAnchor->SetLocalRotation(engine::Euler(0.0f, 90.0f, 0.0f));
        gunAnchor->SetLocalScale(engine::Vector3(2.0f));
        scannerAnchor = &engine::GameObject::Create("ScannerAnchor", &rig->transform())->transform();
        scannerAnchor->SetLocalPosition({-0.5f, -0.2f, 0.6f});

        gun = engine::GameObject::Create("Gun", &rig->transform())->AddComponent<WieldCountingGun>();
        gun->wieldPosOffset = {0.0f, 0.0f, 1.0f};
        gun->wieldRotOffset = {10.0f, 0.0f, 0.0f};
        gun->wieldScaleOffset = {0.5f, 1.0f, 1.0f};
        gun->stowPosOffset = {0.0f, 0.1f, 0.0f};
        gun->stowScaleOffset = engine::Vector3(0.25f);
        scanner = engine::GameObject::Create("Scanner", &rig->transform())->AddComponent<game::Scanner>();
        scanner->stowRotOffset = {0.0f, 0.0f, 30.0f};
        scanner->stowScaleOffset = engine::Vector3(0.2f);

        auto* buttonObject = engine::GameObject::Create("ToolChange", &rig->transform());
        buttonObject->SetActive(false);
        buttonObject->transform().SetLocalPosition({1.0f, 0.0f, 1.0f});
        button = buttonObject->AddComponent<game::ChangeTool>();
        button->swapCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        button->toolChangeScale = engine::Vector3(1.5f);
        button->wieldGunTransform = gunAnchor;
        button->wieldScannerTransform = scannerAnchor;
        arrow = engine::GameObject::Create("Arrow");
        button->bouncyArrowPrompt = arrow;

        w.level->levelGun = gun;
        w.level->levelScanner = scanner;
        w.level->changeTool = button;
        w.Step(10);  // the level becomes the current one; sound cooldowns from time 0 pass
        audio->Clear();
    }
    ~ToolWorld() { engine::AudioBackend::Set(std::move(previousAudio)); }

    void Step(int frames = 1) { w.Step(frames); }
    // Frames until `seconds` have passed at the fixed step (rounded up).
    static int Frames(double seconds) { return static_cast<int>(std::ceil(seconds / kStep - 1e-6)); }

    int Plays(const std::string& clip, engine::AudioAction action = engine::AudioAction::Play) const {
        int n = 0;
        for (const engine::AudioEvent& e : audio->events())
            if (e.clip == clip && (e.action == action || (action == engine::AudioAction::Play &&
                                                          e.action == engine::AudioAction::PlayOneShot)))
                ++n;
        return n;
    }
};

}  // namespace tools_test
