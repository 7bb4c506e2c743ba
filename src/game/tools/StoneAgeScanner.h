#pragma once
// The stone-age contraption: knobs turn through their speed curves, winders spin and two rings
// rise and fall on ropes in opposite phase while the screen is on. Jammed, the winders and rings
// run on an erratic clock.
#include <array>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/base/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"
#include "game/tools/Scanner.h"

namespace game {

class StoneAgeScanner : public Scanner {
    ENGINE_COMPONENT(StoneAgeScanner)
  public:
    float timer = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> knobs;    // turned about their local forward axis
    std::vector<engine::AnimationCurve> knobRotateCurves;  // one per knob, over the knob cycle
    float knobRotateSpeed = 90.0f;                         // degrees per second at factor 1
    float knobTime = 2.0f;
    float knobLerp = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> winders;  // turned about their local up axis
    std::vector<float> winderSpeeds;
    std::vector<engine::Ref<engine::GameObject>> rings;    // at most two
    std::vector<engine::Ref<engine::LineRenderer>> ropes;  // one per ring; point 0 on the ring
    engine::Vector2 ringHeights{-1.475f, 1.3f};
    float ropeToRingOffset = 0.28f;
    float ringTime = 3.0f;  // seconds from lowest to highest
    std::array<float, 2> ringLerp{0.0f, 0.0f};
    engine::Vector3 storedRopePos{0.0f};
    engine::Color offScreenColor{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Color onScreenColor{1.0f};
    float timerModifier = 0.0f;

    void ClearScreen(float lerp) override;

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Update() override;
};

}  // namespace game
