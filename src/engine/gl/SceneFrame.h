#pragma once
// What one frame draws in 3D, gathered from the enabled renderers and lights: mesh instances (one
// a submesh) with their material look, lines, trails, particle systems and lights. The lists
// keep their capacity, so gathering allocates nothing once the scene has settled.
//
// The mesh items are kept from frame to frame, in the order of Renderer::allEnabled(): a
// renderer's items are written again only when it, its place in the list, its transform, its pose,
// its mesh, its material slots or a material it draws with changed, and then only what changed.
// What each renderer hangs from (its animator and rig joint) is kept until its parents change, and
// each animator's pose is worked out once a frame and only when time, its parameters or its place
// moved.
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
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/MathTypes.h"
#include "engine/core/ObjectId.h"
#include "engine/gl/ProceduralPoses.h"
#include "engine/render/MaterialRef.h"

namespace engine {

struct Mesh;
class Light;
class Animator;
class GameObject;
class Material;
class Renderer;
class Transform;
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
// The look of no material.
inline const MaterialLook kPlainLook{};

// One submesh to draw. Kept small: a crowd gathers tens of thousands of them a frame.
struct MeshItem {
    Matrix4x4 model{1.0f};
    Vector3 boundsCenter{0.0f};  // world sphere around the drawn mesh, for culling
    float boundsRadius = 0.0f;
    const Mesh* mesh = nullptr;
    // The look of its material, kept by the SceneFrame once a material (never null).
    const MaterialLook* look = &kPlainLook;
    uint32_t firstIndex = 0, indexCount = 0;  // the submesh drawn
    float screenAmount = 0.0f;                // clamped to [0, 1]
    float outlineWidth = 0.0f;                // pixels; 0 without an outline
    Color outlineColor{1.0f};
    int layer = 0;
    bool castShadows = true;
    bool screen = false;  // a screen that is at least partly on

    bool transparent() const { return look->blend == BlendMode::Alpha || look->blend == BlendMode::Additive; }
};

struct EffectItem {
    const Renderer* renderer = nullptr;  // a LineRenderer, TrailRenderer or ParticleSystem
    int layer = 0;
    MaterialLook look;  // its first material
};

struct SceneFrame {
    SceneFrame() = default;
    // Its items point into its own tables of looks.
    SceneFrame(const SceneFrame&) = delete;
    SceneFrame& operator=(const SceneFrame&) = delete;

    // The items are kept from one gather to the next: read them between gathers, never change them.
    std::vector<MeshItem> meshes;
    std::vector<EffectItem> effects;
    std::vector<const Light*> lights;
    std::vector<const Text*> texts;  // texts in the world (not on a canvas)

    // Brings the lists up to date with the enabled renderers and lights of the live scenes.
    void Gather(double time);

  private:
    // The look of a material and its screen amount, read again only when the material has changed.
    // Entries stay put in memory, so items point at their look.
    struct Cached {
        uint64_t version = 0;
        MaterialLook look;
        bool hasScreen = false;  // it has the screen property
        float screenAmount = 0.0f;
        std::weak_ptr<const Material> alive;  // dropped once its material is gone
        uint64_t changedFrame = 0;            // the gather that last read it again
    };
    const Cached& CachedEntry(const MaterialRef& material);
    // Reads again the entries whose material changed, drops those whose material is gone.
    void RefreshLooks();
    std::unordered_map<const Material*, Cached> looks_;
    std::string screenProperty_;              // the one the cached entries were read with
    const Material* lastMaterial_ = nullptr;  // neighbouring pieces mostly share a material
    const Cached* lastLook_ = nullptr;
    uint64_t materialVersion_ = 0;  // Material::latestVersion() when the looks were last checked

