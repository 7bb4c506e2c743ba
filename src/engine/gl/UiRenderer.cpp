/*
 * Walks the canvases in draw order and turns their images and texts into one list of coloured
 * triangles in screen pixels, cut into runs that share a texture and a clip. Build refills that
 * list from nothing on each call, and Render calls Build, uploads the result and issues one draw
 * call for each run that holds vertices. A run stays open while vertices are appended; its count
 * is settled just before the next graphic picks its texture, or at the end of Build. Solid images
 * and letters both sample the font atlas, so neighbours of the two kinds can share a run. Sprites
 * are looked up by name and cached until the content root version changes.
 */
#include "engine/gl/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/content/ContentFiles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/gl/ImageFill.h"
#include "engine/gl/SceneRenderer.h"
#include "engine/gl/TextQuads.h"
#include "engine/gl/TextureCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Maps pixels with a bottom left origin to clip space: on a screen 800 wide, x = 600 gives 600 /
// 800 * 2 - 1 = 0.5.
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

// Interface colours blend as authored (sRGB); textures are sampled linear and turned back.
constexpr const char* kFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTex;
vec3 ToSrgb(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c));
}
void main() {
    vec4 t = texture(uTex, vUv);
    fragColor = vColor * vec4(ToSrgb(t.rgb), t.a);
}
)";

// A point of the unit square placed on the element's corners (bottom left, top left, top right,
// bottom right), so rotated and scaled elements fill correctly.
Vector2 OnCorners(const std::array<Vector2, 4>& c, Vector2 uv) {
    // Blends along the bottom and top edges by uv.x, then between those two points by uv.y, so (0,
    // 0) gives c[0] and (1, 1) gives c[2].
    const Vector2 bottom = c[0] + (c[3] - c[0]) * uv.x;
    const Vector2 top = c[1] + (c[2] - c[1]) * uv.x;
    return bottom + (top - bottom) * uv.y;
}

// All or nothing: a missing key, a length other than four or one entry that is not a number gives
// the whole fallback, not a mix of both.
Vector4 ReadVector4(const content::Json& j, const char* key, Vector4 fallback) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() != 4) return fallback;
    for (const auto& v : *it)
        if (!v.is_number()) return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
}

}  // namespace

UiRenderer::UiRenderer(TextureCache& textures, const std::filesystem::path& fontFile)
    : textures_(textures), program_("interface", kVertex, kFragment) {
    // Bake runs only when a font was found, and either failure leads to the same warning; text
    // widths are then left as they were.
    const auto font = FontAtlas::FindFont(fontFile);
    if (!font || !atlas_.Bake(*font))
        Log::Warning(
            "No interface font found (DejaVuSans.ttf from fonts-dejavu-core): text is drawn as boxes");
    else {
        // Kept so the destructor can put back whatever was installed before this renderer.
        previousAdvances_ = Text::glyphAdvances();
        Text::SetGlyphAdvances(&atlas_);
    }
    // White with the glyph coverage as alpha, so letters and sprites share one shader.
    std::vector<uint8_t> rgba(atlas_.pixels().size() * 4, 255);
    // Only the fourth byte of each pixel changes; the colour stays 255, so the vertex colour alone
    // decides a letter's tint.
    for (size_t i = 0; i < atlas_.pixels().size(); ++i) rgba[i * 4 + 3] = atlas_.pixels()[i];
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The upload reads kWidth * kHeight pixels, so the atlas must hold that many even without a
    // font. In an sRGB format the alpha channel is stored linear, which keeps the coverage
    // unchanged.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, FontAtlas::kWidth, FontAtlas::kHeight, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Interface images never repeat: clamped, and mipmapped for small icons.
    glGenSamplers(1, &sampler_);
    // A sampler bound to a texture unit overrides the texture's own parameters, so cached textures
    // can be drawn clamped here without changing how they are set up for other uses.
    glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // glVertexAttribPointer records the buffer bound at that moment in the vertex array, so both
    // must be bound before the attributes are described. The locations 0, 1 and 2 match those in
    // kVertex.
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
    gl::CheckErrors("setting up the interface renderer");
}

