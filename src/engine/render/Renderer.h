#pragma once
// Base of everything drawn with materials. The object's layer decides which cameras draw it.
//
// Materials, one a slot. sharedMaterials are the assets themselves: change one and every
// renderer using it changes. materials() gives this renderer its own copy of each slot the
// first time it is called (and again for any slot re-pointed at a material that is not its own
// copy), so per-renderer changes stay on this renderer.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/MaterialRef.h"

namespace engine {

class Camera;
struct Mesh;

// What a renderer draws, so the renderer back end sorts them without casts.
enum class DrawKind : uint8_t { None, Mesh, Line, Trail, Particles };

class Renderer : public Behaviour {
  public:
    static constexpr std::string_view kTypeName = "Renderer";
    ~Renderer() override;

    // Every enabled renderer on an active object of a live scene, kept as they are enabled and
    // disabled, so drawing never walks the scenes. The order changes as renderers leave.
    static const std::vector<Renderer*>& allEnabled();

    size_t materialCount() const { return materials_.size(); }

    const std::vector<MaterialRef>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<MaterialRef> materials) {
        materials_ = std::move(materials);
        SlotsChanged();
    }
    // Slot 0, or an empty reference when there are no slots.
    MaterialRef sharedMaterial() const;
    // Slot 0; makes the slot when the list is empty.
    void SetSharedMaterial(MaterialRef material);
    // Logs an error for a slot past the end.
    void SetSharedMaterial(size_t slot, MaterialRef material);

    // This renderer's own copies (made on first access; no allocation after that).
    const std::vector<MaterialRef>& materials();
    // Slot 0's own copy, or an empty reference when there are no slots.
    MaterialRef material();
    // Changes whenever a slot is pointed at another material (never the same for two renderers), so
    // a drawer can keep what it read from the slots.
    uint64_t slotsRevision() const { return slotsRevision_; }

    // Whether it throws a shadow (the ground need not: it only receives them).
    bool castShadows = true;

    virtual DrawKind drawKind() const { return DrawKind::None; }
    // The mesh a mesh kind draws (null without one).
    virtual const Mesh* drawnMesh() const { return nullptr; }

    // Enabled, on an active object, on a layer the camera draws.
    bool DrawnBy(const Camera& camera) const;

    void VisitFields(FieldVisitor& v) override;

  protected:
    // Subclasses that override these call them first.
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Unlist();
    void SlotsChanged() { slotsRevision_ = ++slotRevisions_; }

    std::vector<MaterialRef> materials_;
    uint64_t slotsRevision_ = ++slotRevisions_;
    static inline uint64_t slotRevisions_ = 0;
    size_t listed_ = SIZE_MAX;  // index in allEnabled()
};

}  // namespace engine
