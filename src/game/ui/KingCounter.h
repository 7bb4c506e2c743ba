#pragma once
// The little Alien King figure on the time-zone map. It is idle, flying (spins), ranting
// (bounces and steams) or being destroyed (topples and explodes); every change of state first
// sends its body back to rest, and the new animation starts from there.
#include "engine/animation/AnimationCurve.h"
#include "engine/base/MathTypes.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class KingCounter : public engine::Behaviour {
    ENGINE_COMPONENT(KingCounter)
  public:
    static constexpr float spinSpeed = 1440.0f;    // degrees per second while flying
    static constexpr float toppleTime = 0.5f;      // seconds the destroyed figure topples
    static constexpr float toppleSpeed = -180.0f;  // degrees per second
    static constexpr float deathDelay = 0.48f;     // seconds from the explosion to the removal

    bool moving = false;
    bool ranting = false;
    bool dead = false;
    bool deathFinished = false;
    engine::Ref<engine::GameObject> kingBody;
    float startPosSpeed = 0.0f;  // units per second back to the rest position
    bool startPosReached = false;
    float rantBounceTime = 0.0f;
    float rantBounceHeight = 0.0f;
    float rantBounceRotation = 0.0f;  // degrees about the vertical at full bounce
    float rantLean = 7.0f;            // degrees at full bounce
    engine::AnimationCurve bounceCurve;
    float rantBounceCounter = 0.0f;  // position in the four-bounce cycle
    float rantLateralDistance = 0.0f;
    float timer = 0.0f;
    float curveEvaluation = 0.0f;
    engine::Ref<engine::ParticleSystem> angryParticles;
    float nextParticles = 0.0f;  // game time of the next steam puff
    engine::Ref<engine::ParticleSystem> killParticles;
    engine::Vector3 killPivot{0.05f, 0.0f, 0.0f};  // in the figure's own axes

    bool Moving() const { return moving; }
    bool Ranting() const { return ranting; }
    void SetMoving(bool value);
    void SetRanting(bool value);
    void KillTheKing();

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Update() override;

  private:
    void Rant();
    void Topple();
};

}  // namespace game
