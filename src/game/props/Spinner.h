#pragma once
// Turns its object about its own axes. One that follows the scanner spins only while the
// scanner's screen is on, and jitters (sometimes backwards) while the section is jammed.
#include "engine/base/MathTypes.h"
#include "engine/base/Subscription.h"
#include "engine/core/Behaviour.h"

namespace game {

class Spinner : public engine::Behaviour {
    ENGINE_COMPONENT(Spinner)
  public:
    bool scanner = false;
    engine::Vector3 rotationVector{0.0f};         // degrees per second
    engine::Vector3 currentRotationVector{0.0f};  // the spin in force

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    engine::Subscription control_;
};

}  // namespace game
