#include "engine/render/LineRenderer.h"

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(LineRenderer);

void LineRenderer::SetPositionCount(int count) {
    positions_.resize(count > 0 ? count : 0, Vector3(0.0f));
}

bool LineRenderer::InRange(int index) const {
    if (index >= 0 && index < positionCount()) return true;
    Log::Error("Line point {0} is out of range on '{1}' ({2} points)", index, name(), positionCount());
    return false;
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (InRange(index)) positions_[index] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return InRange(index) ? positions_[index] : Vector3(0.0f);
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    positions_.assign(positions.begin(), positions.end());
}

Vector3 LineRenderer::GetWorldPosition(int index) const {
    const Vector3 p = GetPosition(index);
    return useWorldSpace ? p : transform().TransformPoint(p);
}

void LineRenderer::VisitFields(FieldVisitor& v) {
    StripRenderer::VisitFields(v);
    v.Field("positions", positions_);
    v.Field("useWorldSpace", useWorldSpace);
    v.Field("loop", loop);
}

}  // namespace engine
