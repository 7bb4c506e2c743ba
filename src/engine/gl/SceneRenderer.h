#pragma once
// Draws a gathered SceneFrame through every enabled camera, in increasing depth.
//
// Each camera clears as its clearFlags say, then draws, for the layers of its culling mask except
// 6 (inside) and 12 (hidden): outlines, opaque meshes, lines, trails, particles, blended meshes.
// Meshes are drawn instanced, one draw call a mesh a pass, so the number of draw calls follows
// the number of different meshes, not the number of objects.
//
// The X-ray view. A screen mesh (see SceneFrame.h) that the camera draws marks its pixels in the
// stencil buffer where it is not hidden behind the scene. Within those pixels the camera draws a
// second view: its background, then only layers 0 and 6 (never 7 or 12), whatever its culling
// mask says. Over it the screen's own colour is laid with alpha 1 - screen amount, so the view
// fades in as the screen turns on; at amount 1 it shows unveiled.
#include <cstdint>
#include <vector>

#include "engine/base/MathTypes.h"
#include "engine/gl/EffectGeometry.h"
#include "engine/gl/GlProgram.h"
#include "engine/gl/GpuMeshCache.h"

namespace engine {

class Camera;
struct SceneFrame;
struct MeshItem;

struct RenderStats {
    int drawCalls = 0;
    int meshInstances = 0;
    int cameras = 0;
};

class SceneRenderer {
  public:
    static constexpr uint32_t kNormalHidden = (1u << 6) | (1u << 12);
    static constexpr uint32_t kXrayLayers = (1u << 0) | (1u << 6);

    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool valid() const { return meshProgram_.valid() && effectProgram_.valid(); }
    // Draws into the bound framebuffer of `width` x `height` pixels (it needs a stencil buffer).
    void Render(const SceneFrame& frame, int width, int height, RenderStats& stats);

    struct Instance {
        float model[16];
        float normal[12];  // three columns, each padded to four floats
        float color[4];
        float params[4];  // lit, outline width in pixels
    };

  private:
    enum class Pass { Opaque, Transparent, Outline };

    void DrawCamera(const Camera& camera, const SceneFrame& frame, RenderStats& stats);
    void SetCameraUniforms(const Camera& camera, const SceneFrame& frame);
    void DrawMeshes(const SceneFrame& frame, uint32_t mask, Pass pass, RenderStats& stats);
    // Inside the camera's frustum and, while a screen is being drawn through, near its rectangle.
    bool Visible(const MeshItem& item) const;
    // The screens' rectangle in normalised device coordinates; false when one reaches behind the camera.
    bool ScreensRect(Vector4& ndc) const;
    void DrawOne(const MeshItem& item, const Color& color, RenderStats& stats);
    void DrawInstances(RenderStats& stats);
    void DrawEffects(const SceneFrame& frame, uint32_t mask, const Camera& camera, RenderStats& stats);
    void DrawBackground(const Camera& camera, RenderStats& stats);
    void DrawScreens(const SceneFrame& frame, uint32_t mask, const Camera& camera, RenderStats& stats);
    void FillScreen(const Color& top, const Color& bottom, RenderStats& stats);
    void DrawEffectVertices(const std::vector<EffectVertex>& vertices, const Matrix4x4& viewProj,
                            RenderStats& stats);

    GlProgram meshProgram_, effectProgram_;
    GpuMeshCache meshes_;
    GLuint instanceVbo_ = 0, effectVao_ = 0, effectVbo_ = 0;
    Matrix4x4 viewProj_{1.0f};
    Vector3 eye_{0.0f};
    Vector2 projScale_{1.0f};  // the projection's x and y factors
    Vector4 planes_[6];
    bool clipToScreens_ = false;
    Vector4 screensNdc_{-1, -1, 1, 1};  // min x, min y, max x, max y
    Vector2 viewport_{1.0f};

    // Reused every frame.
    std::vector<const Camera*> cameras_;
    std::vector<uint32_t> order_;
    std::vector<const MeshItem*> runItems_;
    std::vector<Instance> instances_;
    std::vector<const MeshItem*> screens_;
    EffectGeometry effects_;
    std::vector<EffectVertex> fill_;
};

}  // namespace engine