    // One animator's pose as last worked out, and what it was worked out from.
    struct Body {
        const Animator* animator = nullptr;
        const GameObject* object = nullptr;  // the animator's
        const Transform* transform = nullptr;
        uint64_t checkedFrame = 0;
        double time = 0.0;
        uint64_t revision = 0, place = 0;
        float speed = 0.0f;
        bool enabled = false;
        uint64_t stamp = 0;  // new whenever the pose or the animator's place changed
        PoseFrame pose;
        Matrix4x4 at{1.0f}, atInverse{1.0f};
        std::vector<int32_t> hangs;  // its hangs, posed with it
    };
    // An object of a body that pieces hang from: a rig joint, or the body itself (joint -1).
    struct Hang {
        // What the pieces read first.
        Matrix4x4 drawn{1.0f};
        uint64_t bodyStamp = 0, stamp = 0;
        uint32_t body = 0;
        bool rest = true;    // pose is the identity: pieces draw at their world matrix
        int32_t above = -1;  // the hang of the joint above, -1 for none
        int joint = -1;
        ObjectId object;
        uint64_t hierarchy = 0;  // the object's hierarchyStamp when linked
        Matrix4x4 pose{1.0f};
    };
    // One enabled renderer, by its place in Renderer::allEnabled(), and what its items in `meshes`
    // were written from: while all of it holds, the items stand. What every frame checks is kept
    // small, so that a walk over a crowd reads little.
    struct Piece {
        static constexpr size_t kSlots = 2;  // material slots watched here; more are read again
        const Renderer* renderer = nullptr;
        const GameObject* object = nullptr;  // the renderer's, for looking ahead
        ObjectId id;
        const Mesh* mesh = nullptr;
        uint64_t slotsRevision = 0;
        uint64_t worldStamp = 0, hangStamp = 0;
        std::array<const Cached*, kSlots> slots{};
        int32_t hang = -1;   // -1: no animator above
        uint32_t first = 0;  // its items in `meshes`
        uint32_t count = 0;
        int layer = 0;
        uint8_t slotCount = 0;  // kSlots + 1: too many to watch
        bool castShadows = true;
        bool effect = false;    // a line, trail or particle system
        bool outlined = false;  // its items have an outline
        bool written = false;   // its items hold what it last wrote
    };
    // The rest of a piece, read when it moved.
    struct PiecePlace {
        const Transform* transform = nullptr;  // the object's, for looking ahead
        uint64_t hierarchy = 0;
        Matrix4x4 world{1.0f};     // the transform's, as of the piece's worldStamp
        Vector3 meshCenter{0.0f};  // the mesh's bounds: centre, and the reach of its corners
        float meshReach = 0.0f;
    };
    struct HangKey {
        uint32_t body;
        ObjectId object;
        bool operator==(const HangKey&) const = default;
    };
    struct HangKeyHash {
        // Mixed in 64 bits and folded, so 32-bit builds (the web) hash the same fields.
        size_t operator()(const HangKey& k) const {
            const uint64_t h =
                (uint64_t{k.object.index} << 20) ^ k.object.generation ^ (uint64_t{k.body} << 44);
            return static_cast<size_t>(h ^ (h >> 32));
        }
    };
    void Relink(Piece& piece, PiecePlace& place, const Renderer& renderer);
    int32_t HangOf(uint32_t body, const Transform& object);
    // Works out the pose of every body (or of one) when what it depends on changed.
    void RefreshBodies(double time);
    bool RefreshBody(Body& body, double time);  // true when its pose changed
    const Hang& Posed(int32_t hang, double time);
    bool SlotsChanged(const Piece& piece) const;
    // Writes every field of the piece's items from its renderer.
    void WriteItems(Piece& piece, PiecePlace& place, const Renderer& renderer, uint32_t first);
    void Forget();
    std::vector<Piece> pieces_;
    std::vector<PiecePlace> places_;  // one a piece
    std::vector<Body> bodies_;
    std::vector<Hang> hangs_;
    std::unordered_map<const Animator*, uint32_t> bodyOf_;
    std::unordered_map<HangKey, int32_t, HangKeyHash> hangOf_;
    uint64_t population_ = 0, rig_ = 0, frame_ = 0, stamps_ = 0;
    uint64_t transformChanges_ = ~uint64_t{0};  // Transform::changeCount() at the last gather
    size_t walked_ = 0;                         // pieces walked by the last gather
    double lastTime_ = 0.0;
};

}  // namespace engine
