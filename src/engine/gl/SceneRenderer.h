#pragma once
// Draws a gathered SceneFrame through every enabled camera, in increasing depth; the cameras
// drawn over the interface (RenderOverlays) come after it.
//
// First the shadow map: the first directional light casts a shadow map of two cascades, each
// fitted around the main camera's view (the near one up to kNearShadowDistance metres, crisp
// near the player; the far one up to kShadowDistance) and snapped to its texels so it does not
// shimmer as the view moves; a point within the near reach takes the near cascade. It is
// sampled at four offsets, each filtered 2 x 2 by the hardware, for soft edges. Casters draw
// depth only, and only those whose shadow can fall into the view that cascade serves (so one
// whose shadow stays within the near reach skips the far cascade); those without holes go as one
// call a cascade (CasterBatch.h). Then each camera clears
// as its clearFlags say and draws, for its layers in the normal view (XraySettings): outlines, opaque and
// cut-out meshes, lines, trails, particles, blended meshes. Meshes are drawn instanced, one draw call a mesh,
// submesh, texture and blend state a pass, so the number of draw calls follows the number of different looks,
// not the number of objects. Opaque looks draw nearest first, so the depth test spares the shading of what
// they hide. A mesh with a coarser cut (Mesh::lowDetail) draws it where a metre spans fewer than
// kLowDetailPixelsPerMetre pixels, and always into the shadow map.
//
// The X-ray view. A screen mesh (see SceneFrame.h) that the camera draws marks its pixels in the
// stencil buffer where it is not hidden behind the scene. Within those pixels the camera draws a
// second view: its background, then only the screen view's layers (XraySettings), whatever its
// culling mask says, each with its own materials and without shadows. Over it the screen's own
// colour is laid with alpha 1 - screen amount, so the view fades in as the screen turns on; at
// amount 1 it shows unveiled.
#include <cstdint>
#include <vector>

#include "engine/base/MathTypes.h"
#include "engine/gl/CasterBatch.h"
#include "engine/gl/EffectGeometry.h"
#include "engine/gl/FontAtlas.h"
#include "engine/gl/GlProgram.h"
#include "engine/gl/GpuMeshCache.h"
#include "engine/gl/TextureCache.h"

namespace engine {

class Camera;
class Light;
struct SceneFrame;
struct MeshItem;
struct MaterialLook;

struct RenderStats {
    int drawCalls = 0;
    int meshInstances = 0;
    long triangles = 0;  // of meshes, every pass (the shadow map's too)
    int cameras = 0;
    size_t textureBytes = 0;
};

class SceneRenderer {
  public:
    static constexpr int kShadowMapSize = 1024;  // a cascade's side
    static constexpr float kShadowDistance = 40.0f;
    static constexpr float kNearShadowDistance = 10.0f;
    // How far below its bottom a caster's shadow is taken to fall, at most, when deciding which
    // cascades it is drawn into: people and props stand on the ground.
    static constexpr float kCasterDrop = 3.0f;
    // Below this many pixels a metre a model draws its coarser cut (Mesh::lowDetail).
    static constexpr float kLowDetailPixelsPerMetre = 80.0f;

    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool valid() const {
        return meshProgram_.valid() && cutoutProgram_.valid() && depthProgram_.valid() &&
               cutoutDepthProgram_.valid() && effectProgram_.valid();
    }
    // Draws into the bound framebuffer of `width` x `height` pixels (it needs a stencil buffer),
    // which is `scale` of the picture's size: outlines keep their width in the picture's pixels.
    // Every camera but those drawn over the interface.
    void Render(const SceneFrame& frame, int width, int height, RenderStats& stats, float scale = 1.0f);
    // The cameras drawn over the interface, as Render found them: those of greater depth than the
    // main camera (Camera::main) that clear only depth or nothing, such as a reward stand's. They
    // draw after the interface into the bound full-size picture (with a depth and stencil
    // buffer), over a depth buffer of their own.
    bool hasOverlays() const { return !overlays_.empty(); }
    void RenderOverlays(const SceneFrame& frame, int width, int height, RenderStats& stats);

    TextureCache& textures() { return textures_; }
    // Whether the sun casts its shadow map (on by default; off saves a pass on slow devices).
    void SetShadows(bool on) { shadows_ = on; }
    // The font texts in the world are drawn with (white, coverage in alpha); none: no world text.
    void SetFont(const FontAtlas* atlas, GLuint texture) {
        font_ = atlas;
        fontTexture_ = texture;
    }

    struct Instance {
        float model[16];
        float normal[12];  // three columns, each padded to four floats
        float color[4];
        float emission[4];   // rgb, cut-off
        float textureST[4];  // scale, offset
        float params[4];     // lit, outline width in pixels, cut out, height sweep line
    };

  private:
    friend class ShaderWarmUp;  // draws each pass's state once, through DrawInstances
    enum class Pass { Shadow, Opaque, Transparent, Outline };

