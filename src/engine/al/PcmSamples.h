#pragma once
// Mono 16-bit sound samples, and a reader of the WAV files that hold them.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

struct PcmSamples {
    std::vector<int16_t> samples;  // mono
    int sampleRate = 22050;
    float seconds() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
    }
};

// A RIFF WAV file of 8- or 16-bit PCM, mono or stereo (mixed down); nullopt for anything else,
// a truncated file included.
std::optional<PcmSamples> ParseWav(std::string_view bytes);

}  // namespace engine
