#pragma once
// The quads a text is drawn with, in its own space: its drop shadow first, then its outline (eight
// copies of each glyph pushed round it), then the letters, so each lies under the next. Shared by
// the interface and by texts in the world, so both read alike over a busy background.
#include <array>

#include "engine/base/MathTypes.h"
#include "engine/gl/FontAtlas.h"
#include "engine/render/Color32.h"
#include "engine/ui/Text.h"

namespace engine {

// The 8 directions an outline copy of a glyph is pushed, unit length.
inline constexpr std::array<Vector2, 8> kOutlineDirections{{{1, 0},
                                                            {-1, 0},
                                                            {0, 1},
                                                            {0, -1},
                                                            {0.7071f, 0.7071f},
                                                            {-0.7071f, 0.7071f},
                                                            {0.7071f, -0.7071f},
                                                            {-0.7071f, -0.7071f}}};

// `pixel`: the text's local units per screen pixel (outline and shadow are given in pixels);
// `alpha` weighs every colour (canvas groups). `quad(lo, hi, uvMin, uvMax, colors)` gets each
// glyph's corners (bottom left, top right), its atlas corners and its four colours. A template,
// so a frame's texts are laid out without allocating.
template <typename QuadSink>
void ForEachTextQuad(const Text& text, const FontAtlas& atlas, float pixel, float alpha, QuadSink&& quad) {
    const bool outline = text.outlineWidth > 0.0f && text.outlineColor.a > 0.0f;
    const bool shadow = text.shadowOffset != Vector2(0.0f) && text.shadowColor.a > 0.0f;
    const auto& chars = text.characters();
    for (int layer = 0; layer < 3; ++layer) {
        if ((layer == 0 && !shadow) || (layer == 1 && !outline)) continue;
        for (size_t i = 0; i < chars.size(); ++i) {
            const CharacterInfo& ch = chars[i];
            if (!ch.isVisible) continue;
            const auto vc = text.vertexColors(static_cast<int>(i));
            std::array<Color, 4> colors;
            for (int k = 0; k < 4; ++k) {
                const Color own = ToColor(vc[k]);
                colors[k] = layer == 2 ? own : (layer == 0 ? text.shadowColor : text.outlineColor);
                colors[k].a *= (layer == 2 ? 1.0f : own.a) * alpha;
            }
            Vector2 lo, hi, uvMin, uvMax;
            atlas.Place(ch.character, ch.bottomLeft, ch.topRight, text.fontSize, lo, hi, uvMin, uvMax);
            if (layer == 0) {
                const Vector2 d = text.shadowOffset * pixel;
                quad(lo + d, hi + d, uvMin, uvMax, colors);
            } else if (layer == 1) {
                for (const Vector2& dir : kOutlineDirections) {
                    const Vector2 d = dir * text.outlineWidth * pixel;
                    quad(lo + d, hi + d, uvMin, uvMax, colors);
                }
            } else {
                quad(lo, hi, uvMin, uvMax, colors);
            }
        }
    }
}

}  // namespace engine
