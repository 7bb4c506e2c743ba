/*
 * Copies, releases and rate-limits one sound record. Copying takes the clip, the settings and the
 * last play time but not the source: each record destroys the source it holds, so two records
 * sharing one would cut each other off.
 */
#include "game/level/AudioClipInfo.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace game {

AudioClipInfo::AudioClipInfo(const AudioClipInfo& other)
    : audioClip(other.audioClip),
      defaultVolume(other.defaultVolume),
      defaultPriority(other.defaultPriority),
      clipCooldown(other.clipCooldown),
      loopPlayingOnPause(other.loopPlayingOnPause),
      lastPlayedTime(other.lastPlayedTime) {}

AudioClipInfo& AudioClipInfo::operator=(const AudioClipInfo& other) {
    if (this == &other) return *this;
    // The old source goes first because its clip, volume and priority were set when it was made;
    // kept, it would go on playing the old sound.
    ReleaseSource();
    audioClip = other.audioClip;
    defaultVolume = other.defaultVolume;
    defaultPriority = other.defaultPriority;
    clipCooldown = other.clipCooldown;
    loopPlayingOnPause = other.loopPlayingOnPause;
    lastPlayedTime = other.lastPlayedTime;
    return *this;
}

AudioClipInfo::~AudioClipInfo() {
    ReleaseSource();
}

void AudioClipInfo::ReleaseSource() {
    // Without a runtime every object, the source with it, is already gone.
    if (!engine::Runtime::Exists()) return;
    if (engine::AudioSource* s = source.Get()) engine::Destroy(s);
    source.Reset();
}

bool AudioClipInfo::CheckCooldown() {
    const float now = engine::Time::time();
    // With a last play at 2.0 and a cooldown of 0.1, a call at 2.05 is refused and one at 2.2
    // accepted. A refusal leaves the time alone, so repeated calls do not lengthen the wait.
    if (now < lastPlayedTime + clipCooldown) return false;
    lastPlayedTime = now;
    return true;
}

void AudioClipInfo::VisitFields(engine::FieldVisitor& v) {
    v.Field("audioClip", audioClip);
    v.Field("source", source);
    v.Field("defaultVolume", defaultVolume);
    v.Field("defaultPriority", defaultPriority);
    v.Field("clipCooldown", clipCooldown);
    v.Field("loopPlayingOnPause", loopPlayingOnPause);
}

}  // namespace game
