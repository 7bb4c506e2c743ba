#include "game/triggers/TriggerEffects.h"

#include "engine/core/Routine.h"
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

}  // namespace game
