#pragma once
// A text label: on a Canvas it is laid out in its RectTransform's rectangle; in the 3D scene
// (no RectTransform) around its object's origin. Every character takes a cell as wide as its
// glyph's advance in the font the renderer baked (SetGlyphAdvances), or kAdvance font sizes
// without one, and kLineHeight font sizes tall; "\n" starts a new line, there is no wrapping and
// no markup.
//
// Per character: its quad (in the label's own space) and four vertex colours. The colours start
// as the label's colour and keep what is set on them until the text or the label's colour
// changes; then every character takes the label's colour again. Font size, alignment and the
// rectangle only move the quads. Changes are noticed when the characters are next read, so the
// fields can be written directly; reading lays the text out again only when something changed.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/EnumInfo.h"
#include "engine/render/Color32.h"
#include "engine/ui/GlyphAdvances.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {

enum class TextAlignment {
    TopLeft = 0,
    Top = 1,
    TopRight = 2,
    Left = 3,
    Center = 4,
    Right = 5,
    BottomLeft = 6,
    Bottom = 7,
    BottomRight = 8,
};

template <>
struct EnumInfo<TextAlignment> {
    static constexpr std::pair<std::string_view, int> entries[] = {
        {"TopLeft", 0}, {"Top", 1},        {"TopRight", 2}, {"Left", 3},       {"Center", 4},
        {"Right", 5},   {"BottomLeft", 6}, {"Bottom", 7},   {"BottomRight", 8}};
};

struct CharacterInfo {
    char32_t character = 0;
    bool isVisible = false;  // false for spaces, line breaks and other blanks
    int lineNumber = 0;
    Vector2 bottomLeft{0.0f};  // the quad, in the label's own space
    Vector2 topRight{0.0f};
};

class Text final : public Graphic {
    ENGINE_COMPONENT(Text)
  public:
    static constexpr float kAdvance = 0.6f;
    static constexpr float kLineHeight = 1.2f;

    std::string text;  // UTF-8; a bad byte reads as U+FFFD
    float fontSize = 36.0f;
    TextAlignment alignment = TextAlignment::TopLeft;
    // Drawn behind the letters so they read over the scene: an outline of outlineWidth pixels
    // round each glyph, and a drop shadow shadowOffset pixels away (off at 0). Their alpha is
    // weighed by each letter's own.
    float outlineWidth = 0.0f;
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.8f};
    Vector2 shadowOffset{0.0f};
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.5f};

    // Characters are code points, blanks and line breaks included.
    int characterCount() const;
    const std::vector<CharacterInfo>& characters() const;

    // Corners in the order bottom left, top left, top right, bottom right. An index outside
    // [0, characterCount) logs an error; reading it gives opaque white.
    std::array<Color32, 4> vertexColors(int index) const;
    void SetVertexColors(int index, const std::array<Color32, 4>& corners);
    void SetCharacterColor(int index, Color32 color);
    void SetCharacterAlpha(int index, uint8_t alpha);

    void VisitFields(FieldVisitor& v) override;

    // Every enabled text on an active object, so the renderer finds texts in the world without
    // walking the scenes. The order changes as texts leave.
    static const std::vector<Text*>& allEnabled();
    ~Text() override;

    // The widths every text is laid out with from now on (null: the fixed grid). The caller
    // keeps `advances` alive until it sets another.
    static void SetGlyphAdvances(const GlyphAdvances* advances);
    static const GlyphAdvances* glyphAdvances();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Unlist();
    size_t listed_ = SIZE_MAX;  // index in allEnabled(), SIZE_MAX while not in it

    struct LayoutKey {
        float fontSize = -1.0f;
        TextAlignment alignment = TextAlignment::TopLeft;
        Rect area;
        int font = -1;  // which advances, counted up at each SetGlyphAdvances
        bool operator==(const LayoutKey&) const = default;
    };

    void SyncCharacters() const;
    bool CheckIndex(int index) const;

    // Caches of what was last read; `text` and `color` are the truth.
    mutable std::string decodedText_;
    mutable Color appliedColor_{1.0f, 1.0f, 1.0f, 1.0f};
    mutable std::vector<char32_t> codePoints_;
    mutable std::vector<std::array<Color32, 4>> vertexColors_;
    mutable std::vector<CharacterInfo> layout_;
    mutable LayoutKey layoutKey_;
};

}  // namespace engine
