#pragma once
// Draws the interface over the 3D picture: every active, enabled root canvas back to front, and
// in each its images (sprite, tint, fill amount, nine-slice) and texts (per-character quads and
// vertex colours, with an outline and a drop shadow where the text asks), faded by their canvas
// groups, and clipped by the RectMask2D masks above them (a scissor box). The vertex list is
// drawn in one call a run of the same texture and clip.
//
// Texts keep the layout the engine computed (so taps land where the game thinks the letters
// are); each glyph is centred in its character cell on a common baseline. Sprites are images of
// the content folder (TextureCache names them); a sprite may have a sidecar file beside its
// image giving its rectangle in an atlas and its nine-slice borders (see content/README.md).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/MathTypes.h"
#include "engine/gl/FontAtlas.h"
#include "engine/gl/GlApi.h"
#include "engine/gl/GlProgram.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class Graphic;
class Image;
class Text;
class TextureCache;
struct RenderStats;

struct UiVertex {
    Vector2 position{0.0f};  // screen pixels, bottom left origin
    Vector2 uv{0.0f};
    Color color{1.0f};
};

// A sprite as the interface draws it: its texture, its rectangle there and its borders.
struct Sprite {
    GLuint texture = 0;
    Vector2 uvMin{0.0f}, uvMax{1.0f};
    Vector4 border{0.0f};  // left, bottom, right, top, in the image's pixels
    float pixelsPerUnit = 100.0f;
    Vector2 size{1.0f};  // pixels of the rectangle
};

class UiRenderer {
  public:
    // Bakes the font found by FontAtlas::FindFont(fontFile); without one, logs one warning and
    // draws text as boxes. Sprites come from `textures`, which must outlive this renderer.
    explicit UiRenderer(TextureCache& textures, const std::filesystem::path& fontFile = {});
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool valid() const { return program_.valid(); }
    bool hasFont() const { return atlas_.hasFont(); }
    // The baked font and its texture, shared with texts in the world.
    const FontAtlas& atlas() const { return atlas_; }
    GLuint fontTexture() const { return texture_; }

    // Builds the vertex list of the current interface (needs the GL context for sprites).
    void Build();
    const std::vector<UiVertex>& vertices() const { return vertices_; }
    // Build, then draw into the bound framebuffer.
    void Render(int width, int height, RenderStats& stats);

    // The sprite of that name (loaded on first use; a missing one is the checker).
    const Sprite& SpriteNamed(const std::string& name);

  private:
    struct Batch {
        GLuint texture;
        size_t first, count;
        std::optional<Rect> clip;  // screen pixels
    };

    void AddImage(const Image& image);
    void AddSliced(const std::array<Vector2, 4>& corners, const Sprite& sprite, float scale,
                   const Color& color);
    void AddText(const Text& text);
    void AddQuad(const std::array<Vector2, 4>& corners, Vector2 uvMin, Vector2 uvMax,
                 const std::array<Color, 4>& colors);
    // Starts a run of `texture` within clip_ unless the last run already uses both.
    void UseTexture(GLuint texture);

    FontAtlas atlas_;
    // Texts are laid out with atlas_'s widths while this renderer lives; then with these again.
    const GlyphAdvances* previousAdvances_ = nullptr;
    TextureCache& textures_;
    GlProgram program_;
    GLuint texture_ = 0, vao_ = 0, vbo_ = 0, sampler_ = 0;
    std::unordered_map<std::string, Sprite> sprites_;
    uint64_t spritesRoot_ = 0;  // the content folder they were read from
    std::vector<Canvas*> canvases_;
    std::vector<Graphic*> graphics_;
    std::vector<Vector2> fill_;
    std::vector<UiVertex> vertices_;
    std::vector<Batch> batches_;
    std::optional<Rect> clip_;  // of the graphic being added
};

}  // namespace engine
