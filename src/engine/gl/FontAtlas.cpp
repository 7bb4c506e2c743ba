/*
 * Bakes two ranges of code points from a font file into a one-byte-per-pixel atlas, then answers
 * where a character is drawn and which part of the atlas it shows. Bake resets the pixels and
 * glyphs first and sets hasFont_ last, so after a failed bake Glyph returns null and Place falls
 * back to boxes. Metrics are stored in ems, which lets Place scale them to whatever text size it
 * is given.
 */
#include "engine/gl/FontAtlas.h"

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <array>

#include "engine/base/FileIO.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr float kBakePixels = 48.0f;
// Rows 1020 to 1023 stay out of the packer's reach, so no glyph can land on the patch.
constexpr int kPackHeight = FontAtlas::kHeight - 4;  // the last rows are the white patch
// Pairs of first code point and count: 32 to 126, and 160 to 383.
constexpr std::array<std::pair<char32_t, int>, 2> kRanges{{{32, 95}, {160, 224}}};

}  // namespace

std::optional<std::filesystem::path> FontAtlas::FindFont(const std::filesystem::path& preferred) {
    std::error_code ec;
    // The error code overload reports a path that cannot be examined as not a regular file instead
    // of throwing.
    if (!preferred.empty() && std::filesystem::is_regular_file(preferred, ec)) return preferred;
    // The display face first (fonts-comfortaa: round, bold, easy to read small on a phone).
    for (const char* p :
         {"/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
          "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
          "/usr/share/fonts/dejavu/DejaVuSans.ttf", "/usr/local/share/fonts/DejaVuSans.ttf"})
        if (std::filesystem::is_regular_file(p, ec)) return std::filesystem::path(p);
    return std::nullopt;
}

// The v of 1022/1024 lies between rows 1021 and 1022, with a white row to spare on either side, so
// linear filtering picks up no glyph pixels.
Vector2 FontAtlas::whiteUv() const {
    return {2.5f / kWidth, (kHeight - 2.0f) / kHeight};
}

void FontAtlas::Place(char32_t codePoint, Vector2 cellMin, Vector2 cellMax, float size, Vector2& lo,
                      Vector2& hi, Vector2& uvMin, Vector2& uvMax) const {
    // Centres the ascent-to-descent span in the cell. With ascent 0.8, descent -0.2, size 10 and a
    // cell from 0 to 20, the baseline is 5 + 2 = 7 and the span runs from 5 to 15.
    const float baseline =
        cellMin.y + ((cellMax.y - cellMin.y) - (ascent_ - descent_) * size) * 0.5f - descent_ * size;
    if (const GlyphQuad* g = Glyph(codePoint)) {
        // Centring uses the advance, not the inked width, so the glyph keeps its own side
        // bearings.
        const float penX = cellMin.x + ((cellMax.x - cellMin.x) - g->advance * size) * 0.5f;
        lo = {penX + g->min.x * size, baseline + g->min.y * size};
        hi = {penX + g->max.x * size, baseline + g->max.y * size};
        uvMin = g->uvMin;
        uvMax = g->uvMax;
        return;
    }
    const float inset = (cellMax.x - cellMin.x) * 0.15f;
    lo = {cellMin.x + inset, baseline};
    hi = {cellMax.x - inset, baseline + 0.7f * size};
    uvMin = uvMax = whiteUv();
}

bool FontAtlas::Bake(const std::filesystem::path& fontFile) {
    std::fill(pixels_.begin(), pixels_.end(), uint8_t{0});
    // Written before the early returns, so whiteUv still finds white when the font cannot be
    // loaded.
    std::fill(pixels_.begin() + static_cast<std::ptrdiff_t>(kPackHeight) * kWidth, pixels_.end(),
              uint8_t{255});
    glyphs_.clear();
    ranges_.clear();
    hasFont_ = false;

    const std::optional<std::string> data = ReadFile(fontFile);
    if (!data) return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data->data());
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, bytes, stbtt_GetFontOffsetForIndex(bytes, 0))) {
        Log::Warning("Font {0} is not a TrueType font", fontFile.string());
        return false;
    }
    std::vector<stbtt_packedchar> packed;
    for (auto [first, count] : kRanges) packed.resize(packed.size() + static_cast<size_t>(count));
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, pixels_.data(), kWidth, kPackHeight, kWidth, 1, nullptr)) return false;
    stbtt_PackSetOversampling(&pc, 1, 1);
    size_t at = 0;
    for (auto [first, count] : kRanges) {
        stbtt_PackFontRange(&pc, bytes, 0, kBakePixels, static_cast<int>(first), count, packed.data() + at);
        // Records where the range starts in packed, 0 and then 95. glyphs_ is filled in the same
        // order, so Glyph can index it directly.
        ranges_.push_back({first, count, at});
        at += static_cast<size_t>(count);
    }
    stbtt_PackEnd(&pc);

    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    const float em = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
    ascent_ = static_cast<float>(asc) * em;
    descent_ = static_cast<float>(desc) * em;
    // Packed sizes are for a line height (ascent - descent) of kBakePixels.
    const float toEm = 1.0f / (kBakePixels / (ascent_ - descent_));
    glyphs_.reserve(packed.size());
    for (const stbtt_packedchar& c : packed) {
        GlyphQuad g;
        // The packer's y runs down and the quad's runs up, so the lower edge yoff2 is negated into
        // min. With ascent - descent at 1.2, toEm is 1.2 / 48 = 0.025, and a yoff2 of 4 pixels
        // puts that edge 0.1 em below the baseline.
        g.min = {c.xoff * toEm, -c.yoff2 * toEm};
        g.max = {c.xoff2 * toEm, -c.yoff * toEm};
        // Pairs the glyph's bottom row y1 with min, matching the flipped y above.
        g.uvMin = {static_cast<float>(c.x0) / kWidth, static_cast<float>(c.y1) / kHeight};
        g.uvMax = {static_cast<float>(c.x1) / kWidth, static_cast<float>(c.y0) / kHeight};
        g.advance = c.xadvance * toEm;
        glyphs_.push_back(g);
    }
    hasFont_ = true;
    return true;
}

const GlyphQuad* FontAtlas::Glyph(char32_t codePoint) const {
    if (!hasFont_) return nullptr;
    for (const Range& r : ranges_)
        if (codePoint >= r.first && codePoint < r.first + static_cast<char32_t>(r.count))
            return &glyphs_[r.glyphIndex + (codePoint - r.first)];
    // The test for '?' ends the recursion after one extra lookup.
    return codePoint == U'?' ? nullptr : Glyph(U'?');
}

}  // namespace engine
