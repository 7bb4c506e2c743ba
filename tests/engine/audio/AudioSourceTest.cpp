#include <gtest/gtest.h>

#include "../render/StringFields.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/HeadlessAudio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/services/ScopedService.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {
constexpr double kStep = 0.05;

struct AudioTest : ::testing::Test {
    ScopedService<AudioBackend, HeadlessAudio> audio;
    Runtime rt;
    GameObject* object = GameObject::Create("AudioManager");
    AudioSource* source = object->AddComponent<AudioSource>();
    AudioClipRef boop = AudioClipRef(AudioClipLibrary::Declare("sfx/boop", 1.0f));

    void TearDown() override { AudioClipLibrary::Clear(); }
    void Run(double seconds) {
        const int frames = static_cast<int>(seconds / kStep + 0.5);
        for (int i = 0; i < frames; ++i) rt.Step(kStep);
    }
    std::vector<AudioAction> Actions() const {
        std::vector<AudioAction> out;
        for (const AudioEvent& e : audio->events()) out.push_back(e.action);
        return out;
    }
};
}  // namespace

TEST_F(AudioTest, PlaysForTheClipLengthOverThePitchUnlessLooping) {
    const struct {
        float pitch;
        bool loop;
        double stillPlaying, ended;  // seconds after Play
    } cases[] = {
        {1.0f, false, 0.95, 1.05}, {2.0f, false, 0.45, 0.55}, {0.5f, false, 1.95, 2.05},
        {1.0f, true, 5.0, -1},     {0.0f, false, 10.0, -1},
    };
    for (const auto& c : cases) {
        source->Stop();
        source->SetClip(boop);
        source->SetPitch(c.pitch);
        source->SetLoop(c.loop);
        const double start = rt.time();
        source->Play();
        EXPECT_TRUE(source->isPlaying());
        Run(c.stillPlaying);
        EXPECT_TRUE(source->isPlaying()) << "pitch " << c.pitch << " at " << rt.time() - start;
        if (c.ended < 0) continue;
        Run(c.ended - c.stillPlaying);
        EXPECT_FALSE(source->isPlaying()) << "pitch " << c.pitch << " at " << rt.time() - start;
        EXPECT_EQ(source->time(), 0.0f);
    }
}

TEST_F(AudioTest, TimeFollowsPlaybackAndWrapsWhenLooping) {
    source->SetClip(boop);
    source->SetLoop(true);
    source->Play();
    Run(0.25);
    EXPECT_NEAR(source->time(), 0.25f, 1e-4f);
    Run(1.0);
    EXPECT_NEAR(source->time(), 0.25f, 1e-4f) << "one loop later";
    source->SetPitch(2.0f);  // from here on twice as fast
    Run(0.25);
    EXPECT_NEAR(source->time(), 0.75f, 1e-4f);
    source->SetLoop(false);
    Run(0.1);
    EXPECT_TRUE(source->isPlaying()) << "at 0.95";
    Run(0.05);
    EXPECT_FALSE(source->isPlaying()) << "the pass under way ends at 1.0";
}

TEST_F(AudioTest, PauseHoldsThePlaybackAndUnPauseGoesOn) {
    source->SetClip(boop);
    source->Play();
    Run(0.4);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    Run(2.0);
    EXPECT_NEAR(source->time(), 0.4f, 1e-4f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    Run(0.55);
    EXPECT_TRUE(source->isPlaying());
    Run(0.1);
    EXPECT_FALSE(source->isPlaying());
    source->UnPause();  // not paused: nothing
    source->Pause();    // not playing: nothing
    EXPECT_EQ(Actions(),
              (std::vector<AudioAction>{AudioAction::Play, AudioAction::Pause, AudioAction::UnPause}));

    // One-shots wait out a pause too.
    source->PlayOneShot(boop);
    Run(0.5);
    source->Pause();
    Run(3.0);
    source->UnPause();
    Run(0.45);
    EXPECT_TRUE(source->isPlaying());
    Run(0.1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, StopIsReportedOnlyWhenSomethingSounds) {
    source->SetClip(boop);
    source->Play();
    Run(0.5);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    source->Stop();
    source->Play();
    Run(1.5);  // ended by itself
    source->Stop();
    EXPECT_EQ(Actions(), (std::vector<AudioAction>{AudioAction::Play, AudioAction::Stop, AudioAction::Play}));
}

TEST_F(AudioTest, OneShotsSoundOverTheClipAndStopWithIt) {
    AudioClipRef bang(AudioClipLibrary::Declare("sfx/bang", 2.0f));
    source->SetClip(boop);
    source->SetVolume(0.4f);
    source->PlayOneShot(bang, 0.5f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f) << "the source's own clip is not playing";
    Run(1.5);
    EXPECT_TRUE(source->isPlaying());
    Run(0.6);
    EXPECT_FALSE(source->isPlaying());

    source->PlayOneShot(bang);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    const auto plays = audio->plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].clip, "sfx/bang");
    EXPECT_FLOAT_EQ(plays[0].volume, 0.2f);
    EXPECT_FLOAT_EQ(plays[1].volume, 0.4f);
    EXPECT_EQ(audio->events().back().action, AudioAction::Stop);
}

