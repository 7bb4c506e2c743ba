#pragma once
// An outline drawn around the renderers of its object, while enabled.
#include "engine/base/MathTypes.h"
#include "engine/core/Behaviour.h"

namespace engine {

class Outline final : public Behaviour {
    ENGINE_COMPONENT(Outline)
  public:
    float outlineWidth = 2.0f;  // in pixels
    Color outlineColor{1.0f};

    void VisitFields(FieldVisitor& v) override;

    // How many are enabled on active objects: none means no renderer needs to look for one.
    static int enabledCount();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
