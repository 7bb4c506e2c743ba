/*
 * Plays sounds through sources that are added to the manager's own object on demand. A play call
 * checks its record or list, finds the manager, asks the record for its cooldown, and then gets
 * the source from SourceFor, sets the pitch where it varies and starts it. Loops skip the
 * cooldown, and their sources are also listed so that they can be stopped or paused together.
 * Calls that act on a single loop go straight to the record's source and need no manager.
 */
#include "game/level/AudioManager.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Destroy.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

namespace game {

ENGINE_REGISTER_COMPONENT(AudioManager);

engine::Ref<AudioManager> AudioManager::inst;

void AudioManager::Awake() {
    // A second manager removes its whole object, not just this component, and leaves `inst`
    // pointing at the first.
    if (inst) {
        engine::Destroy(&gameObject());
        return;
    }
    inst = this;
}

AudioManager* AudioManager::Manager() {
    AudioManager* manager = inst.Get();
    if (!manager) engine::Log::Warning("AudioManager.inst is null");
    return manager;
}

// The looping choice counts only while the source is being made, so a record's first play settles
// whether its source loops. Volume and priority are likewise applied once here; later changes to
// the record's defaults do not reach an existing source.
engine::AudioSource& AudioManager::SourceFor(AudioClipInfo& audio, bool looping) {
    if (engine::AudioSource* existing = audio.source.Get()) return *existing;
    auto* source = gameObject().AddComponent<engine::AudioSource>();
    // The manager's object may be deactivated and woken again; its sources must stay quiet then.
    source->SetPlayOnAwake(false);
    source->SetClip(audio.audioClip);
    source->SetVolume(audio.defaultVolume);
    source->SetPitch(1.0f);
    source->SetPriority(audio.defaultPriority);
    if (looping) {
        source->SetLoop(true);
        // Sources of unloaded levels are gone; their entries would pile up over long play.
        std::erase_if(allLoopingAudioSources, [](const auto& ref) { return !ref; });
        allLoopingAudioSources.push_back(source);
    }
    audio.source = source;
    return *source;
}

// CheckCooldown is called for its side effect of noting the time; an entry still cooling down
// keeps its earlier time. The played entry is told apart by address, so it must be an element of
// the list itself and not a copy.
void AudioManager::ShareCooldown(std::span<AudioClipInfo> audioList, const AudioClipInfo& played) {
    for (AudioClipInfo& other : audioList)
        if (&other != &played) other.CheckCooldown();
}

void AudioManager::PlaySingleSound(AudioClipInfo* audio, float varyPitch) {
    if (!HasClip(audio)) {
        engine::Log::Warning("single audio is null");
        return;
    }
    AudioManager* manager = Manager();
    // The manager is tested before the cooldown, so a call that cannot play does not use up the
    // record's cooldown.
    if (!manager || !audio->CheckCooldown()) return;
    engine::AudioSource& source = manager->SourceFor(*audio, false);
    // A varyPitch of 0.1 draws from 0.9 to 1.1. The pitch is set on every play, 1 included,
    // because the reused source still has the pitch of its last play.
    source.SetPitch(varyPitch == 0.0f ? 1.0f : engine::Random::Range(1.0f - varyPitch, 1.0f + varyPitch));
    source.Play();
}

void AudioManager::PlayComboSFX(AudioClipInfo* audioClip, int combo, float pitchIncrement) {
    if (!HasClip(audioClip)) {
        engine::Log::Warning("Audioclip is null");
        return;
    }
    AudioManager* manager = Manager();
    if (!manager || !audioClip->CheckCooldown()) return;
    engine::AudioSource& source = manager->SourceFor(*audioClip, false);
    source.SetPitch(1.0f + static_cast<float>(combo) * pitchIncrement);
    source.Play();
}

void AudioManager::PlayComboSFX(std::span<AudioClipInfo> audioList, int combo, float pitchIncrement) {
    if (audioList.empty()) {
        engine::Log::Warning("AudioList is empty");
        return;
    }
    AudioManager* manager = Manager();
    if (!manager) return;
    const int last = static_cast<int>(audioList.size()) - 1;
    // With four entries, combo 2 plays entry 2 at pitch 1. Combo 6 is held to entry 3 and lies
    // three steps past it, so an increment of 0.1 gives pitch 1.3. A negative combo plays entry 0
    // at pitch 1.
    AudioClipInfo& audio = audioList[static_cast<size_t>(std::clamp(combo, 0, last))];
    if (!audio.CheckCooldown()) return;
    engine::AudioSource& source = manager->SourceFor(audio, false);
    // Past the end of the list the last sound keeps rising, one increment per step.
    source.SetPitch(combo <= last ? 1.0f : 1.0f + static_cast<float>(combo - last) * pitchIncrement);
    source.Play();
    ShareCooldown(audioList, audio);
}

void AudioManager::PlayRandomSoundFromList(std::span<AudioClipInfo> audioList) {
    if (audioList.empty()) {
        engine::Log::Warning("AudioList is empty");
        return;
    }
    AudioManager* manager = Manager();
    if (!manager) return;
    // The list size is passed as the upper bound, so the integer draw has to leave that bound out
    // to stay inside the list.
    AudioClipInfo& audio =
        audioList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(audioList.size())))];
    if (!audio.CheckCooldown()) return;
    manager->SourceFor(audio, false).Play();
    ShareCooldown(audioList, audio);
}

