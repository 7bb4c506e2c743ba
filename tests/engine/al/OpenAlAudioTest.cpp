#include <gtest/gtest.h>

#include "engine/al/OpenAlAudio.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "support/LogCapture.h"

using namespace engine;

// Needs a sound device (OpenAL Soft falls back to none on a bare CI machine: then it skips).
TEST(OpenAlAudio, PlaysToneClipsAndGivesUnknownClipsTheirLength) {
    testing_support::LogCapture log;
    std::unique_ptr<OpenAlAudio> al = OpenAlAudio::Open();
    if (!al) {
        EXPECT_TRUE(log.HasWarning("No audio device opens: the game runs without sound") ||
                    log.HasWarning("The audio device refuses a context: the game runs without sound"));
        GTEST_SKIP() << "no audio device";
    }
    std::unique_ptr<AudioBackend> previous = AudioBackend::Set(std::move(al));
    {
        Runtime runtime;
        runtime.SetActiveScene(runtime.CreateScene("s", 1));
        AudioClipLibrary::Clear();
        auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->SetClip(AudioClipLibrary::Get("sfx/never-declared"));
        source->SetLoop(true);
        source->Play();
        EXPECT_NEAR(AudioClipLibrary::Find("sfx/never-declared")->length(), 0.25f, 0.01f);
        source->SetPitch(0.0f);
        source->SetPitch(1.5f);
        source->Pause();
        source->UnPause();
        source->PlayOneShot(AudioClipLibrary::Declare("sfx/zap", 0.1f));
        source->Stop();
        source->Play();  // a source that was let go at Stop plays again
        runtime.Step(1.0 / 60);
    }
    AudioBackend::Set(std::move(previous));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}
