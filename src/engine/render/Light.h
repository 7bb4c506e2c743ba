#pragma once
// A light source. Directional lights shine along the transform's forward; spot lights from the
// transform's position along its forward, within spotAngle; point lights all round, up to range.
#include <vector>

#include "engine/base/EnumInfo.h"
#include "engine/base/MathTypes.h"
#include "engine/core/Behaviour.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };

template <>
struct EnumInfo<LightType> {
    static constexpr std::pair<std::string_view, int> entries[] = {
        {"Spot", 0}, {"Directional", 1}, {"Point", 2}};
};

class Light final : public Behaviour {
    ENGINE_COMPONENT(Light)
  public:
    ~Light() override;
    // Every enabled light on an active object, in the order they were enabled.
    static const std::vector<Light*>& allEnabled();

    LightType type = LightType::Point;
    Color color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;  // full cone angle, degrees

    void VisitFields(FieldVisitor& v) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
