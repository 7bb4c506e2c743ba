#include "game/tools/WildWestScanner.h"

#include "engine/base/MathUtil.h"
#include "engine/base/Random.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/flow/GameControl.h"

namespace game {

ENGINE_REGISTER_COMPONENT(WildWestScanner);

namespace {
// Time into a cycle; a cycle of no length stays at its start.
float IntoCycle(float timer, float cycle) {
    return cycle > 0.0f ? engine::Repeat(timer, cycle) : 0.0f;
}
}  // namespace

void WildWestScanner::ClearScreen(float lerp) {
    BlendScreenColour(offScreenColor, onScreenColor, lerp, false);
}

void WildWestScanner::Update() {
    if (!screenOn) return;
    const float dt = engine::Time::deltaTime();
    timerModifier =
        GameControl::CurrentLevel() && !ScannerJammed() ? 1.0f : engine::Random::Range(-1.0f, 2.0f);
    timer += dt * timerModifier;
    bigCurveEval = bigCogCurve.Evaluate(IntoCycle(timer, bigCogTime));
    const engine::Vector3 big = bigCogMaxEuler * (bigCurveEval * dt);
    if (engine::GameObject* cog = rightCog.Get()) cog->transform().Rotate(big, engine::Space::Self);
    if (engine::GameObject* cog = leftCog.Get()) cog->transform().Rotate(-big, engine::Space::Self);
    if (engine::GameObject* cog = middleCog.Get())
        cog->transform().Rotate(
            middleCogEuler * (middleCogCurve.Evaluate(IntoCycle(timer, middleCogTime)) * dt),
            engine::Space::Self);
}

void WildWestScanner::VisitFields(engine::FieldVisitor& v) {
    Scanner::VisitFields(v);
    v.Field("rightCog", rightCog);
    v.Field("leftCog", leftCog);
    v.Field("middleCog", middleCog);
    v.Field("timer", timer);
    v.Field("bigCogTime", bigCogTime);
    v.Field("bigCogMaxEuler", bigCogMaxEuler);
    v.Field("middleCogTime", middleCogTime);
    v.Field("middleCogEuler", middleCogEuler);
    v.Field("bigCurveEval", bigCurveEval);
    v.Field("bigCogCurve", bigCogCurve);
    v.Field("middleCogCurve", middleCogCurve);
    v.Field("offScreenColor", offScreenColor);
    v.Field("onScreenColor", onScreenColor);
    v.Field("timerModifier", timerModifier);
}

}  // namespace game
