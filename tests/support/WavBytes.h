#pragma once
// The bytes of a small WAV file for sound tests, with a chunk between the format and the samples
// that a reader must skip. `declaredBytes` is what the data chunk claims to hold.
#include <cstdint>
#include <string>

namespace testing_support {

inline std::string LittleEndian(uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return s;
}

inline std::string WavBytes(int format, int channels, int bits, int rate, const std::string& data,
                            uint32_t declaredBytes) {
    auto le = [](int v, int bytes) { return LittleEndian(static_cast<uint32_t>(v), bytes); };
    const std::string fmt = le(format, 2) + le(channels, 2) + le(rate, 4) +
                            le(rate * channels * bits / 8, 4) + le(channels * bits / 8, 2) + le(bits, 2);
    const std::string body = "WAVE" + std::string("fmt ") + le(16, 4) + fmt + "LIST" + le(3, 4) + "abc" +
                             std::string(1, '\0') + "data" + LittleEndian(declaredBytes, 4) + data;
    return "RIFF" + LittleEndian(static_cast<uint32_t>(body.size()), 4) + body;
}

}  // namespace testing_support