TEST_F(AudioTest, TheHeadlessLogKeepsTimeClipPitchAndVolume) {
    source->SetClip(boop);
    Run(0.5);
    source->SetVolume(0.4f);
    source->SetPitch(1.05f);
    source->Play();
    Run(0.25);
    source->SetVolume(1.5f);  // clamped to 1
    source->SetPitch(0.95f);
    source->Play();
    const auto plays = audio->plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_NEAR(plays[0].time, 0.5, 1e-9);
    EXPECT_EQ(plays[0].clip, "sfx/boop");
    EXPECT_FLOAT_EQ(plays[0].pitch, 1.05f);
    EXPECT_FLOAT_EQ(plays[0].volume, 0.4f);
    EXPECT_EQ(plays[0].source, source->Id());
    EXPECT_FALSE(plays[0].loop);
    EXPECT_NEAR(plays[1].time, 0.75, 1e-9);
    EXPECT_FLOAT_EQ(plays[1].pitch, 0.95f);
    EXPECT_FLOAT_EQ(plays[1].volume, 1.0f);
    // The changes made while it played reached the back end too.
    EXPECT_EQ(Actions(), (std::vector<AudioAction>{AudioAction::Play, AudioAction::Changed,
                                                   AudioAction::Changed, AudioAction::Play}));
}

TEST_F(AudioTest, DisabledSourcesDoNotPlayAndDisablingStops) {
    testing_support::LogCapture log;
    source->SetClip(boop);
    source->SetLoop(true);
    source->Play();
    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(log.HasWarning("Cannot play 'sfx/boop' on 'AudioManager': the audio source is disabled"));
    source->PlayOneShot(AudioClipRef());
    EXPECT_TRUE(log.HasWarning("PlayOneShot on 'AudioManager' has no clip"));

    source->SetPlayOnAwake(true);
    object->SetActive(true);
    EXPECT_TRUE(source->isPlaying()) << "plays on awake";
    EXPECT_EQ(Actions(), (std::vector<AudioAction>{AudioAction::Play, AudioAction::Stop, AudioAction::Play}));
}

TEST_F(AudioTest, ChangingTheClipStopsTheOldOne) {
    source->SetClip(boop);
    source->SetLoop(true);
    source->Play();
    source->SetClip(AudioClipRef::Named("sfx/other"));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio->events().back().action, AudioAction::Stop);
    EXPECT_EQ(audio->events().back().clip, "sfx/boop");
}

TEST_F(AudioTest, ClipsAreNamedInContentAndGetTheirLengthWhenDeclared) {
    testing_support::StringFields content;
    content.values = {{"clip/name", "sfx/scanLoop"}};
    content.WriteTo(*source);
    ASSERT_TRUE(source->clip());
    EXPECT_EQ(source->clip()->length(), 0.0f) << "not declared yet";
    source->Play();
    EXPECT_FALSE(source->isPlaying()) << "a clip of no length ends at once";
    AudioClipLibrary::Declare("sfx/scanLoop", 3.0f);
    source->Play();
    Run(2.9);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(testing_support::StringFields::Read(*source).values.at("clip/name"), "sfx/scanLoop");
}

TEST_F(AudioTest, TheRecorderKeepsTheLatestCallsOnly) {
    source->SetClip(boop);
    const std::size_t calls = 3 * HeadlessAudio::maxEvents + 7;
    for (std::size_t i = 0; i < calls; ++i) {
        source->SetVolume(static_cast<float>(i) / static_cast<float>(calls));
        source->Play();
    }
    EXPECT_LE(audio->events().size(), HeadlessAudio::maxEvents);
    EXPECT_GE(audio->events().size(), HeadlessAudio::maxEvents / 2);
    // A play and, from the second round on, a change of the playing source's volume.
    EXPECT_EQ(audio->events().size() + audio->dropped(), 2 * calls - 1);
    EXPECT_FLOAT_EQ(audio->events().back().volume, static_cast<float>(calls - 1) / static_cast<float>(calls));
}