UiRenderer::~UiRenderer() {
    // Restored only if atlas_ is still the installed one, so widths set by someone else later are
    // kept. Without this, Text would hold a pointer into an atlas that is about to be destroyed.
    if (Text::glyphAdvances() == &atlas_) Text::SetGlyphAdvances(previousAdvances_);
    glDeleteTextures(1, &texture_);
    glDeleteSamplers(1, &sampler_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

// The reference points into sprites_: adding other sprites leaves it valid, but a call made after
// the content root changed clears the map and ends it.
const Sprite& UiRenderer::SpriteNamed(const std::string& name) {
    if (spritesRoot_ != content::RootVersion()) {
        sprites_.clear();  // another content folder: the texture cache lets go of the old images too
        spritesRoot_ = content::RootVersion();
    }
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
    // A missing image goes into the map too, with the default full rectangle and no border, so its
    // name is not looked up again until the root changes.
    const GpuTexture& t = textures_.Get(name);
    Sprite s;
    s.texture = t.id;
    s.size = {static_cast<float>(t.width), static_cast<float>(t.height)};
    // Beside sprites/panel.png, sprites/panel.sprite.json may give {"rect": [x, y, w, h]} (pixels
    // from the image's bottom left) and {"border": [left, bottom, right, top]}, "pixelsPerUnit".
    const std::string image = TextureCache::Resolve(name);
    if (!t.missing && !image.empty()) {
        const std::string side =
            std::filesystem::path(image).replace_extension(".sprite.json").generic_string();
        if (content::FileExists(side)) {
            content::FileProblems problems(side);
            if (const auto doc = content::ReadJsonFile(side, problems); doc && doc->is_object()) {
                // The full image size is saved before s.size becomes the rectangle's, because the
                // texture coordinates are fractions of the whole image. With a 256 x 128 image and
                // rect [64, 32, 128, 64], uvMin is (0.25, 0.25) and uvMax is (0.75, 0.75).
                const Vector2 full = s.size;
                const Vector4 rect = ReadVector4(*doc, "rect", {0, 0, full.x, full.y});
                // At least one pixel each way, since AddSliced divides by this size.
                s.size = {std::max(rect.z, 1.0f), std::max(rect.w, 1.0f)};
                s.uvMin = {rect.x / full.x, rect.y / full.y};
                s.uvMax = {(rect.x + rect.z) / full.x, (rect.y + rect.w) / full.y};
                s.border = glm::max(ReadVector4(*doc, "border", Vector4(0.0f)), Vector4(0.0f));
                // Zero and negative values are ignored because AddImage divides by pixelsPerUnit;
                // the default of 100 then stays.
                if (auto ppu = doc->find("pixelsPerUnit"); ppu != doc->end() && ppu->is_number() && *ppu > 0)
                    s.pixelsPerUnit = ppu->get<float>();
            }
        }
    }
    return sprites_.emplace(name, s).first->second;
}

// Callers settle the last run's count first: once a new run is pushed, nothing goes back to the
// earlier one.
void UiRenderer::UseTexture(GLuint texture) {
    if (!batches_.empty() && batches_.back().texture == texture && batches_.back().clip == clip_) return;
    // The last run received no vertices, for example because its image gave no fill triangles, so
    // it is retargeted instead of leaving an empty run behind.
    if (!batches_.empty() && batches_.back().first + batches_.back().count == vertices_.size() &&
        batches_.back().count == 0) {
        batches_.back().texture = texture;
        batches_.back().clip = clip_;
        return;
    }
    batches_.push_back({texture, vertices_.size(), 0, clip_});
}

void UiRenderer::Build() {
    vertices_.clear();
    batches_.clear();
    canvases_.clear();  // the engine appends
    clip_.reset();
    // The lists are already empty here, so without a runtime Render finds nothing to draw.
    if (!Runtime::Exists()) return;
    Canvas::GetCanvasesInDrawOrder(canvases_);
    for (const Canvas* canvas : canvases_) {
        graphics_.clear();
        canvas->GetGraphics(graphics_);
        for (const Graphic* g : graphics_) {
            if (!g->enabled()) continue;
            // Set before the graphic is added, because UseTexture compares it with the last run's
            // clip and stores it in a new one.
            clip_ = RectMask2D::ClipAt(g->gameObject());
            if (clip_ && (clip_->width <= 0.0f || clip_->height <= 0.0f)) continue;
            // A graphic that is neither an image nor a text adds no vertices.
            if (auto* image = dynamic_cast<const Image*>(g))
                AddImage(*image);
            else if (auto* text = dynamic_cast<const Text*>(g))
                AddText(*text);
        }
    }
    // No later graphic follows to settle the last run, so its count is taken here.
    if (!batches_.empty()) batches_.back().count = vertices_.size() - batches_.back().first;
}

// Corners and colours both come in the order bottom left, top left, top right, bottom right. The
// two triangles share the diagonal from bottom left to top right.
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
    // The tint's own alpha is replaced by the effective alpha, and an image that ends up fully
    // transparent adds nothing.
    Color color = image.color;
    color.a = image.effectiveAlpha();
    if (color.a <= 0.0f) return;
    // Close the run before this image, then start this image's.
    const auto close = [this] {
        if (!batches_.empty()) batches_.back().count = vertices_.size() - batches_.back().first;
    };
    if (image.sprite.empty()) {
        close();
        UseTexture(texture_);
        // All the vertices sample one white spot of the font atlas, so the shader's product is
        // just the tint.
        const Vector2 white = atlas_.whiteUv();
        fill_.clear();
        AppendFillTriangles(image.fillMethod, image.fillOrigin, image.fillClockwise, image.fillAmount, fill_);
        for (const Vector2& p : fill_) vertices_.push_back({OnCorners(corners, p), white, color});
        return;
    }
    const Sprite& sprite = SpriteNamed(image.sprite);
    close();
    UseTexture(sprite.texture);
    // Slicing needs a border; a sliced image whose sprite has none is drawn as a plain one below.
    // The sliced path does not use the fill settings.
    if (image.type == ImageType::Sliced && sprite.border != Vector4(0.0f)) {
        // Without a canvas the factor is 1. With a scale factor of 2, a border pixel covers 2
        // screen pixels at 100 pixels per unit and 1 at 200.
        const Canvas* canvas = image.canvas();
        // Border pixels at 100 pixels a unit keep their size in canvas units, like the widgets.
        const float scale = (canvas ? canvas->scaleFactor() : 1.0f) * 100.0f / sprite.pixelsPerUnit;
        AddSliced(corners, sprite, scale, color);
        return;
    }
    fill_.clear();
    // Each fill point serves as position and as texture coordinate, so a partial fill uncovers
    // part of the sprite rather than squeezing all of it in. For uvMin.x 0.25 and uvMax.x 0.75, a
    // point at x = 0.5 samples u = 0.5.
    AppendFillTriangles(image.fillMethod, image.fillOrigin, image.fillClockwise, image.fillAmount, fill_);
    for (const Vector2& p : fill_)
        vertices_.push_back({OnCorners(corners, p), sprite.uvMin + (sprite.uvMax - sprite.uvMin) * p, color});
}

void UiRenderer::AddSliced(const std::array<Vector2, 4>& corners, const Sprite& sprite, float scale,
                           const Color& color) {
    // Measured along the element's own edges in screen pixels, so a rotated element gets the same
    // borders as an upright one.
    const float width = glm::length(corners[3] - corners[0]), height = glm::length(corners[1] - corners[0]);
    if (width <= 0.0f || height <= 0.0f) return;
    // Where the borders fall, as fractions of the element and of the sprite; borders that do not
    // fit shrink together.
    float l = sprite.border.x * scale / width, r = sprite.border.z * scale / width;
    float b = sprite.border.y * scale / height, t = sprite.border.w * scale / height;
    // Keeps the two in proportion: 0.8 and 0.4 become about 0.67 and 0.33, which meet and leave no
    // middle column.
    if (l + r > 1.0f) {
        const float k = 1.0f / (l + r);
        l *= k;
        r *= k;
    }
    if (b + t > 1.0f) {
        const float k = 1.0f / (b + t);
        b *= k;
        t *= k;
    }
    const std::array<float, 4> xs{0.0f, l, 1.0f - r, 1.0f}, ys{0.0f, b, 1.0f - t, 1.0f};
    const Vector2 uvSpan = sprite.uvMax - sprite.uvMin;
    // These cuts come from the sprite alone, so borders that shrank on screen still show their
    // whole artwork. For a 20 pixel left border at scale 2, an element 200 wide is cut at 0.2,
    // while a sprite 80 wide is cut at 0.25.
    const std::array<float, 4> us{0.0f, sprite.border.x / sprite.size.x,
                                  1.0f - sprite.border.z / sprite.size.x, 1.0f};
    const std::array<float, 4> vs{0.0f, sprite.border.y / sprite.size.y,
                                  1.0f - sprite.border.w / sprite.size.y, 1.0f};
    const std::array<Color, 4> colors{color, color, color, color};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // A zero border or a middle squeezed to nothing has no area, so its cells are left
            // out.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            const std::array<Vector2, 4> quad{
                OnCorners(corners, {xs[i], ys[j]}), OnCorners(corners, {xs[i], ys[j + 1]}),
                OnCorners(corners, {xs[i + 1], ys[j + 1]}), OnCorners(corners, {xs[i + 1], ys[j]})};
            // The cuts are fractions of the sprite's rectangle, so they are scaled into its part
            // of the texture.
            AddQuad(quad, sprite.uvMin + uvSpan * Vector2(us[i], vs[j]),
                    sprite.uvMin + uvSpan * Vector2(us[i + 1], vs[j + 1]), colors);
        }
}

