#pragma once
// The interface font: a TrueType file baked once into an 8-bit coverage atlas with stb_truetype
// (printable ASCII and Latin-1/Latin Extended-A), plus a white patch for plain rectangles.
// Without a font file the atlas holds only the white patch and text is drawn as boxes.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/base/MathTypes.h"

namespace engine {

struct GlyphQuad {
    // Relative to the pen on the baseline, in ems (y up).
    Vector2 min{0.0f}, max{0.0f};
    Vector2 uvMin{0.0f}, uvMax{0.0f};
    float advance = 0.0f;  // ems
};

class FontAtlas {
  public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 1024;

    // The first font file found: `preferred`, then DejaVu Sans where Debian and others put it.
    static std::optional<std::filesystem::path> FindFont(const std::filesystem::path& preferred = {});

    // Bakes `fontFile`; false (the atlas keeps just the white patch) when it cannot be read.
    bool Bake(const std::filesystem::path& fontFile);
    bool hasFont() const { return hasFont_; }

    // The glyph of a code point ('?' for one the atlas lacks); null without a font.
    const GlyphQuad* Glyph(char32_t codePoint) const;
    float ascent() const { return ascent_; }    // ems above the baseline
    float descent() const { return descent_; }  // ems below it (negative)
    Vector2 whiteUv() const;

    // Where a laid-out character's glyph is drawn (`lo`, `hi`, in the text's own space) and its
    // atlas corners: centred in its cell on a baseline common to the cell's line. A code point
    // without a glyph (or no font at all) is a box of the white patch.
    void Place(char32_t codePoint, Vector2 cellMin, Vector2 cellMax, float size, Vector2& lo, Vector2& hi,
               Vector2& uvMin, Vector2& uvMax) const;

    const std::vector<uint8_t>& pixels() const { return pixels_; }  // kWidth x kHeight, row 0 at the top

  private:
    struct Range {
        char32_t first;
        int count;
        size_t glyphIndex;
    };
    std::vector<uint8_t> pixels_ = std::vector<uint8_t>(kWidth * kHeight, 0);
    std::vector<GlyphQuad> glyphs_;
    std::vector<Range> ranges_;
    float ascent_ = 0.8f, descent_ = -0.2f;
    bool hasFont_ = false;
};

}  // namespace engine
