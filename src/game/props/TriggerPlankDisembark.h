#pragma once
// A gangplank that slides out to its end position and then tips with the ship's bobbing for as
// long as it stays triggered.
#include "engine/base/MathTypes.h"
#include "engine/core/Ref.h"
#include "game/common/Triggerable.h"

namespace game {

class MovingCar;

class TriggerPlankDisembark : public Triggerable {
    ENGINE_COMPONENT(TriggerPlankDisembark)
  public:
    engine::Ref<MovingCar> pirateShipMover;     // its bob amount tips the plank
    float extendSpeed = 10.0f;                  // units per second; 0 or less slides out at once
    float dropRotationSpeed = 360.0f;           // degrees per second
    engine::Vector3 deployPlankStartPos{0.0f};  // not used
    engine::Vector3 deployPlankEndPos{0.0f};    // local
    engine::Vector3 bobTopEuler{0.0f};
    engine::Vector3 bobBotEuler{0.0f};
    engine::Quaternion bobTopRot{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Quaternion bobBotRot{1.0f, 0.0f, 0.0f, 0.0f};
    bool triggered = false;

    // A trigger while the plank still runs (even after a reset) keeps that run going.
    void Trigger() override;
    void ResetTrigger() override { triggered = false; }

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;

  private:
    engine::Routine DeployCR();
    engine::Quaternion BobRotation() const;

    bool running_ = false;
};

}  // namespace game
