#include "engine/al/ToneSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

uint32_t Fnv1a(std::string_view s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

}  // namespace

PcmSamples SynthesizeTone(std::string_view clipName, float seconds) {
    PcmSamples out;
    if (seconds <= 0.0f) seconds = 0.25f;
    seconds = std::min(seconds, 30.0f);
    const uint32_t h = Fnv1a(clipName);
    // Two octaves of a pentatonic scale from A3, so any two clips sound pleasant together.
    constexpr int kSteps[] = {0, 2, 4, 7, 9};
    const int note = kSteps[h % 5] + 12 * static_cast<int>((h >> 3) % 3);
    const double freq = 220.0 * std::pow(2.0, note / 12.0);
    const double overtone = 0.15 + 0.35 * static_cast<double>((h >> 8) % 100) / 100.0;
    const double decay = 1.5 + 6.0 * static_cast<double>((h >> 16) % 100) / 100.0;  // per second
    const size_t n = static_cast<size_t>(seconds * static_cast<float>(out.sampleRate));
    const size_t edge = std::min<size_t>(n / 2, static_cast<size_t>(out.sampleRate / 200));  // 5 ms fades
    out.samples.resize(n);
    constexpr double kTau = 2.0 * std::numbers::pi;
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / out.sampleRate;
        double v = std::sin(kTau * freq * t) + overtone * std::sin(kTau * 2.0 * freq * t);
        v *= std::exp(-decay * t) / (1.0 + overtone);
        double fade = 1.0;
        if (edge > 0 && i < edge) fade = static_cast<double>(i) / edge;
        if (edge > 0 && n - 1 - i < edge) fade = std::min(fade, static_cast<double>(n - 1 - i) / edge);
        out.samples[i] = static_cast<int16_t>(std::lround(v * fade * 0.5 * 32767.0));
    }
    return out;
}

}  // namespace engine
