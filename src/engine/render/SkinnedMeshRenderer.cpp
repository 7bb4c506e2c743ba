#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SkinnedMeshRenderer);

void SkinnedMeshRenderer::SetBlendShapeCount(int count) {
    weights_.resize(count > 0 ? count : 0, 0.0f);
}

bool SkinnedMeshRenderer::InRange(int index) const {
    if (index >= 0 && index < blendShapeCount()) return true;
    Log::Error("Blend shape {0} is out of range on '{1}' ({2} shapes)", index, name(), blendShapeCount());
    return false;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (InRange(index)) weights_[index] = weight;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    return InRange(index) ? weights_[index] : 0.0f;
}

void SkinnedMeshRenderer::VisitFields(FieldVisitor& v) {
    Renderer::VisitFields(v);
    mesh_.Visit(v, "mesh");
    v.Field("rootBone", rootBone);
    v.Field("blendShapeWeights", weights_);
}

}  // namespace engine
