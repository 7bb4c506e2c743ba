/*
 * Turns image names into GL textures, decoding a file the first time its name is asked for and
 * answering from a map after that. Names that cannot be resolved or read get an entry too, a copy
 * of the shared checker, so its id may sit under many names. The missing flag marks those copies,
 * and cleanup relies on it to delete the checker only once. A change of content root empties the
 * map on the next lookup of a non-empty name. Construction, lookups and destruction all make GL
 * calls, so they need a current context.
 */
#include "engine/gl/TextureCache.h"

#include <stb/stb_image.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/ContentFiles.h"
#include "engine/content/ImagePath.h"

namespace engine {

namespace {

constexpr int kCheckerSize = 64, kCheckerSquare = 8;

}  // namespace

TextureCache::TextureCache() {
    const std::array<uint8_t, 4> white{255, 255, 255, 255};
    white_ = Upload(white.data(), 1, 1, false);
    std::vector<uint8_t> checker(kCheckerSize * kCheckerSize * 4);
    for (int y = 0; y < kCheckerSize; ++y)
        for (int x = 0; x < kCheckerSize; ++x) {
            // Squares alternate by the parity of their column plus row: pixel (0, 0) gives 0 and
            // is magenta, (8, 0) gives 1 and is dark, (8, 8) gives 2 and is magenta again.
            const bool on = ((x / kCheckerSquare) + (y / kCheckerSquare)) % 2 == 0;
            uint8_t* p = &checker[static_cast<size_t>(y * kCheckerSize + x) * 4];
            p[0] = on ? 255 : 40;
            p[1] = on ? 0 : 40;
            p[2] = on ? 255 : 40;
            p[3] = 255;
        }
    checker_ = Upload(checker.data(), kCheckerSize, kCheckerSize, true);
    checker_.missing = true;
}

TextureCache::~TextureCache() {
    for (auto& [name, t] : textures_)
        if (!t.missing) glDeleteTextures(1, &t.id);
    glDeleteTextures(1, &white_.id);
    glDeleteTextures(1, &checker_.id);
}

std::string TextureCache::Resolve(std::string_view name) {
    return content::ResolveImagePath(name);
}

// The reference outlives later insertions, since the map never moves its elements, but not a
// change of content root, which clears them.
const GpuTexture& TextureCache::Get(std::string_view name) {
    if (name.empty()) return white_;
    if (rootVersion_ != content::RootVersion()) {
        // Another content folder: its files are other files.
        for (auto& [n, t] : textures_)
            if (!t.missing) glDeleteTextures(1, &t.id);
        textures_.clear();
        memory_ = 0;
        rootVersion_ = content::RootVersion();
    }
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    // Both failure paths below keep this copy; only a successful decode replaces it.
    GpuTexture texture = checker_;
    const std::string path = Resolve(name);
    if (path.empty()) {
        Log::Error("Image '{0}' is not in the content folder: drawn as a checker", name);
    } else {
        int w = 0, h = 0, channels = 0;
        const std::string file = (Content::Root() / path).string();
        if (stbi_uc* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4)) {
            // Bottom row first, so uv (0, 0) is the image's bottom left, as meshes and sprites
            // expect. Flipped here rather than by stb's flag, which is shared with every other
            // user of the library in the process.
            const size_t row = static_cast<size_t>(w) * 4;
            std::vector<uint8_t> swap(row);
            // With 5 rows, 0 swaps with 4 and 1 with 3; the middle one stays.
            for (int y = 0; y < h / 2; ++y) {
                uint8_t* a = pixels + static_cast<size_t>(y) * row;
                uint8_t* b = pixels + static_cast<size_t>(h - 1 - y) * row;
                std::memcpy(swap.data(), a, row);
                std::memcpy(a, b, row);
                std::memcpy(b, swap.data(), row);
            }
            texture = Upload(pixels, w, h, true);
            // The mipmap chain adds about a third: 256 x 256 counts 349525 bytes.
            memory_ += static_cast<size_t>(w) * static_cast<size_t>(h) * 4 * 4 / 3;
            stbi_image_free(pixels);
        } else {
            Log::Error("Image {0} cannot be read ({1}): drawn as a checker", path, stbi_failure_reason());
        }
    }
    // Failures are stored as well, so a bad name is logged once per content root, not on every
    // draw.
    return textures_.emplace(std::string(name), texture).first->second;
}

// Leaves the active unit's 2D binding at 0, so callers bind after it.
GpuTexture TextureCache::Upload(const uint8_t* rgba, int width, int height, bool srgb) {
    GpuTexture t;
    t.width = width;
    t.height = height;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8, width, height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, rgba);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
    return t;
}

}  // namespace engine
