#include <gtest/gtest.h>

#include <string>

#include "engine/al/PcmSamples.h"
#include "engine/al/ToneSynth.h"
#include "support/WavBytes.h"

using namespace engine;

namespace {

std::string Wav(int channels, int bits, int rate, const std::string& data) {
    return testing_support::WavBytes(1, channels, bits, rate, data, static_cast<uint32_t>(data.size()));
}

}  // namespace

TEST(ToneSynth, EachNameHasItsOwnRepeatableToneOfTheClipsLength) {
    const PcmSamples a = SynthesizeTone("sfx/zap", 0.5f);
    EXPECT_EQ(a.samples, SynthesizeTone("sfx/zap", 0.5f).samples);
    EXPECT_NE(a.samples, SynthesizeTone("sfx/scan", 0.5f).samples);
    EXPECT_NEAR(a.seconds(), 0.5f, 1.0f / a.sampleRate);
    EXPECT_NEAR(SynthesizeTone("x", 0.0f).seconds(), 0.25f, 1.0f / a.sampleRate)
        << "unknown length: a short tone";
    EXPECT_EQ(a.samples.front(), 0) << "starts silent";
    EXPECT_EQ(a.samples.back(), 0) << "ends silent, so a loop does not click";
    int16_t peak = 0;
    for (int16_t s : a.samples) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
    EXPECT_GT(peak, 4000);
}

TEST(ParseWav, ReadsPcmMonoAndStereoAndRefusesTheRest) {
    const auto mono = ParseWav(Wav(1, 16, 8000,
                                   testing_support::LittleEndian(1000, 2) +
                                       testing_support::LittleEndian(static_cast<uint16_t>(-2000), 2)));
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->sampleRate, 8000);
    EXPECT_EQ(mono->samples, (std::vector<int16_t>{1000, -2000}));

    const auto stereo8 = ParseWav(Wav(2, 8, 11025, std::string{'\xFF', '\x80', '\x00', '\x80'}));
    ASSERT_TRUE(stereo8);
    EXPECT_EQ(stereo8->samples, (std::vector<int16_t>{(127 * 256) / 2, (-128 * 256) / 2}))
        << "channels mixed down";

    std::string truncated =
        Wav(1, 16, 8000, testing_support::LittleEndian(1, 2) + testing_support::LittleEndian(2, 2));
    truncated.resize(truncated.size() - 2);
    EXPECT_FALSE(ParseWav(truncated)) << "a data chunk longer than the file";
    EXPECT_FALSE(ParseWav(Wav(1, 24, 8000, "abcdef"))) << "24-bit";
    EXPECT_FALSE(ParseWav("RIFF0000AVI ")) << "not a WAV";
    EXPECT_FALSE(ParseWav(""));
}
