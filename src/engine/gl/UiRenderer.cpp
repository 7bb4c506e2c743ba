#include "engine/gl/UiRenderer.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/gl/ImageFill.h"
#include "engine/gl/SceneRenderer.h"
#include "engine/render/Color32.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uAtlas;
void main() {
    fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
}
)";

// A point of the unit square placed on the element's corners (bottom left, top left, top right,
// bottom right), so rotated and scaled elements fill correctly.
Vector2 OnCorners(const std::array<Vector2, 4>& c, Vector2 uv) {
    const Vector2 bottom = c[0] + (c[3] - c[0]) * uv.x;
    const Vector2 top = c[1] + (c[2] - c[1]) * uv.x;
    return bottom + (top - bottom) * uv.y;
}

}  // namespace

UiRenderer::UiRenderer(const std::filesystem::path& fontFile) : program_("interface", kVertex, kFragment) {
    const auto font = FontAtlas::FindFont(fontFile);
    if (!font || !atlas_.Bake(*font))
        Log::Warning(
            "No interface font found (DejaVuSans.ttf from fonts-dejavu-core): text is drawn as boxes");
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kWidth, FontAtlas::kHeight, 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas_.pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
    glDeleteTextures(1, &texture_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void UiRenderer::Build() {
    vertices_.clear();
    canvases_.clear();  // the engine appends
    if (!Runtime::Exists()) return;
    Canvas::GetCanvasesInDrawOrder(canvases_);
    for (const Canvas* canvas : canvases_) {
        graphics_.clear();
        canvas->GetGraphics(graphics_);
        for (const Graphic* g : graphics_) {
            if (!g->enabled()) continue;
            if (auto* image = dynamic_cast<const Image*>(g))
                AddImage(*image);
            else if (auto* text = dynamic_cast<const Text*>(g))
                AddText(*text);
        }
    }
}

void UiRenderer::AddQuad(const std::array<Vector2, 4>& c, Vector2 uvMin, Vector2 uvMax,
                         const std::array<Color, 4>& colors) {
    const UiVertex bl{c[0], uvMin, colors[0]}, tl{c[1], {uvMin.x, uvMax.y}, colors[1]};
    const UiVertex tr{c[2], uvMax, colors[2]}, br{c[3], {uvMax.x, uvMin.y}, colors[3]};
    vertices_.insert(vertices_.end(), {bl, tl, tr, bl, tr, br});
}

void UiRenderer::AddImage(const Image& image) {
    const RectTransform* rt = image.rectTransform();
    std::array<Vector2, 4> corners;
    if (!rt || !rt->GetScreenCorners(corners)) return;
    Color color = image.color;
    color.a = image.effectiveAlpha();
    if (color.a <= 0.0f) return;
    fill_.clear();
    AppendFillTriangles(image.fillMethod, image.fillOrigin, image.fillClockwise, image.fillAmount, fill_);
    const Vector2 white = atlas_.whiteUv();
    for (const Vector2& p : fill_) vertices_.push_back({OnCorners(corners, p), white, color});
}

void UiRenderer::AddText(const Text& text) {
    const auto toScreen = RectTransform::LocalToScreen(text.gameObject());
    if (!toScreen) return;
    const float groupAlpha = CanvasGroup::AlphaAt(text.gameObject());
    if (groupAlpha <= 0.0f) return;
    const float size = text.fontSize;
    const auto& chars = text.characters();
    const auto place = [&](Vector2 p) { return Vector2(*toScreen * Vector4(p, 0.0f, 1.0f)); };
    for (size_t i = 0; i < chars.size(); ++i) {
        const CharacterInfo& ch = chars[i];
        if (!ch.isVisible) continue;
        const auto vc = text.vertexColors(static_cast<int>(i));
        std::array<Color, 4> colors;
        for (int k = 0; k < 4; ++k) {
            colors[k] = ToColor(vc[k]);
            colors[k].a *= groupAlpha;
        }
        const Vector2 cellMin = ch.bottomLeft, cellMax = ch.topRight;
        Vector2 lo, hi, uvMin = atlas_.whiteUv(), uvMax = atlas_.whiteUv();
        const float baseline =
            cellMin.y + ((cellMax.y - cellMin.y) - (atlas_.ascent() - atlas_.descent()) * size) * 0.5f -
            atlas_.descent() * size;
        if (const GlyphQuad* g = atlas_.Glyph(ch.character)) {
            const float penX = cellMin.x + ((cellMax.x - cellMin.x) - g->advance * size) * 0.5f;
            lo = {penX + g->min.x * size, baseline + g->min.y * size};
            hi = {penX + g->max.x * size, baseline + g->max.y * size};
            uvMin = g->uvMin;
            uvMax = g->uvMax;
        } else {
            const float inset = (cellMax.x - cellMin.x) * 0.15f;
            lo = {cellMin.x + inset, baseline};
            hi = {cellMax.x - inset, baseline + 0.7f * size};
        }
        AddQuad({place(lo), place({lo.x, hi.y}), place(hi), place({hi.x, lo.y})}, uvMin, uvMax, colors);
    }
}

void UiRenderer::Render(int width, int height, RenderStats& stats) {
    Build();
    if (vertices_.empty() || !valid()) return;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    glUniform2f(program_.Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(program_.Uniform("uAtlas"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(UiVertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++stats.drawCalls;
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace engine
