#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TrailRenderer);

void TrailRenderer::Clear() {
    first_ = 0;
    count_ = 0;
}

const TrailPoint& TrailRenderer::GetPoint(int index) const {
    static const TrailPoint none;
    if (index >= 0 && index < positionCount()) return At(index);
    Log::Error("Trail point {0} is out of range on '{1}' ({2} points)", index, name(), positionCount());
    return none;
}

int TrailRenderer::GetPositions(std::span<Vector3> out) const {
    const size_t n = std::min(out.size(), count_);
    for (size_t i = 0; i < n; ++i) out[i] = At(static_cast<int>(i)).position;
    return static_cast<int>(n);
}

void TrailRenderer::LateUpdate() {
    const double now = Time::timeAsDouble();
    while (count_ > 0 && now - At(0).time > time) {
        first_ = (first_ + 1) % points_.size();
        --count_;
    }
    if (!emitting) return;
    const Vector3 here = transform().position();
    if (count_ > 0 && glm::distance(At(static_cast<int>(count_) - 1).position, here) < minVertexDistance)
        return;
    if (points_.empty()) {
        if (maxPoints < 1) return;
        points_.resize(static_cast<size_t>(maxPoints));
    }
    if (count_ == points_.size()) {  // full: the oldest point makes way
        first_ = (first_ + 1) % points_.size();
        --count_;
    }
    points_[(first_ + count_) % points_.size()] = {here, now};
    ++count_;
}

void TrailRenderer::VisitFields(FieldVisitor& v) {
    StripRenderer::VisitFields(v);
    v.Field("time", time);
    v.Field("minVertexDistance", minVertexDistance);
    v.Field("emitting", emitting);
    v.Field("maxPoints", maxPoints);
}

}  // namespace engine
