#pragma once
// A light that pulses: its intensity follows the pulse curve over a triangle wave of pulseTime
// up and pulseTime down.
#include "engine/animation/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"

namespace game {

class AlarmLight : public engine::Behaviour {
    ENGINE_COMPONENT(AlarmLight)
  public:
    engine::Ref<engine::Light> alarmLight;
    float pulseTime = 3.0f;
    float maxIntensity = 5.0f;
    float pulseTotal = 0.0f;  // the pulse clock
    bool startOn = false;     // start at the top of a pulse
    engine::AnimationCurve pulseCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
