#include "engine/ui/Text.h"

#include "engine/base/EnabledList.h"
#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Text);

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Appends the code points of UTF-8 `s`; a byte that starts no valid sequence reads as U+FFFD.
void DecodeUtf8(const std::string& s, std::vector<char32_t>& out) {
    const size_t n = s.size();
    for (size_t i = 0; i < n;) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        bool ok = extra >= 0 && i + extra < n;
        for (int k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            ok = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        static constexpr char32_t kLowest[] = {0, 0x80, 0x800, 0x10000};
        if (ok && (c < kLowest[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)) ok = false;
        out.push_back(ok ? c : kReplacement);
        i += ok ? static_cast<size_t>(extra) + 1 : 1;
    }
}

bool IsBlank(char32_t c) {
    return c <= 0x20 || c == 0x7F || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200B) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// Control characters other than a tab take no room.
bool TakesACell(char32_t c) {
    return c == '\t' || (c >= 0x20 && c != 0x7F);
}

struct Advances {
    const GlyphAdvances* source = nullptr;
    int generation = 0;
};
Advances& CurrentAdvances() {
    static Advances advances;
    return advances;
}

// Ems the pen moves after `c`: a tab as a space, control characters not at all.
float AdvanceOf(char32_t c) {
    if (!TakesACell(c)) return 0.0f;
    const GlyphAdvances* source = CurrentAdvances().source;
    if (!source) return Text::kAdvance;
    return source->Advance(c == '\t' ? U' ' : c);
}

int Column(TextAlignment a) {
    return static_cast<int>(a) % 3;
}  // 0 left, 1 centre, 2 right
int Row(TextAlignment a) {
    return static_cast<int>(a) / 3;
}  // 0 top, 1 middle, 2 bottom

}  // namespace

void Text::SyncCharacters() const {
    if (text != decodedText_) {
        decodedText_ = text;
        codePoints_.clear();
        DecodeUtf8(text, codePoints_);
        layoutKey_ = {};
        appliedColor_ = color;
        const Color32 c = ToColor32(color);
        vertexColors_.assign(codePoints_.size(), {c, c, c, c});
    } else if (color != appliedColor_) {
        appliedColor_ = color;
        const Color32 c = ToColor32(color);
        vertexColors_.assign(codePoints_.size(), {c, c, c, c});
    }
}

int Text::characterCount() const {
    SyncCharacters();
    return static_cast<int>(codePoints_.size());
}

const std::vector<CharacterInfo>& Text::characters() const {
    SyncCharacters();
    const RectTransform* rt = GetComponent<RectTransform>();
    const LayoutKey key{fontSize, alignment, rt ? rt->rect() : Rect{}, CurrentAdvances().generation};
    if (key == layoutKey_) return layout_;
    layoutKey_ = key;

    const float lineHeight = kLineHeight * fontSize;
    int lines = 1;
    for (char32_t c : codePoints_) lines += c == '\n';
    const float blockHeight = static_cast<float>(lines) * lineHeight;
    const Rect& area = key.area;
    const int row = Row(alignment);
    const float top = row == 0   ? area.y + area.height
                      : row == 1 ? area.center().y + blockHeight * 0.5f
                                 : area.y + blockHeight;

    layout_.resize(codePoints_.size());
    size_t lineStart = 0;
    for (int line = 0; line < lines; ++line) {
        size_t lineEnd = lineStart;
        float width = 0.0f;
        for (; lineEnd < codePoints_.size() && codePoints_[lineEnd] != '\n'; ++lineEnd)
            width += AdvanceOf(codePoints_[lineEnd]) * fontSize;
        const int column = Column(alignment);
        float pen = column == 0   ? area.x
                    : column == 1 ? area.center().x - width * 0.5f
                                  : area.x + area.width - width;
        const float lineTop = top - static_cast<float>(line) * lineHeight;
        // The line break itself closes the line, taking no room.
        const size_t last = lineEnd < codePoints_.size() ? lineEnd + 1 : lineEnd;
        for (size_t i = lineStart; i < last; ++i) {
            const char32_t c = codePoints_[i];
            const float w = AdvanceOf(c) * fontSize;
            layout_[i] = {c, !IsBlank(c), line, {pen, lineTop - lineHeight}, {pen + w, lineTop}};
            pen += w;
        }
        lineStart = last;
    }
    return layout_;
}

bool Text::CheckIndex(int index) const {
    if (index >= 0 && index < characterCount()) return true;
    Log::Error("Text on '{0}': character {1} is outside its {2} characters", name(), index, characterCount());
    return false;
}

std::array<Color32, 4> Text::vertexColors(int index) const {
    if (!CheckIndex(index)) return {};
    return vertexColors_[static_cast<size_t>(index)];
}

void Text::SetVertexColors(int index, const std::array<Color32, 4>& corners) {
    if (CheckIndex(index)) vertexColors_[static_cast<size_t>(index)] = corners;
}

void Text::SetCharacterColor(int index, Color32 c) {
    SetVertexColors(index, {c, c, c, c});
}

void Text::SetCharacterAlpha(int index, uint8_t alpha) {
    if (!CheckIndex(index)) return;
    for (Color32& corner : vertexColors_[static_cast<size_t>(index)]) corner.a = alpha;
}

Text::~Text() {
    Unlist();
}

const std::vector<Text*>& Text::allEnabled() {
    return EnabledList<Text>::All();
}

void Text::SetGlyphAdvances(const GlyphAdvances* advances) {
    Advances& current = CurrentAdvances();
    current.source = advances;
    ++current.generation;
}

const GlyphAdvances* Text::glyphAdvances() {
    return CurrentAdvances().source;
}

void Text::OnEnable() {
    EnabledList<Text>::Join(this, listed_);
}

void Text::OnDisable() {
    Unlist();
}

void Text::Unlist() {
    EnabledList<Text>::Leave(listed_, &Text::listed_);
}

void Text::VisitFields(FieldVisitor& v) {
    Graphic::VisitFields(v);
    v.Field("text", text);
    v.Field("fontSize", fontSize);
    v.Field("alignment", alignment);
    v.Field("outlineWidth", outlineWidth);
    v.Field("outlineColor", outlineColor);
    v.Field("shadowOffset", shadowOffset);
    v.Field("shadowColor", shadowColor);
}

}  // namespace engine