    // The state every camera's drawing starts from, into a `width` x `height` buffer.
    void BeginCameras(int width, int height, float scale);
    void EndCameras(RenderStats& stats);
    void DrawShadowMap(const SceneFrame& frame, RenderStats& stats);
    void FitCascade(const Camera& view, const Vector3& lightDir, float reach, int cascade);
    void DrawCamera(const Camera& camera, const SceneFrame& frame, RenderStats& stats);
    void SetCameraUniforms(const Camera& camera, const SceneFrame& frame, bool shadows);
    void DrawMeshes(const SceneFrame& frame, uint32_t mask, Pass pass, RenderStats& stats);
    // Inside the frustum and, while a screen is being drawn through, near its rectangle; for a
    // shadow caster, also throwing its shadow into the part of the view the cascade covers.
    bool Visible(const MeshItem& item) const;
    // The screens' rectangle in normalised device coordinates; false when one reaches behind the camera.
    bool ScreensRect(Vector4& ndc) const;
    // Whether the caster's shadow falls within the near cascade's reach of the eye, for a caster
    // standing on what its shadow falls on (its bottom at most kCasterDrop above it).
    bool ShadowStaysNear(const MeshItem& item) const;
    void DrawOne(const MeshItem& item, const Color& color, RenderStats& stats);
    void DrawInstances(Pass pass, RenderStats& stats);
    void DrawEffects(const SceneFrame& frame, uint32_t mask, const Camera& camera, RenderStats& stats);
    void DrawBackground(const Camera& camera, RenderStats& stats);
    void DrawScreens(const SceneFrame& frame, uint32_t mask, const Camera& camera, RenderStats& stats);
    void UseEffectProgram(const Matrix4x4& viewProj);
    void SetFrustum(const Matrix4x4& viewProj);

    // Cut-out materials have programs of their own: only they discard, so every other draw keeps
    // the early depth test.
    GlProgram meshProgram_, cutoutProgram_, depthProgram_, cutoutDepthProgram_, effectProgram_;
    GpuMeshCache meshes_;
    TextureCache textures_;
    GLuint instanceVbo_ = 0, effectVao_ = 0, effectVbo_ = 0;
    GLuint shadowFbo_ = 0, shadowMap_ = 0;
    Matrix4x4 viewProj_{1.0f};
    Vector3 eye_{0.0f};
    Vector2 projScale_{1.0f};  // the projection's x and y factors
    bool perspective_ = true;
    Vector4 planes_[6];
    bool clipToScreens_ = false;
    Vector4 screensNdc_{-1, -1, 1, 1};  // min x, min y, max x, max y
    Vector2 viewport_{1.0f};
    float pixelScale_ = 1.0f;
    // The shadow map of this frame: which entry of frame.lights casts it (-1 none), and for each
    // cascade the casters' view, the world-to-map matrix and a texel's size in metres.
    bool shadows_ = true;
    int shadowLight_ = -1;
    Matrix4x4 casterViewProj_[2]{Matrix4x4(1.0f), Matrix4x4(1.0f)};
    // While casters are drawn: the planes of the view up to the cascade's reach, and the way the
    // light shines.
    Vector4 receiverPlanes_[6];
    bool cullByReceivers_ = false;
    Vector3 lightDir_{0.0f};
    // While the far cascade's casters are drawn: those whose shadow falls only where the near
    // cascade serves are left out (ShadowStaysNear).
    bool skipNearCasters_ = false;
    Vector3 shadowEye_{0.0f};
    Matrix4x4 shadowMatrix_[2]{Matrix4x4(1.0f), Matrix4x4(1.0f)};
    float shadowTexelWorld_[2]{0.0f, 0.0f};

    struct EffectRun {
        size_t first = 0, count = 0;
        GLuint texture = 0;  // 0: untextured
        bool additive = false;
    };
    void AddEffectRun(size_t before, GLuint texture, bool additive);
    void AddWorldTexts(const SceneFrame& frame, uint32_t mask);
    // A world text's local units per screen pixel in the current view (0 when behind the eye), so
    // its outline and shadow, given in pixels, look as they do on the interface.
    float WorldTextPixel(const Matrix4x4& world) const;

    const FontAtlas* font_ = nullptr;
    GLuint fontTexture_ = 0;

    // One mesh item as a pass draws it: the cut of its mesh (the coarse one far away and in the
    // shadow map), the submesh of that cut, and its squared distance from the eye.
    struct Drawn {
        const MeshItem* item = nullptr;
        const Mesh* mesh = nullptr;
        uint32_t firstIndex = 0, indexCount = 0;
        float distance2 = 0.0f;
    };
    // Items of one look drawn in one call: [first, end) of order_, nearest first.
    struct Run {
        uint32_t first = 0, end = 0;
    };
    // False when the item draws nothing in this pass.
    bool PickCut(const MeshItem& item, Pass pass, Drawn& out) const;

    // Reused every frame.
    std::vector<const Camera*> cameras_, overlays_;
    std::vector<Drawn> order_, runItems_;
    std::vector<Run> runs_;
    std::vector<Instance> instances_;
    std::vector<const MeshItem*> screens_;
    std::vector<EffectRun> effectRuns_;
    EffectGeometry effects_;
    CasterBatch casters_;
    std::vector<EffectVertex> fill_;
};

}  // namespace engine
