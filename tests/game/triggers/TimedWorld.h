/*
 * Builds the surroundings the timed trigger tests share and turns their effects into numbers a
 * test can compare. The constructor installs a silent audio backend before it creates the audio
 * manager, then gives the level camera a lens. Tests move time with Step or StepSeconds and read
 * sounds, haptics and shaking afterwards.
 */
#pragma once
// A level world for the timed triggers: recorded sounds (no cooldown, so every play shows),
// recorded haptics, and a level camera that can shake.
#include <algorithm>
#include <memory>
#include <string>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/HeadlessAudio.h"
#include "engine/render/Camera.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/services/ScopedService.h"
#include "game/level/AudioManager.h"
#include "game/level/LevelWorld.h"

namespace game_test {

struct TimedWorld {
    // Owns the backend that was active before, so the destructor can put it back and later tests
    // do not inherit the recording one.
    std::unique_ptr<engine::AudioBackend> previousAudio;
    // Does not own the backend. Ownership moves to AudioBackend::Set, so this pointer is good
    // while that backend stays installed.
    engine::HeadlessAudio* audio = nullptr;
    engine::ScopedService<engine::Haptics, engine::RecordingHaptics> haptics;
    LevelWorld w;
    game::AudioManager* sound = nullptr;

    TimedWorld() {
        auto backend = std::make_unique<engine::HeadlessAudio>();
        audio = backend.get();
        previousAudio = engine::AudioBackend::Set(std::move(backend));
        sound = engine::GameObject::Create("Audio")->AddComponent<game::AudioManager>();
        // Pairs each clip field of the manager with the name Plays looks for. A name that is not
        // in this list counts as zero plays, which a test expecting silence would accept.
        for (auto [clip, name] : {std::pair{&game::AudioManager::doorOpenSFX, "doorOpen"},
                                  {&game::AudioManager::alienDoorOpenSFX, "alienDoorOpen"},
                                  {&game::AudioManager::shutterSFX, "shutter"},
                                  {&game::AudioManager::explosionSFX, "explosion"},
                                  {&game::AudioManager::carCrashSFX, "carCrash"},
                                  {&game::AudioManager::waterImpactSFX, "waterImpact"},
                                  {&game::AudioManager::boopSFX, "boop"}})
            sound->*clip =
                game::AudioClipInfo(engine::AudioClipLibrary::Declare(name, 1.0f), 0.4f, 128, 0.0f);
        auto* lens = engine::GameObject::Create("Lens", &w.level->levelCamera->transform());
        w.level->levelCamera->cam = lens->AddComponent<engine::Camera>();
    }
    ~TimedWorld() { engine::AudioBackend::Set(std::move(previousAudio)); }

    void Step(int frames = 1) { w.Step(frames); }
    // Steps until `seconds` of game time have passed (rounded up to whole frames).
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kStep + 0.999)); }

    // Counts from the creation of this world and is never reset, so a test that looks at a later
    // stretch compares totals.
    int Plays(const std::string& clip) const {
        // Kept in a local so that both iterators below come from the same sequence.
        const auto p = audio->plays();
        return static_cast<int>(
            std::count_if(p.begin(), p.end(), [&](const engine::AudioEvent& e) { return e.clip == clip; }));
    }
    int Haptic(engine::Haptics::Type type) const {
        const auto& p = haptics->played();
        return static_cast<int>(std::count(p.begin(), p.end(), type));
    }
    bool Shaking() const { return w.level->levelCamera->cameraShaking; }
};

}  // namespace game_test
