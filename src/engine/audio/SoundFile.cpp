#include "engine/audio/SoundFile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <string>

namespace engine {

namespace {

uint32_t U32(const unsigned char* b) {
    return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
           (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
}
uint16_t U16(const unsigned char* b) {
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

bool Read(std::ifstream& in, unsigned char* into, std::streamsize count) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(into), count));
}

}  // namespace

std::optional<std::filesystem::path> SoundFilePath(const std::filesystem::path& folder,
                                                   std::string_view clipName) {
    if (clipName.empty() || clipName.find('\\') != std::string_view::npos || clipName.front() == '/')
        return std::nullopt;
    for (size_t start = 0; start <= clipName.size();) {
        const size_t end = std::min(clipName.find('/', start), clipName.size());
        const std::string_view part = clipName.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return std::nullopt;
        start = end + 1;
    }
    return folder / (std::string(clipName) + ".wav");
}

std::optional<float> WavSeconds(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    const uintmax_t fileSize = std::filesystem::file_size(file, ec);
    if (ec) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 16> head{};
    if (!in || !Read(in, head.data(), 12) ||
        std::string_view(reinterpret_cast<char*>(head.data()), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<char*>(head.data()) + 8, 4) != "WAVE")
        return std::nullopt;
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    bool haveFormat = false;
    // Chunk by chunk, skipping bodies, up to the samples.
    for (uintmax_t at = 12; at + 8 <= fileSize;) {
        std::array<unsigned char, 8> chunk{};
        in.seekg(static_cast<std::streamoff>(at));
        if (!Read(in, chunk.data(), 8)) return std::nullopt;
        const std::string_view id(reinterpret_cast<char*>(chunk.data()), 4);
        const uint32_t size = U32(chunk.data() + 4);
        const uintmax_t body = at + 8;
        if (size > fileSize - body) return std::nullopt;
        if (id == "fmt " && size >= 16) {
            if (!Read(in, head.data(), 16)) return std::nullopt;
            format = U16(head.data());
            channels = U16(head.data() + 2);
            rate = U32(head.data() + 4);
            bits = U16(head.data() + 14);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat || format != 1 || (channels != 1 && channels != 2) || (bits != 8 && bits != 16) ||
                rate == 0 || rate > 192000)
                return std::nullopt;
            const uint32_t frameBytes = channels * (bits / 8u);
            return static_cast<float>(static_cast<double>(size / frameBytes) / rate);
        }
        at = body + size + (size & 1u);  // chunks are padded to even sizes
    }
    return std::nullopt;
}

}  // namespace engine