void UiRenderer::AddText(const Text& text) {
    const auto toScreen = RectTransform::LocalToScreen(text.gameObject());
    if (!toScreen) return;
    const float groupAlpha = CanvasGroup::AlphaAt(text.gameObject());
    if (groupAlpha <= 0.0f) return;
    // Settles the run before this text, as AddImage does, before UseTexture may start another.
    if (!batches_.empty()) batches_.back().count = vertices_.size() - batches_.back().first;
    UseTexture(texture_);
    // Places local points at z = 0 and keeps x and y of the result, so letters turn and scale with
    // their element.
    const auto place = [&](Vector2 p) { return Vector2(*toScreen * Vector4(p, 0.0f, 1.0f)); };
    // The text's local units per screen pixel, for outline and shadow offsets given in pixels.
    const float pixel = 1.0f / std::max(glm::length(Vector2((*toScreen)[0])), 1e-6f);
    // The first column of the matrix is one local unit across in screen pixels: if it is 2 long,
    // pixel is 0.5. The floor of 1e-6 avoids dividing by zero when the text is scaled to nothing.
    ForEachTextQuad(
        text, atlas_, pixel, groupAlpha,
        [&](Vector2 lo, Vector2 hi, Vector2 uvMin, Vector2 uvMax, const std::array<Color, 4>& colors) {
            AddQuad({place(lo), place(Vector2(lo.x, hi.y)), place(hi), place(Vector2(hi.x, lo.y))}, uvMin,
                    uvMax, colors);
        });
}

