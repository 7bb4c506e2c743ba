#pragma once
// The game's one sound player, on the main scene, reached through its static operations (which
// act on `inst`). One-shots, combo sounds whose pitch rises with a counter, random picks from a
// list, and loops that can be stopped, paused and adjusted. Every sound is an AudioClipInfo
// record; records are passed by address and keep the source made for them. After a record's
// first play, playing it allocates nothing.
#include <span>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/level/AudioClipInfo.h"

namespace engine {
class AudioSource;
class FieldVisitor;
}  // namespace engine

namespace game {

class AudioManager : public engine::Behaviour {
    ENGINE_COMPONENT(AudioManager)
  public:
    // The first manager created; a later one destroys its object.
    static engine::Ref<AudioManager> inst;

    AudioClipInfo levelSuccessStinger;
    AudioClipInfo levelFailStinger;
    AudioClipInfo scannerOutSFX;
    AudioClipInfo scannerAwaySFX;
    AudioClipInfo doorOpenSFX;
    AudioClipInfo alienDoorOpenSFX;
    AudioClipInfo teleportSFX;
    AudioClipInfo portalSFX;
    AudioClipInfo biteSFX;
    AudioClipInfo shutterSFX;
    AudioClipInfo explosionSFX;
    AudioClipInfo shipCrashSFX;
    AudioClipInfo choirSFX;
    AudioClipInfo carCrashSFX;
    AudioClipInfo waterImpactSFX;
    AudioClipInfo heavyPunchSFX;
    AudioClipInfo pistolShotSFX;
    AudioClipInfo smallSplashSFX;
    AudioClipInfo woodBulletSmallFX;
    AudioClipInfo woodBulletLargeFX;
    AudioClipInfo woodLeverSFX;
    AudioClipInfo boopSFX;
    AudioClipInfo doorbellSFX;
    AudioClipInfo collectCrystalSFX;
    AudioClipInfo openLootBoxSFX;
    AudioClipInfo scanLoopSFX;
    // Every source PlayLoop made.
    std::vector<engine::Ref<engine::AudioSource>> allLoopingAudioSources;

    // Plays once from the start at a pitch drawn from 1 +- varyPitch (exactly 1 for 0).
    static void PlaySingleSound(AudioClipInfo* audio, float varyPitch = 0.0f);
    // Plays at pitch 1 + combo x pitchIncrement.
    static void PlayComboSFX(AudioClipInfo* audioClip, int combo, float pitchIncrement);
    // Plays entry `combo` (the last one past the end, rising in pitch from there on); the whole
    // list then shares the cooldown.
    static void PlayComboSFX(std::span<AudioClipInfo> audioList, int combo, float pitchIncrement);
    // Plays one entry at random; the whole list then shares the cooldown.
    static void PlayRandomSoundFromList(std::span<AudioClipInfo> audioList);

    // Starts (or restarts) the record's looping source; loops have no cooldown.
    static void PlayLoop(AudioClipInfo* audio);
    static void StopLoop(AudioClipInfo* audio);
    // Stops every looping source that plays; one-shots are left alone.
    static void StopAllLoops();
    static void AdjustLoop(AudioClipInfo* audio, float volume, float pitch);
    static void PauseAllLoops();
    // play false: stops the loop, remembering whether it was playing; play true: plays it again
    // if it was.
    static void PauseLoop(AudioClipInfo* audio, bool play);

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;

  private:
    static AudioManager* Manager();
    static bool HasClip(const AudioClipInfo* audio) { return audio && audio->audioClip; }
    // The record's source, made on this object on first use.
    engine::AudioSource& SourceFor(AudioClipInfo& audio, bool looping);
    static void ShareCooldown(std::span<AudioClipInfo> audioList, const AudioClipInfo& played);
};

}  // namespace game