void AudioManager::PlayLoop(AudioClipInfo* audio) {
    if (!HasClip(audio)) {
        engine::Log::Warning("looping audio is null");
        return;
    }
    AudioManager* manager = Manager();
    if (!manager) return;
    manager->SourceFor(*audio, true).Play();
}

void AudioManager::StopLoop(AudioClipInfo* audio) {
    engine::AudioSource* source = audio ? audio->source.Get() : nullptr;
    if (!source) return;
    // Clearing the flag keeps a later PauseLoop with play true from bringing back a loop that was
    // stopped for good.
    audio->loopPlayingOnPause = false;
    source->Stop();
}

void AudioManager::StopAllLoops() {
    AudioManager* manager = Manager();
    if (!manager) return;
    for (const auto& ref : manager->allLoopingAudioSources)
        if (engine::AudioSource* source = ref.Get(); source && source->isPlaying()) source->Stop();
}

// Does nothing before the record's first play, as there is no source yet; the values are not kept
// for later, and a source made afterwards starts from the record's defaults.
void AudioManager::AdjustLoop(AudioClipInfo* audio, float volume, float pitch) {
    engine::AudioSource* source = audio ? audio->source.Get() : nullptr;
    if (!source) return;
    source->SetVolume(volume);
    source->SetPitch(pitch);
}

// Leaves each record's loopPlayingOnPause as it was, so PauseLoop does not know about loops paused
// here.
void AudioManager::PauseAllLoops() {
    AudioManager* manager = Manager();
    if (!manager) return;
    for (const auto& ref : manager->allLoopingAudioSources)
        if (engine::AudioSource* source = ref.Get(); source && source->isPlaying()) source->Pause();
}

void AudioManager::PauseLoop(AudioClipInfo* audio, bool play) {
    engine::AudioSource* source = audio ? audio->source.Get() : nullptr;
    if (!source) return;
    if (!play) {
        // Read before Stop, since a stopped source would no longer report that it was playing.
        audio->loopPlayingOnPause = source->isPlaying();
        source->Stop();
    } else if (audio->loopPlayingOnPause) {
        source->Play();
    }
}

void AudioManager::VisitFields(engine::FieldVisitor& v) {
    v.Field("levelSuccessStinger", levelSuccessStinger);
    v.Field("levelFailStinger", levelFailStinger);
    v.Field("scannerOutSFX", scannerOutSFX);
    v.Field("scannerAwaySFX", scannerAwaySFX);
    v.Field("doorOpenSFX", doorOpenSFX);
    v.Field("alienDoorOpenSFX", alienDoorOpenSFX);
    v.Field("teleportSFX", teleportSFX);
    v.Field("portalSFX", portalSFX);
    v.Field("biteSFX", biteSFX);
    v.Field("shutterSFX", shutterSFX);
    v.Field("explosionSFX", explosionSFX);
    v.Field("shipCrashSFX", shipCrashSFX);
    v.Field("choirSFX", choirSFX);
    v.Field("carCrashSFX", carCrashSFX);
    v.Field("waterImpactSFX", waterImpactSFX);
    v.Field("heavyPunchSFX", heavyPunchSFX);
    v.Field("pistolShotSFX", pistolShotSFX);
    v.Field("smallSplashSFX", smallSplashSFX);
    v.Field("woodBulletSmallFX", woodBulletSmallFX);
    v.Field("woodBulletLargeFX", woodBulletLargeFX);
    v.Field("woodLeverSFX", woodLeverSFX);
    v.Field("boopSFX", boopSFX);
    v.Field("doorbellSFX", doorbellSFX);
    v.Field("collectCrystalSFX", collectCrystalSFX);
    v.Field("openLootBoxSFX", openLootBoxSFX);
    v.Field("scanLoopSFX", scanLoopSFX);
    v.Field("allLoopingAudioSources", allLoopingAudioSources);
}

}  // namespace game
