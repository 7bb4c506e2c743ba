#pragma once
// Feedback shared by the timed triggers: camera shakes, one-shot sounds of the audio manager, and
// the "over so many seconds" blend that most of their sequences are made of.
#include <functional>

#include "engine/core/RoutineHandle.h"
#include "game/level/AudioClipInfo.h"

namespace game {

class AudioManager;

// Shakes the game controller's active camera (the level's, or the default one); nothing without one.
void ShakeActiveCamera(float seconds);
// Shakes the current level's own camera; nothing without a level or camera.
void ShakeLevelCamera(float seconds);
// Plays one clip of the audio manager (its warning when there is no manager).
void PlayManagerSound(AudioClipInfo AudioManager::*clip, float varyPitch = 0.0f);

// Calls step(elapsed / seconds) once a frame, starting in the calling frame, while the elapsed game
// time is below `seconds`; ends in the frame it reaches it. A duration of 0 or less ends at once.
// The caller sets the final value itself, exactly.
engine::Routine BlendOver(float seconds, std::function<void(float)> step);

}  // namespace game
