#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/AudioBackend.h"
#include "engine/base/Log.h"
#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioSource);

namespace {
double Now() {
    return Time::timeAsDouble();
}
}  // namespace

AudioSource::~AudioSource() {
    // A world torn down without disabling its objects must not leave voices behind.
    if (Runtime::Exists() && (isPlaying() || paused_)) AudioBackend::Get().Stop(*this);
}

double AudioSource::Position() const {
    if (!started_) return 0.0;
    if (paused_) return startPosition_;
    return startPosition_ + (Now() - startTime_) * Rate();
}

bool AudioSource::ClipPlaying() const {
    return started_ && (loop_ || Position() < Length());
}

bool AudioSource::isPlaying() const {
    return !paused_ && (ClipPlaying() || Now() < oneShotsEnd_);
}

float AudioSource::time() const {
    if (!started_) return 0.0f;
    const double position = Position();
    const double length = Length();
    if (loop_) return length > 0.0 ? static_cast<float>(std::fmod(position, length)) : 0.0f;
    return position < length ? static_cast<float>(position) : 0.0f;
}

// Takes the position now, so a change of pitch or loop applies from here on.
void AudioSource::Rebase() {
    if (!started_ || paused_) return;
    const double position = Position();
    const double length = Length();
    if (!loop_ && position >= length) {
        started_ = false;  // it had ended
        return;
    }
    startPosition_ = loop_ && length > 0.0 ? std::fmod(position, length) : position;
    startTime_ = Now();
}

void AudioSource::SetClip(AudioClipRef clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume = Clamp01(volume);
    if (volume == volume_) return;
    volume_ = volume;
    if (isPlaying()) AudioBackend::Get().Changed(*this);
}

void AudioSource::SetPitch(float pitch) {
    if (pitch == pitch_) return;
    Rebase();
    pitch_ = pitch;
    if (isPlaying()) AudioBackend::Get().Changed(*this);
}

void AudioSource::SetLoop(bool loop) {
    if (loop == loop_) return;
    Rebase();
    loop_ = loop;
    if (isPlaying()) AudioBackend::Get().Changed(*this);
}

void AudioSource::Play() {
    if (!clip_) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("Cannot play '{0}' on '{1}': the audio source is disabled", clip_->name(), name());
        return;
    }
    const double now = Now();
    if (paused_) oneShotsEnd_ = now + oneShotsLeft_;
    started_ = true;
    paused_ = false;
    startTime_ = now;
    startPosition_ = 0.0;
    AudioBackend::Get().Play(*this);
}

void AudioSource::PlayOneShot(const AudioClipRef& clip, float volumeScale) {
    if (!clip) {
        Log::Warning("PlayOneShot on '{0}' has no clip", name());
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("Cannot play '{0}' on '{1}': the audio source is disabled", clip->name(), name());
        return;
    }
    const double rate = Rate();
    const double end = rate > 0.0 ? Now() + clip->length() / rate : std::numeric_limits<double>::infinity();
    if (paused_)
        oneShotsLeft_ = std::max(oneShotsLeft_, end - Now());
    else
        oneShotsEnd_ = std::max(oneShotsEnd_, end);
    AudioBackend::Get().PlayOneShot(*this, *clip, volume_ * volumeScale);
}

void AudioSource::Stop() {
    const bool audible = isPlaying() || paused_;
    started_ = paused_ = false;
    oneShotsEnd_ = oneShotsLeft_ = 0.0;
    if (audible) AudioBackend::Get().Stop(*this);
}

void AudioSource::Pause() {
    if (!isPlaying()) return;
    const double now = Now();
    startPosition_ = Position();
    oneShotsLeft_ = std::max(0.0, oneShotsEnd_ - now);
    paused_ = true;
    AudioBackend::Get().Pause(*this);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    const double now = Now();
    paused_ = false;
    startTime_ = now;
    oneShotsEnd_ = now + oneShotsLeft_;
    oneShotsLeft_ = 0.0;
    AudioBackend::Get().UnPause(*this);
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::VisitFields(FieldVisitor& v) {
    v.Field("clip", clip_);
    v.Field("volume", volume_);
    v.Field("pitch", pitch_);
    v.Field("priority", priority_);
    v.Field("loop", loop_);
    v.Field("playOnAwake", playOnAwake_);
    v.Field("spatialBlend", spatialBlend_);
}

}  // namespace engine
