#pragma once
// A lamp that switches between its on and off materials at random times. One that follows the
// scanner blinks only while the scanner's screen is on and goes dark when it is off.
#include "engine/base/MathTypes.h"
#include "engine/base/Subscription.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/MaterialRef.h"
#include "engine/render/MeshRenderer.h"

namespace game {

class SmallLightFlash : public engine::Behaviour {
    ENGINE_COMPONENT(SmallLightFlash)
  public:
    bool scanner = false;  // follows the scanner
    bool scannerOn = true;
    engine::MaterialRef lightOffMat;
    engine::MaterialRef lightOnMat;
    engine::Vector2 timeRange{0.5f, 1.0f};  // seconds between switches
    engine::Ref<engine::MeshRenderer> mRend;
    float nextFlash = 0.0f;  // game time
    bool flashOn = false;

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void OnScanner(bool on);

    engine::Subscription control_;
};

}  // namespace game
