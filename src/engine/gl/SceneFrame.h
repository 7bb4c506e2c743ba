#pragma once
// What one frame draws in 3D, gathered from the loaded scenes: mesh instances with their
// material colours, lines, trails, particle systems and lights. The lists keep their capacity,
// so gathering allocates nothing once the scene has settled.
//
// Material conventions read here:
// - "_Color" is the albedo (white when absent); an alpha below 1 draws the mesh blended.
// - A shader name containing "Unlit", "Particles", "Sprites" or "UI" draws without lighting.
// - A scanner screen (or any see-through window) is a renderer with a material that has the
//   float kScreenAmount; its value is how far the screen is on (0 off .. 1 on). Through the
//   screen's pixels the camera shows the X-ray view (see SceneRenderer.h). Content marks a screen
//   by giving its material that float; writing it every frame is enough, nothing else is needed.
#include <string_view>
#include <vector>

#include "engine/base/MathTypes.h"

namespace engine {

struct Mesh;
class LineRenderer;
class TrailRenderer;
class ParticleSystem;
class Light;
class Renderer;

inline constexpr std::string_view kScreenAmount = "Vector1_51e77377b684463597764c291d5c68a3";

struct MeshItem {
    const Mesh* mesh = nullptr;
    int layer = 0;
    Matrix4x4 model{1.0f};
    Vector3 boundsCenter{0.0f};  // world sphere around the drawn mesh, for culling
    float boundsRadius = 0.0f;
    Color color{1.0f};
    bool lit = true;
    bool transparent = false;
    bool screen = false;        // a screen that is at least partly on
    float screenAmount = 0.0f;  // clamped to [0, 1]
    float outlineWidth = 0.0f;  // pixels; 0 without an outline
    Color outlineColor{1.0f};
};

struct EffectItem {
    const Renderer* renderer = nullptr;  // a LineRenderer, TrailRenderer or ParticleSystem
    int layer = 0;
    Color tint{1.0f};  // the material colour
};

struct SceneFrame {
    std::vector<MeshItem> meshes;
    std::vector<EffectItem> effects;
    std::vector<const Light*> lights;

    // Fills the lists from every active object of the loaded (not inert) scenes.
    void Gather(double time);
};

// Albedo, lighting and screen amount of a renderer's materials, as above.
struct MaterialLook {
    Color color{1.0f};
    bool lit = true;
    bool screen = false;
    float screenAmount = 0.0f;
};
MaterialLook LookOf(const Renderer& renderer);

}  // namespace engine
