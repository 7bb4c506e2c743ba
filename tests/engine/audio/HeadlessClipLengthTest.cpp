// Headless runs know each clip's length from its sound file, so sequences that wait for a sound
// wait as long as they would with a sound card.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/HeadlessAudio.h"
#include "engine/audio/SoundFile.h"
#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/services/ScopedService.h"
#include "support/TempFolder.h"
#include "support/WavBytes.h"

using namespace engine;

namespace {

// A WAV file with a chunk the reader must skip between the format and the samples.
std::string Wav(int format, int channels, int bits, int rate, uint32_t dataBytes, uint32_t declaredBytes) {
    return testing_support::WavBytes(format, channels, bits, rate, std::string(dataBytes, '\x10'),
                                     declaredBytes);
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

struct HeadlessClips : ::testing::Test {
    testing_support::TempFolder folder;
    void TearDown() override { AudioClipLibrary::Clear(); }
};

}  // namespace

TEST_F(HeadlessClips, TheLengthComesFromTheHeaderAndBadFilesGiveNone) {
    const struct {
        const char* what;
        std::string bytes;
        std::optional<float> seconds;
    } cases[] = {
        {"mono 16-bit", Wav(1, 1, 16, 8000, 8000, 8000), 0.5f},
        {"stereo 8-bit", Wav(1, 2, 8, 11025, 22050, 22050), 1.0f},
        {"stereo 16-bit, odd byte count", Wav(1, 2, 16, 1000, 401, 401), 0.1f},
        {"float samples", Wav(3, 1, 32, 8000, 800, 800), std::nullopt},
        {"24-bit", Wav(1, 1, 24, 8000, 300, 300), std::nullopt},
        {"data past the end", Wav(1, 1, 16, 8000, 100, 8000), std::nullopt},
        {"not a WAV", std::string("OggS") + std::string(60, '\0'), std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::filesystem::path file = folder.path() / "clip.wav";
        WriteFile(file, c.bytes);
        const std::optional<float> got = WavSeconds(file);
        ASSERT_EQ(got.has_value(), c.seconds.has_value()) << c.what;
        if (got) {
            EXPECT_NEAR(*got, *c.seconds, 1e-6f) << c.what;
        }
    }
    EXPECT_FALSE(WavSeconds(folder.path() / "missing.wav"));
    EXPECT_FALSE(WavSeconds(folder.path())) << "a folder is not a sound";
}

TEST_F(HeadlessClips, ClipNamesStayInsideTheSoundFolder) {
    EXPECT_EQ(SoundFilePath("/s", "sfx/zap"), std::filesystem::path("/s/sfx/zap.wav"));
    for (const char* name :
         {"", "/etc/passwd", "../secret", "sfx/../../x", "sfx//zap", "sfx/./zap", "sfx\\zap", "sfx/"})
        EXPECT_FALSE(SoundFilePath("/s", name)) << name;
}

TEST_F(HeadlessClips, ASourcePlaysForTheFilesLengthThenEnds) {
    WriteFile(folder.path() / "voice" / "rant.wav", Wav(1, 1, 16, 8000, 12000, 12000));  // 0.75 s
    ScopedService<AudioBackend, HeadlessAudio> audio(folder.path());
    Runtime rt;
    AudioSource* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->SetClip(AudioClipRef::Named("voice/rant"));
    EXPECT_FLOAT_EQ(source->clip()->length(), 0.75f);
    AudioClipRef unknown = AudioClipRef::Named("voice/nothing");
    EXPECT_EQ(unknown->length(), 0.0f) << "no file, no length";

    source->Play();
    for (int frame = 0; frame < 42; ++frame) rt.Step(1.0 / 60.0);  // 0.7 s
    EXPECT_TRUE(source->isPlaying());
    for (int frame = 0; frame < 6; ++frame) rt.Step(1.0 / 60.0);
    EXPECT_FALSE(source->isPlaying());

    // A one-shot lasts its own clip's length too.
    source->PlayOneShot(AudioClipRef::Named("voice/rant"));
    rt.Step(0.5);
    EXPECT_TRUE(source->isPlaying());
    rt.Step(0.3);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(HeadlessClips, ShippedClipsHaveTheirLengthsWithoutASoundCard) {
    Content::SetRoot(PELLOWICK_SOURCE_DIR "/content");
    ScopedService<AudioBackend, HeadlessAudio> audio;
    for (const char* name : {"voice/king_rant", "music/level_success", "ambience/city"})
        EXPECT_GT(AudioClipRef::Named(name)->length(), 0.2f) << name;
    Content::SetRoot({});
}
