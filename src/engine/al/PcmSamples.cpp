#include "engine/al/PcmSamples.h"

#include <cstring>

namespace engine {

namespace {

uint32_t U32(std::string_view b, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}
uint16_t U16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                                 (static_cast<unsigned char>(b[at + 1]) << 8));
}

}  // namespace

std::optional<PcmSamples> ParseWav(std::string_view b) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return std::nullopt;
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string_view id = b.substr(at, 4);
        const uint32_t size = U32(b, at + 4);
        const size_t body = at + 8;
        if (size > b.size() - body) return std::nullopt;
        if (id == "fmt " && size >= 16) {
            format = U16(b, body);
            channels = U16(b, body + 2);
            rate = U32(b, body + 4);
            bits = U16(b, body + 14);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat || format != 1 || (channels != 1 && channels != 2) || (bits != 8 && bits != 16) ||
                rate == 0 || rate > 192000)
                return std::nullopt;
            const size_t frameBytes = static_cast<size_t>(channels) * (bits / 8);
            const size_t frames = size / frameBytes;
            PcmSamples out;
            out.sampleRate = static_cast<int>(rate);
            out.samples.resize(frames);
            for (size_t f = 0; f < frames; ++f) {
                int sum = 0;
                for (size_t c = 0; c < channels; ++c) {
                    const size_t p = body + f * frameBytes + c * (bits / 8);
                    sum += bits == 8 ? (static_cast<unsigned char>(b[p]) - 128) * 256
                                     : static_cast<int16_t>(U16(b, p));
                }
                out.samples[f] = static_cast<int16_t>(sum / channels);
            }
            return out;
        }
        at = body + size + (size & 1u);  // chunks are padded to even sizes
    }
    return std::nullopt;
}

}  // namespace engine
