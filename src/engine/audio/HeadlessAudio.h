#pragma once
// The back end with no sound: it keeps every call in order, with the game time, so tests and
// headless reports can read what was played.
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Object.h"

namespace engine {

enum class AudioAction { Play, PlayOneShot, Stop, Pause, UnPause, Changed };

struct AudioEvent {
    AudioAction action;
    double time;  // Time::time when it happened
    ObjectId source;
    std::string clip;  // the source's clip (the one-shot's clip for PlayOneShot); empty without one
    float volume;
    float pitch;
    bool loop;
};

class HeadlessAudio final : public AudioBackend {
  public:
    void Play(const AudioSource& source) override;
    void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) override;
    void Stop(const AudioSource& source) override;
    void Pause(const AudioSource& source) override;
    void UnPause(const AudioSource& source) override;
    void Changed(const AudioSource& source) override;

    // Every call, in order.
    const std::vector<AudioEvent>& events() const { return events_; }
    // Only the plays and one-shots.
    std::vector<AudioEvent> plays() const;
    void Clear() { events_.clear(); }

  private:
    void Record(AudioAction action, const AudioSource& source);

    std::vector<AudioEvent> events_;
};

}  // namespace engine
