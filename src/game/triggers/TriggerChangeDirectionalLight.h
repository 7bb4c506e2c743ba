#pragma once
// Blends a light's colour from colorStart to colorEnd over triggerTime, and back on reset.
#include "engine/base/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"
#include "game/common/Triggerable.h"

namespace game {

class TriggerChangeDirectionalLight : public Triggerable {
    ENGINE_COMPONENT(TriggerChangeDirectionalLight)
  public:
    engine::Ref<engine::Light> myLight;
    engine::Color colorStart{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color colorEnd{0.0f, 0.0f, 0.0f, 1.0f};
    float triggerTime = 0.01f;  // seconds
    bool trigger = false;
    bool changing = false;

    void Trigger() override;
    void ResetTrigger() override;

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;
    // The engine stops the sequence with the object; the flag must not outlive it.
    void OnDisable() override;

  private:
    engine::Routine ChangeCR();
    float timer_ = 0.0f;
};

}  // namespace game
