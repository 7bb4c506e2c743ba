#pragma once
// Images from the content folder as GL textures, loaded with stb_image (PNG, JPEG) on first use
// and kept: RGBA, sRGB (sampling gives linear values), with mipmaps. Images are named as
// content/ImagePath.h says. A missing or broken file logs one line naming it and draws as a
// magenta checker, never as nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/gl/GlApi.h"

namespace engine {

struct GpuTexture {
    GLuint id = 0;
    int width = 0, height = 0;
    bool missing = false;  // the checker stands in for it
};

class TextureCache {
  public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of an image name; the checker for a missing one. An empty name is opaque white.
    const GpuTexture& Get(std::string_view name);
    const GpuTexture& white() const { return white_; }
    // The bytes of every texture held, mipmaps included.
    size_t memoryBytes() const { return memory_; }

    // The content path an image name resolves to, or empty when none exists.
    static std::string Resolve(std::string_view name);

    // A texture of RGBA pixels, bottom row first, mipmapped and repeated.
    static GpuTexture Upload(const uint8_t* rgba, int width, int height, bool srgb);

  private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, GpuTexture, Hash, std::equal_to<>> textures_;
    GpuTexture white_, checker_;
    uint64_t rootVersion_ = 0;
    size_t memory_ = 0;
};

}  // namespace engine
