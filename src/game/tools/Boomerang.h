#pragma once
// One boomerang of the launcher: grows onto the wheel when spawned, spins and grows in flight,
// and puffs and shrinks away when removed (or by itself after five seconds of flight).
#include "engine/base/MathTypes.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class Boomerang : public engine::Behaviour {
    ENGINE_COMPONENT(Boomerang)
  public:
    static constexpr float kMaxFlightTime = 5.0f;

    float boomerScaleTime = 0.5f;  // seconds of growing in, and of shrinking away
    engine::Ref<engine::GameObject> poofParticles;
    engine::Vector3 boomerStartOffset{0.1188f, -0.0109f, 0.0451f};  // on the wheel, once loaded
    engine::Vector3 boomerSpawnOffset{0.0f, 0.0f, 0.0451f};         // on the wheel, when spawned
    engine::Vector3 boomerangFlyingRotation{0.0f, 0.0f, 540.0f};    // degrees per second
    engine::Vector3 boomerFlyingScale{6.0f};
    float boomerScaleSpeed = 24.0f;
    bool remove = false;
    bool spinning = false;

    // Starts the removal once.
    void RemoveBoomerang();
    // Starts the flight spin unless it already spins.
    void FlyingBoomerRotation();

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;

  private:
    engine::Routine GrowInCR();
    engine::Routine FlightSpinCR();
    engine::Routine RemoveCR();
};

}  // namespace game
