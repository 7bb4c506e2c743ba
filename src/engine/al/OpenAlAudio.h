#pragma once
// The AudioBackend that plays through the sound card with OpenAL. Each AudioSource gets one
// OpenAL source while it plays (made at Play, let go at Stop); one-shots share a small pool of voices and
// stop with the source that played them. Sound is flat (no 3D position): the game's sources are 2D.
//
// Clip samples: a 16-bit PCM WAV file named after the clip under the sound folder
// ("<folder>/<clip name>.wav"), else a tone made from the clip's name (ToneSynth.h). A clip takes
// its file's length when first named; one still of length 0 gets the length of what is played for it.
#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class OpenAlAudio final : public AudioBackend {
  public:
    // Null, after one warning line, when no audio device opens (the game then runs silent).
    static std::unique_ptr<OpenAlAudio> Open(std::filesystem::path soundFolder = {});
    ~OpenAlAudio() override;

    void Play(const AudioSource& source) override;
    void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) override;
    void Stop(const AudioSource& source) override;
    void Pause(const AudioSource& source) override;
    void UnPause(const AudioSource& source) override;
    void Changed(const AudioSource& source) override;
    float ClipLength(std::string_view clipName) override;

  private:
    static constexpr int kOneShotVoices = 16;
    struct Voice {
        ALuint source = 0;
        uint64_t owner = 0;  // the AudioSource that played it
    };

    OpenAlAudio(ALCdevice* device, ALCcontext* context, std::filesystem::path soundFolder);
    std::optional<std::filesystem::path> FileOf(std::string_view clipName) const;
    ALuint BufferFor(const AudioClip& clip);
    ALuint SourceFor(const AudioSource& source);
    void Apply(ALuint al, const AudioSource& source) const;

    ALCdevice* device_;
    ALCcontext* context_;
    std::filesystem::path soundFolder_;
    std::unordered_map<std::string, ALuint> buffers_;
    std::unordered_map<uint64_t, ALuint> sources_;
    std::vector<Voice> voices_;
    size_t nextVoice_ = 0;
};

}  // namespace engine
