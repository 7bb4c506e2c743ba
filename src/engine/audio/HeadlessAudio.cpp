#include "engine/audio/HeadlessAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

namespace engine {

void HeadlessAudio::Record(AudioAction action, const AudioSource& source) {
    const AudioClip* clip = source.clip().Get();
    events_.push_back({action, Time::timeAsDouble(), source.Id(), clip ? clip->name() : std::string(),
                       source.volume(), source.pitch(), source.loop()});
}

void HeadlessAudio::Play(const AudioSource& source) {
    Record(AudioAction::Play, source);
}

void HeadlessAudio::PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) {
    events_.push_back({AudioAction::PlayOneShot, Time::timeAsDouble(), source.Id(), clip.name(), volume,
                       source.pitch(), false});
}

void HeadlessAudio::Stop(const AudioSource& source) {
    Record(AudioAction::Stop, source);
}
void HeadlessAudio::Pause(const AudioSource& source) {
    Record(AudioAction::Pause, source);
}
void HeadlessAudio::UnPause(const AudioSource& source) {
    Record(AudioAction::UnPause, source);
}
void HeadlessAudio::Changed(const AudioSource& source) {
    Record(AudioAction::Changed, source);
}

std::vector<AudioEvent> HeadlessAudio::plays() const {
    std::vector<AudioEvent> out;
    for (const AudioEvent& e : events_)
        if (e.action == AudioAction::Play || e.action == AudioAction::PlayOneShot) out.push_back(e);
    return out;
}

}  // namespace engine
