#pragma once
// Draws the interface over the 3D picture: every active, enabled root canvas back to front, and
// in each its images (colour, fill amount) and texts (per-character quads and vertex colours),
// faded by their canvas groups. The whole interface is one vertex list and one draw call.
//
// Texts keep the layout the engine computed (so taps land where the game thinks the letters
// are); each glyph is centred in its character cell on a common baseline. Images draw their
// colour; sprites are not loaded.
#include <array>
#include <vector>

#include "engine/base/MathTypes.h"
#include "engine/gl/FontAtlas.h"
#include "engine/gl/GlApi.h"
#include "engine/gl/GlProgram.h"

namespace engine {

class Canvas;
class Graphic;
class Image;
class Text;
struct RenderStats;

struct UiVertex {
    Vector2 position{0.0f};  // screen pixels, bottom left origin
    Vector2 uv{0.0f};
    Color color{1.0f};
};

class UiRenderer {
  public:
    // Bakes the font found by FontAtlas::FindFont(fontFile); without one, logs one warning and
    // draws text as boxes.
    explicit UiRenderer(const std::filesystem::path& fontFile = {});
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool valid() const { return program_.valid(); }
    bool hasFont() const { return atlas_.hasFont(); }

    // Builds the vertex list of the current interface (no GL; tests read it).
    void Build();
    const std::vector<UiVertex>& vertices() const { return vertices_; }
    // Build, then draw into the bound framebuffer.
    void Render(int width, int height, RenderStats& stats);

  private:
    void AddImage(const Image& image);
    void AddText(const Text& text);
    void AddQuad(const std::array<Vector2, 4>& corners, Vector2 uvMin, Vector2 uvMax,
                 const std::array<Color, 4>& colors);

    FontAtlas atlas_;
    GlProgram program_;
    GLuint texture_ = 0, vao_ = 0, vbo_ = 0;
    std::vector<Canvas*> canvases_;
    std::vector<Graphic*> graphics_;
    std::vector<Vector2> fill_;
    std::vector<UiVertex> vertices_;
};

}  // namespace engine
