#pragma once
// One sound of the game: its clip and how it is played. The audio manager gives each record its
// own audio source the first time it plays and reuses it from then on. The source goes with the
// record: a level's sounds take their sources with them when the level is unloaded, so long play
// does not pile sources up on the manager. A copy of a record is a record of its own, without a
// source until it plays.
#include "engine/audio/AudioClipRef.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class FieldVisitor;
}  // namespace engine

namespace game {

class AudioClipInfo {
  public:
    engine::AudioClipRef audioClip;
    // Made on first play on the audio manager's object, then reused.
    engine::Ref<engine::AudioSource> source;
    float defaultVolume = 0.4f;  // given to the source when it is made
    int defaultPriority = 128;   // lower is more important
    float clipCooldown = 0.1f;   // seconds between two accepted plays
    bool loopPlayingOnPause = false;

    AudioClipInfo() = default;
    explicit AudioClipInfo(engine::AudioClipRef clip) : audioClip(std::move(clip)) {}
    AudioClipInfo(const AudioClipInfo& other);
    AudioClipInfo& operator=(const AudioClipInfo& other);
    ~AudioClipInfo();
    AudioClipInfo(engine::AudioClipRef clip, float volume, int priority, float cooldown)
        : audioClip(std::move(clip)),
          defaultVolume(volume),
          defaultPriority(priority),
          clipCooldown(cooldown) {}

    // Accepts a play (and notes its time) unless the last accepted one is under clipCooldown ago.
    bool CheckCooldown();

    void VisitFields(engine::FieldVisitor& v);

  private:
    void ReleaseSource();

    float lastPlayedTime = 0.0f;  // game time of the last accepted play
};

}  // namespace game
