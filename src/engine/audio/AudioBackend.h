#pragma once
// Where sound goes. AudioSource tells the installed back end what changes; the windowed build
// installs one that plays through the sound card, headless runs keep HeadlessAudio, which only
// records. Each call passes the source as it now stands (clip, volume, pitch, loop, transform).
#include <memory>
#include <string_view>

namespace engine {

class AudioSource;
class AudioClip;

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // The source's clip from the start.
    virtual void Play(const AudioSource& source) = 0;
    // A clip over whatever the source plays, at the source's pitch; `volume` is already scaled.
    virtual void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) = 0;
    // Everything the source plays, one-shots included.
    virtual void Stop(const AudioSource& source) = 0;
    virtual void Pause(const AudioSource& source) = 0;
    virtual void UnPause(const AudioSource& source) = 0;
    // Volume, pitch or loop of a source that is playing changed.
    virtual void Changed(const AudioSource& source) = 0;

    // Seconds the named clip lasts at pitch 1, or 0 when this back end cannot tell before it
    // plays the clip. Asked once, when the clip is first named (AudioClipLibrary).
    virtual float ClipLength(std::string_view /*clipName*/) { return 0.0f; }

    // The installed back end: a HeadlessAudio until another is set; null puts that default back.
    static AudioBackend& Get();
    static std::unique_ptr<AudioBackend> Set(std::unique_ptr<AudioBackend> backend);
};

}  // namespace engine
