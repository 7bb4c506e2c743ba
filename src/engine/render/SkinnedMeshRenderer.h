#pragma once
// A mesh deformed by bones and blend shapes. Here it holds the data the renderer needs: the
// mesh name, the root bone and one weight per blend shape (0..100 by convention, not clamped).
// The number of blend shapes is the length of the content's weight list.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/MeshHandle.h"
#include "engine/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer final : public Renderer {
    ENGINE_COMPONENT(SkinnedMeshRenderer)
  public:
    const std::string& meshName() const { return mesh_.name(); }
    void SetMesh(std::string_view name) { mesh_.Set(name); }
    const Mesh* sharedMesh() const { return mesh_.Get(); }
    DrawKind drawKind() const override { return DrawKind::Mesh; }
    const Mesh* drawnMesh() const override { return sharedMesh(); }

    int blendShapeCount() const { return static_cast<int>(weights_.size()); }
    void SetBlendShapeCount(int count);
    // An index outside the shapes logs an error; the getter then reads 0.
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;

    Ref<Transform> rootBone;

    void VisitFields(FieldVisitor& v) override;

  private:
    bool InRange(int index) const;

    MeshHandle mesh_;
    std::vector<float> weights_;
};

}  // namespace engine
