#pragma once
// The clockwork scanner: two big cogs turn against each other and a middle cog between them,
// each through its speed curve, while the screen is on; jammed, their clock runs erratically.
#include "engine/animation/AnimationCurve.h"
#include "engine/base/MathTypes.h"
#include "engine/core/Ref.h"
#include "game/tools/Scanner.h"

namespace game {

class WildWestScanner : public Scanner {
    ENGINE_COMPONENT(WildWestScanner)
  public:
    engine::Ref<engine::GameObject> rightCog;
    engine::Ref<engine::GameObject> leftCog;
    engine::Ref<engine::GameObject> middleCog;
    float timer = 0.0f;
    float bigCogTime = 3.0f;
    engine::Vector3 bigCogMaxEuler{0.0f, 0.0f, 90.0f};  // degrees per second at curve value 1
    float middleCogTime = 5.0f;
    engine::Vector3 middleCogEuler{0.0f, 0.0f, 360.0f};
    float bigCurveEval = 0.0f;
    engine::AnimationCurve bigCogCurve;     // over the cycle, in seconds
    engine::AnimationCurve middleCogCurve;  // over the cycle, in seconds
    engine::Color offScreenColor{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Color onScreenColor{1.0f};
    float timerModifier = 0.0f;

    void ClearScreen(float lerp) override;

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Update() override;
};

}  // namespace game
