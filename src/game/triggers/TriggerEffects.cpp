#include "game/triggers/TriggerEffects.h"

#include "engine/core/Time.h"
#include "game/flow/GameControl.h"
#include "game/level/AudioManager.h"
#include "game/level/CameraControl.h"
#include "game/level/LevelControl.h"

namespace game {

void ShakeActiveCamera(float seconds) {
    const GameControl* gc = GameControl::inst.Get();
    if (CameraControl* camera = gc ? gc->activeCamera() : nullptr) camera->CameraShake(seconds);
}

void ShakeLevelCamera(float seconds) {
    const LevelControl* level = GameControl::CurrentLevel();
    if (CameraControl* camera = level ? level->levelCamera.Get() : nullptr) camera->CameraShake(seconds);
}

void PlayManagerSound(AudioClipInfo AudioManager::*clip, float varyPitch) {
    AudioManager* audio = AudioManager::inst.Get();
    AudioManager::PlaySingleSound(audio ? &(audio->*clip) : nullptr, varyPitch);
}

engine::Routine BlendOver(float seconds, std::function<void(float)> step) {
    for (float elapsed = 0.0f; elapsed < seconds; elapsed += engine::Time::deltaTime()) {
        step(elapsed / seconds);
        co_await engine::NextFrame();
    }
}

engine::Routine SwingOpenClosed(float& timer, const float& duration, const bool& opening, bool& running,
                                std::function<void(float)> move, std::function<void(bool)> settle) {
    running = true;
    while (true) {
        if (opening && timer >= duration) {
            timer = duration;
            settle(true);
            break;
        }
        if (!opening && timer <= 0.0f) {
            timer = 0.0f;
            settle(false);
            break;
        }
        timer += opening ? engine::Time::deltaTime() : -engine::Time::deltaTime();
        move(timer / duration);
        co_await engine::NextFrame();
    }
    running = false;
}

}  // namespace game
