#pragma once
// The scanner with orbiting light trails: two spinners carry the trails round while the screen is
// on, and a trail behind the scanner widens the see-through window along its path (with a
// coloured twin once the path is long enough). Jammed, the spinners jitter and the window trails
// stop.
#include <vector>

#include "engine/base/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/render/TrailRenderer.h"
#include "game/tools/Scanner.h"

namespace game {

class MiddleAgeScanner : public Scanner {
    ENGINE_COMPONENT(MiddleAgeScanner)
  public:
    std::vector<engine::Ref<engine::GameObject>> orbitingTrailsSpinners;  // entries 0 and 1 turn
    std::vector<engine::Vector3> orbitingTrailSpinnerVectors;             // degrees per second
    std::vector<engine::Ref<engine::TrailRenderer>> orbitingTrails;
    engine::Ref<engine::TrailRenderer> stencilTrail;
    engine::Ref<engine::TrailRenderer> stencilColorTrail;
    float minLength = 0.1f;  // stencil trail length the coloured twin waits for
    engine::Color offScreenColor{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Color onScreenColor{1.0f};
    engine::Color jammedScreenColor{0.5f, 0.0f, 0.0f, 1.0f};
    float timerModifier = 1.0f;

    void OnScannerControl(bool scannerOn, engine::Vector3 worldPos) override;
    void DemoScreen(bool on) override;
    engine::Routine ScreenOnOff() override;
    void ClearScreen(float lerp) override;

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Update() override;

  private:
    void OrbitingTrailsEmit(bool emit);
    float StencilTrailLength() const;
};

}  // namespace game
