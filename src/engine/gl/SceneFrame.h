#pragma once
// What one frame draws in 3D, gathered from the enabled renderers and lights: mesh instances (one
// a submesh) with their material look, lines, trails, particle systems and lights. The lists
// keep their capacity, so gathering allocates nothing once the scene has settled.
//
// Material conventions read here (see content/README.md):
// - "_Color" is the base colour (white when absent), multiplied by the mesh's vertex colours;
//   "_MainTex" a texture named by its content path, placed by its texture scale and offset;
//   "_EmissionColor" light of its own, added after lighting; "_Cutoff" the alpha below which a
//   "Cutout" material shows nothing; a float "_Cull" of 0 draws both sides.
// - The shader name picks how it draws: "Unlit" (or "Particles", "Sprites", "UI") without
//   lighting, "Transparent" blended by alpha, "Additive" added to what is behind, "Cutout" cut out
//   by alpha; anything else ("Standard") lit and opaque. A "_Color" alpha below 1 blends too.
// - A screen is a renderer with a material that has XraySettings' screen property; see
//   SceneRenderer.h for the view through it. Writing that float every frame is enough.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/MathTypes.h"

namespace engine {

struct Mesh;
class Light;
class Material;
class Renderer;
class Text;

enum class BlendMode : uint8_t { Opaque, Cutout, Alpha, Additive };

// How one material draws.
struct MaterialLook {
    Color color{1.0f};
    Color emission{0.0f};
    Vector4 textureST{1.0f, 1.0f, 0.0f, 0.0f};  // scale xy, offset zw
    std::string_view texture;                   // a content path, empty for none
    float cutoff = 0.5f;
    BlendMode blend = BlendMode::Opaque;
    bool lit = true;
    bool twoSided = false;
    float sweepLine = 1e30f;  // HeightSweep::LineOf
    // The colour and emission as lit, in linear light (SrgbColor.h): worked out once a look, not
    // once a draw.
    Color linearColor{1.0f};
    Color linearEmission{0.0f};
};
MaterialLook LookOf(const Material* material);

struct MeshItem {
    const Mesh* mesh = nullptr;
    uint32_t firstIndex = 0, indexCount = 0;  // the submesh drawn
    int layer = 0;
    Matrix4x4 model{1.0f};
    Vector3 boundsCenter{0.0f};  // world sphere around the drawn mesh, for culling
    float boundsRadius = 0.0f;
    MaterialLook look;
    bool castShadows = true;
    bool screen = false;        // a screen that is at least partly on
    float screenAmount = 0.0f;  // clamped to [0, 1]
    float outlineWidth = 0.0f;  // pixels; 0 without an outline
    Color outlineColor{1.0f};

    bool transparent() const { return look.blend == BlendMode::Alpha || look.blend == BlendMode::Additive; }
};

struct EffectItem {
    const Renderer* renderer = nullptr;  // a LineRenderer, TrailRenderer or ParticleSystem
    int layer = 0;
    MaterialLook look;  // its first material
};

struct SceneFrame {
    std::vector<MeshItem> meshes;
    std::vector<EffectItem> effects;
    std::vector<const Light*> lights;
    std::vector<const Text*> texts;  // texts in the world (not on a canvas)

    // Fills the lists from the enabled renderers and lights of the live scenes.
    void Gather(double time);

  private:
    // The look of a material and its screen amount, read again only when the material has changed.
    struct Cached {
        uint64_t version = 0;
        MaterialLook look;
        bool hasScreen = false;  // it has the screen property
        float screenAmount = 0.0f;
    };
    const Cached& CachedEntry(const Material* material);
    const MaterialLook& CachedLook(const Material* material) { return CachedEntry(material).look; }
    std::unordered_map<const Material*, Cached> looks_;
    std::string screenProperty_;  // the one the cached entries were read with
};

}  // namespace engine
