#include "game/level/AudioClipInfo.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"

namespace game {

bool AudioClipInfo::CheckCooldown() {
    const float now = engine::Time::time();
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
