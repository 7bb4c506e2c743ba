#include "engine/al/OpenAlAudio.h"

#include <algorithm>

#include "engine/al/PcmSamples.h"
#include "engine/al/ToneSynth.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundFile.h"
#include "engine/base/FileIO.h"
#include "engine/base/Log.h"
#include "engine/content/Content.h"

namespace engine {

namespace {

uint64_t Key(const AudioSource& s) {
    const ObjectId id = s.Id();
    return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

}  // namespace

std::unique_ptr<OpenAlAudio> OpenAlAudio::Open(std::filesystem::path soundFolder) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        Log::Warning("No audio device opens: the game runs without sound");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        Log::Warning("The audio device refuses a context: the game runs without sound");
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<OpenAlAudio>(new OpenAlAudio(device, context, std::move(soundFolder)));
}

OpenAlAudio::OpenAlAudio(ALCdevice* device, ALCcontext* context, std::filesystem::path soundFolder)
    : device_(device), context_(context), soundFolder_(std::move(soundFolder)) {
    voices_.resize(kOneShotVoices);
    for (Voice& v : voices_) alGenSources(1, &v.source);
}

OpenAlAudio::~OpenAlAudio() {
    for (Voice& v : voices_) alDeleteSources(1, &v.source);
    for (auto& [key, s] : sources_) alDeleteSources(1, &s);
    for (auto& [name, b] : buffers_) alDeleteBuffers(1, &b);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

std::optional<std::filesystem::path> OpenAlAudio::FileOf(std::string_view clipName) const {
    // Without a folder of its own, the sounds of the content folder (content/sounds/<clip>.wav).
    const std::filesystem::path folder =
        soundFolder_.empty() && !Content::Root().empty() ? Content::Root() / "sounds" : soundFolder_;
    return folder.empty() ? std::nullopt : SoundFilePath(folder, clipName);
}

float OpenAlAudio::ClipLength(std::string_view clipName) {
    const std::optional<std::filesystem::path> file = FileOf(clipName);
    return file ? WavSeconds(*file).value_or(0.0f) : 0.0f;
}

ALuint OpenAlAudio::BufferFor(const AudioClip& clip) {
    if (auto it = buffers_.find(clip.name()); it != buffers_.end()) return it->second;
    std::optional<PcmSamples> pcm;
    std::error_code ec;
    if (const std::optional<std::filesystem::path> file = FileOf(clip.name())) {
        if (std::filesystem::is_regular_file(*file, ec))
            if (auto bytes = ReadFile(*file)) {
                pcm = ParseWav(*bytes);
                if (!pcm)
                    Log::Warning("Sound {0} is not a PCM WAV file: a tone plays instead", file->string());
            }
    }
    if (!pcm) pcm = SynthesizeTone(clip.name(), clip.length());
    if (clip.length() <= 0.0f) AudioClipLibrary::Declare(clip.name(), pcm->seconds());
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, pcm->samples.data(),
                 static_cast<ALsizei>(pcm->samples.size() * sizeof(int16_t)), pcm->sampleRate);
    buffers_.emplace(clip.name(), buffer);
    return buffer;
}

ALuint OpenAlAudio::SourceFor(const AudioSource& source) {
    ALuint& s = sources_[Key(source)];
    if (s == 0) alGenSources(1, &s);
    return s;
}

void OpenAlAudio::Apply(ALuint al, const AudioSource& source) const {
    alSourcef(al, AL_GAIN, source.volume());
    alSourcef(al, AL_PITCH, std::max(source.pitch(), 0.01f));
    alSourcei(al, AL_LOOPING, source.loop() ? AL_TRUE : AL_FALSE);
}

void OpenAlAudio::Play(const AudioSource& source) {
    const AudioClip* clip = source.clip().Get();
    if (!clip) return;
    const ALuint al = SourceFor(source);
    alSourceStop(al);
    alSourcei(al, AL_BUFFER, static_cast<ALint>(BufferFor(*clip)));
    Apply(al, source);
    alSourcePlay(al);
    if (source.pitch() <= 0.0f) alSourcePause(al);  // a pitch of 0 holds the sound at its start
}

void OpenAlAudio::PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) {
    // The next voice that is free, or else the oldest.
    size_t pick = nextVoice_;
    for (size_t i = 0; i < voices_.size(); ++i) {
        const size_t k = (nextVoice_ + i) % voices_.size();
        ALint state = 0;
        alGetSourcei(voices_[k].source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING && state != AL_PAUSED) {
            pick = k;
            break;
        }
    }
    nextVoice_ = (pick + 1) % voices_.size();
    Voice& v = voices_[pick];
    v.owner = Key(source);
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
    alSourcef(v.source, AL_GAIN, volume);
    alSourcef(v.source, AL_PITCH, std::max(source.pitch(), 0.01f));
    alSourcei(v.source, AL_LOOPING, AL_FALSE);
    alSourcePlay(v.source);
}

void OpenAlAudio::Stop(const AudioSource& source) {
    const uint64_t key = Key(source);
    // Stop also comes when a source goes away; letting its OpenAL source go keeps the count to
    // the sources that play.
    if (auto it = sources_.find(key); it != sources_.end()) {
        alSourceStop(it->second);
        alDeleteSources(1, &it->second);
        sources_.erase(it);
    }
    for (Voice& v : voices_)
        if (v.owner == key) alSourceStop(v.source);
}

void OpenAlAudio::Pause(const AudioSource& source) {
    const uint64_t key = Key(source);
    if (auto it = sources_.find(key); it != sources_.end()) alSourcePause(it->second);
    for (Voice& v : voices_) {
        ALint state = 0;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (v.owner == key && state == AL_PLAYING) alSourcePause(v.source);
    }
}

void OpenAlAudio::UnPause(const AudioSource& source) {
    const uint64_t key = Key(source);
    const auto resume = [](ALuint al) {
        ALint state = 0;
        alGetSourcei(al, AL_SOURCE_STATE, &state);
        if (state == AL_PAUSED) alSourcePlay(al);
    };
    if (source.pitch() <= 0.0f) return;
    if (auto it = sources_.find(key); it != sources_.end()) resume(it->second);
    for (Voice& v : voices_)
        if (v.owner == key) resume(v.source);
}

void OpenAlAudio::Changed(const AudioSource& source) {
    auto it = sources_.find(Key(source));
    if (it == sources_.end()) return;
    Apply(it->second, source);
    ALint state = 0;
    alGetSourcei(it->second, AL_SOURCE_STATE, &state);
    if (source.pitch() <= 0.0f && state == AL_PLAYING)
        alSourcePause(it->second);
    else if (source.pitch() > 0.0f && state == AL_PAUSED && source.isPlaying())
        alSourcePlay(it->second);
}

}  // namespace engine
