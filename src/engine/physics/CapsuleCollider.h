#pragma once
// A capsule collider: `height` from tip to tip (caps included) along `direction` of the object's
// own axes, `radius` around it. The height scales with that axis, the radius with the larger of
// the other two.
#include <string_view>
#include <utility>

#include "engine/base/EnumInfo.h"
#include "engine/physics/Collider.h"

namespace engine {

enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

template <>
struct EnumInfo<CapsuleDirection> {
    static constexpr std::pair<std::string_view, int> entries[] = {{"X", 0}, {"Y", 1}, {"Z", 2}};
};

class CapsuleCollider final : public Collider {
    ENGINE_COMPONENT(CapsuleCollider)
  public:
    float radius = 0.5f;
    float height = 2.0f;
    CapsuleDirection direction = CapsuleDirection::Y;

    void VisitFields(FieldVisitor& v) override;

  protected:
    detail::ShapeSpec Shape(const glm::vec3& lossyScale) const override;
};

}  // namespace engine