void UiRenderer::Render(int width, int height, RenderStats& stats) {
    Build();
    // Tested after Build, so vertices() is up to date even when the shader program is not usable.
    if (vertices_.empty() || !valid()) return;
    glViewport(0, 0, width, height);
    // Draw order alone decides what covers what, so depth is off; culling is off so mirrored
    // elements still show.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    glUniform2f(program_.Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(program_.Uniform("uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    // Stays bound for all runs and takes the place of each texture's own filtering and wrapping.
    glBindSampler(0, sampler_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(UiVertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    for (const Batch& b : batches_) {
        if (b.count == 0) continue;
        if (b.clip) {
            // Whole pixels that the clip covers at least half of, as the rasteriser fills them.
            const GLint x0 = static_cast<GLint>(std::lround(b.clip->x));
            const GLint y0 = static_cast<GLint>(std::lround(b.clip->y));
            const GLint x1 = static_cast<GLint>(std::lround(b.clip->x + b.clip->width));
            const GLint y1 = static_cast<GLint>(std::lround(b.clip->y + b.clip->height));
            glEnable(GL_SCISSOR_TEST);
            // Both edges are rounded and then subtracted, so clips that touch share an edge: x =
            // 10.4 with width 20.3 gives 10 to 31, 21 pixels. A negative size would be a GL error,
            // hence the floor of 0.
            glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        ++stats.drawCalls;
    }
    // Scissor and sampler are released because they would otherwise affect later drawing: the one
    // cuts it off, the other overrides texture parameters on unit 0.
    glDisable(GL_SCISSOR_TEST);
    glBindSampler(0, 0);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    gl::CheckErrors("the interface pass");
}

}  // namespace engine
