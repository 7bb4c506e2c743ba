#pragma once
// A sound player on an object. Playback follows game time: a clip plays for its length divided
// by the pitch and then ends, unless it loops. Nothing runs per frame; isPlaying and time are
// worked out from the time playback started. Every change goes to the installed AudioBackend.
//
// A pitch of 0 or below holds the playback where it is. Disabling the source or deactivating its
// object stops it; enabling it plays the clip again when playOnAwake is set.
#include "engine/audio/AudioClipRef.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioSource final : public Behaviour {
    ENGINE_COMPONENT(AudioSource)
  public:
    ~AudioSource() override;

    const AudioClipRef& clip() const { return clip_; }
    // Stops what the source plays; the new clip sounds at the next Play.
    void SetClip(AudioClipRef clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to [0, 1]
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    int priority() const { return priority_; }  // 0 most important .. 256 least
    void SetPriority(int priority) { priority_ = priority; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    float spatialBlend() const { return spatialBlend_; }  // 0 flat, 1 fully positioned in the world
    void SetSpatialBlend(float blend) { spatialBlend_ = blend; }

    // The clip from the start (a second Play restarts it). Without a clip nothing happens; on a
    // disabled source a warning is logged.
    void Play();
    // The clip once over whatever plays, at volume x volumeScale; it does not touch clip or time.
    void PlayOneShot(const AudioClipRef& clip, float volumeScale = 1.0f);
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();

    // The clip or a one-shot is sounding (false while paused).
    bool isPlaying() const;
    // Seconds into the clip; 0 when stopped or ended.
    float time() const;

    void VisitFields(FieldVisitor& v) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    double Position() const;  // seconds into the clip, not wrapped
    bool ClipPlaying() const;
    float Length() const { return clip_ ? clip_->length() : 0.0f; }
    double Rate() const { return pitch_ > 0.0f ? pitch_ : 0.0; }
    void Rebase();

    AudioClipRef clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    int priority_ = 128;
    bool playOnAwake_ = true;
    float spatialBlend_ = 0.0f;

    bool started_ = false;  // Play called since the last Stop
    bool paused_ = false;
    double startTime_ = 0.0;      // game time the position was last taken
    double startPosition_ = 0.0;  // position then
    double oneShotsEnd_ = 0.0;    // game time the last one-shot ends
    double oneShotsLeft_ = 0.0;   // while paused: what the one-shots have left
};

}  // namespace engine
