#pragma once
// A mesh drawn with the renderer's materials, one material per submesh slot.
#include "engine/base/Bounds.h"
#include "engine/render/MeshHandle.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer final : public Renderer {
    ENGINE_COMPONENT(MeshRenderer)
  public:
    const std::string& meshName() const { return mesh_.name(); }
    void SetMesh(std::string_view name) { mesh_.Set(name); }
    void SetMesh(PrimitiveType type) { mesh_.Set(EnumName(type)); }
    const Mesh* mesh() const { return mesh_.Get(); }
    DrawKind drawKind() const override { return DrawKind::Mesh; }
    const Mesh* drawnMesh() const override { return mesh(); }

    // The mesh's box turned into the world by the transform (an empty box at the object
    // without a mesh).
    Bounds bounds() const;

    void VisitFields(FieldVisitor& v) override;

  private:
    MeshHandle mesh_;
};

}  // namespace engine
