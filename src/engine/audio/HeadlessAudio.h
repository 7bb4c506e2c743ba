#pragma once
// The back end with no sound: it keeps the calls in order, with the game time, so tests and
// headless reports can read what was played. It keeps the latest maxEvents of them, so a long
// run does not grow without end. Clip lengths come from the sound files' headers (SoundFile.h),
// so a headless run waits as long for a sound as the windowed game does.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/ObjectId.h"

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
    // Without a folder, the content's sound folder (content/sounds) as it is when a clip is named.
    explicit HeadlessAudio(std::filesystem::path soundFolder = {}) : soundFolder_(std::move(soundFolder)) {}

    void Play(const AudioSource& source) override;
    void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) override;
    void Stop(const AudioSource& source) override;
    void Pause(const AudioSource& source) override;
    void UnPause(const AudioSource& source) override;
    void Changed(const AudioSource& source) override;
    // The length of "<folder>/<clip>.wav"; 0 without a readable file.
    float ClipLength(std::string_view clipName) override;

    static constexpr std::size_t maxEvents = 4096;

    // The calls kept (the latest, at least maxEvents / 2 once more were made), in order.
    const std::vector<AudioEvent>& events() const { return events_; }
    // Calls made and no longer kept.
    std::size_t dropped() const { return dropped_; }
    // Only the plays and one-shots.
    std::vector<AudioEvent> plays() const;
    void Clear() {
        events_.clear();
        dropped_ = 0;
    }

  private:
    void Record(AudioAction action, const AudioSource& source);
    void Add(AudioEvent event);

    std::filesystem::path soundFolder_;
    std::vector<AudioEvent> events_;
    std::size_t dropped_ = 0;
};

}  // namespace engine
