#pragma once
// How far the pen moves after each character, in ems: the interface font's own widths, given
// to Text by whoever baked the font. Without one (headless, or no font file) text lays out on
// its fixed grid.
namespace engine {

class GlyphAdvances {
  public:
    virtual ~GlyphAdvances() = default;
    virtual float Advance(char32_t codePoint) const = 0;
};

}  // namespace engine
