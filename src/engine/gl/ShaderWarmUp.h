#pragma once
// Software GL (SwiftShader behind a browser's WebGL, llvmpipe on the desktop) turns a program into
// machine code only when it first draws, and again for each new mix of blending, depth, stencil
// and colour writes it draws with: 40 to 100 ms a mix there, a few hundred in all, which the
// first frame of a level would otherwise pay. The warm-up draws a small triangle with each
// program of the scene renderer in each state its passes use, through the renderer's own draw
// calls, into a 4 x 4 target of the frame's formats (and the shadow map), one state a step, those
// a level needs first first. Nothing it draws is seen. A GPU driver that compiles at link time
// goes through every step in a few milliseconds. Uploading meshes and images is the other cost a
// first frame pays; Upload does it for frames that do not draw the scene.
#include <cstddef>

#include "engine/gl/GlApi.h"
#include "engine/render/Mesh.h"

namespace engine {

class SceneRenderer;
struct SceneFrame;

class ShaderWarmUp {
  public:
    // `samples`: the frame's buffers' (RenderTarget::samples); they are part of the mix.
    ShaderWarmUp(SceneRenderer& scene, int samples);
    ~ShaderWarmUp();
    ShaderWarmUp(const ShaderWarmUp&) = delete;
    ShaderWarmUp& operator=(const ShaderWarmUp&) = delete;

    // Draws the next state, of those a level's first frame needs, then, when `screens`, of those
    // of the view through a screen; leaves GL as a frame leaves it (nothing bound, no test on).
    // False once every state is drawn.
    bool Step(bool screens);
    bool done() const;

    // Uploads what `frame` would draw (its meshes with their coarse cuts, its images) without
    // drawing it, for a frame the interface hides, so the first frame that shows it does not pay.
    static void Upload(SceneRenderer& scene, const SceneFrame& frame);

    struct Stage;  // one pass's state (ShaderWarmUp.cpp)

  private:
    void Draw(const Stage& stage);
    void DrawMeshes(const Stage& stage);
    void DrawFill(const Stage& stage);

    SceneRenderer& scene_;
    Mesh triangles_;
    GLuint fbo_ = 0, color_ = 0, depthStencil_ = 0, texture_ = 0;
    size_t next_ = 0;
};

}  // namespace engine
