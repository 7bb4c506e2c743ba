#pragma once
// Light rays that keep turning about their own axes.
#include "engine/base/MathTypes.h"
#include "engine/core/Behaviour.h"

namespace game {

class GodRay : public engine::Behaviour {
    ENGINE_COMPONENT(GodRay)
  public:
    engine::Vector3 rotation{0.0f, 0.0f, 45.0f};  // degrees per second

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Update() override;
};

}  // namespace game
