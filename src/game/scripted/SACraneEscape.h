#pragma once
// A crane hooks the person, lifts it, spins, and flings its alien out: the inside body flies off
// spinning while the crane winds down. Runs at once, without a delay or a readiness check.
#include <glm/vec3.hpp>

#include "engine/animation/AnimationCurve.h"
#include "game/common/ScriptedAction.h"

namespace game {

class SACraneEscape : public ScriptedAction {
    ENGINE_COMPONENT(SACraneEscape)
  public:
    static constexpr float kFlightTime = 300.0f;
    static constexpr float kArmTop = 360.0f;  // arm pitch at the grab, degrees

    float startingXEuler = 0.0f;  // the arm's local pitch and yaw when created
    float startingYEuler = 0.0f;
    engine::Ref<engine::GameObject> craneArm;
    engine::Ref<engine::GameObject> craneHook;
    float grabTime = 0.0f;
    float delayTime = 0.0f;
    float totalDegrees = 0.0f;
    float spinTime = 0.0f;
    engine::AnimationCurve spinCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve hookRotationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float coolDownTotalDegrees = 0.0f;
    float coolDownTime = 0.0f;
    engine::AnimationCurve coolDownSpinCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve coolDownHookRotationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    glm::vec3 flyAwayVector{0.0f};            // m/s, world
    glm::vec3 rotatePoint{0.0f, 1.8f, 0.0f};  // in the inside body's frame
    glm::vec3 rotateAxis{0.0f, 0.0f, 1.0f};   // world
    float rotateSpeed = 1440.0f;              // degrees/s
    float maxHookRotation = -384.0f;
    float endWait = 0.0f;

    engine::Routine RunScriptedAction(engine::Ref<Character> person) override;
    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;

  private:
    void PoseCrane(float armX, float armY, float hookX) const;
    engine::Routine FlightCR(engine::Ref<Character> person, engine::Ref<engine::GameObject> inside);
    engine::Routine CoolDownCR();
};

}  // namespace game
