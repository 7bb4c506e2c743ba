#include "engine/audio/HeadlessAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundFile.h"
#include "engine/content/Content.h"
#include "engine/core/Time.h"

namespace engine {

void HeadlessAudio::Add(AudioEvent event) {
    // Dropping the older half at a time keeps the cost of a call constant on average.
    if (events_.size() >= maxEvents) {
        const std::size_t drop = events_.size() / 2;
        events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(drop));
        dropped_ += drop;
    }
    events_.push_back(std::move(event));
}

void HeadlessAudio::Record(AudioAction action, const AudioSource& source) {
    const AudioClip* clip = source.clip().Get();
    Add({action, Time::timeAsDouble(), source.Id(), clip ? clip->name() : std::string(), source.volume(),
         source.pitch(), source.loop()});
}

void HeadlessAudio::Play(const AudioSource& source) {
    Record(AudioAction::Play, source);
}

void HeadlessAudio::PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) {
    Add({AudioAction::PlayOneShot, Time::timeAsDouble(), source.Id(), clip.name(), volume, source.pitch(),
         false});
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

float HeadlessAudio::ClipLength(std::string_view clipName) {
    const std::filesystem::path folder =
        soundFolder_.empty() && !Content::Root().empty() ? Content::Root() / "sounds" : soundFolder_;
    if (folder.empty()) return 0.0f;
    const std::optional<std::filesystem::path> file = SoundFilePath(folder, clipName);
    return file ? WavSeconds(*file).value_or(0.0f) : 0.0f;
}

std::vector<AudioEvent> HeadlessAudio::plays() const {
    std::vector<AudioEvent> out;
    for (const AudioEvent& e : events_)
        if (e.action == AudioAction::Play || e.action == AudioAction::PlayOneShot) out.push_back(e);
    return out;
}

}  // namespace engine
