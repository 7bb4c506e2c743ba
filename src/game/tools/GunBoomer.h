#pragma once
// The boomerang launcher: two spinning wheels carry a loaded boomerang; each shot throws it at
// the release angle, flies it to the target and bounces it off four times before it puffs away.
// Objects only lose a hit point; a missed point ends the flight with a puff.
#include "engine/animation/AnimationCurve.h"
#include "engine/base/MathTypes.h"
#include "engine/core/Ref.h"
#include "game/tools/Boomerang.h"
#include "game/tools/Gun.h"

namespace game {

class GunBoomer : public Gun {
    ENGINE_COMPONENT(GunBoomer)
  public:
    static constexpr float kReleaseAngle = 40.0f;  // the big wheel's local x angle, degrees
    static constexpr float kLittleSpinnerFactor = 2.5f;
    static constexpr int kBounces = 4;

    engine::Ref<engine::GameObject> bigSpinner;
    engine::Ref<engine::GameObject> littleSpinner;
    engine::Ref<engine::GameObject> boomerangPrefab;  // carries a Boomerang
    engine::Ref<Boomerang> loadedProjectile;
    engine::Vector3 idleSpinSpeed{0.0f, 0.0f, 720.0f};  // degrees per second about local axes
    float spinDownSpeed = 720.0f;                       // speed change per second, slowing
    float spinUpSpeed = 2880.0f;                        // speed change per second, speeding up
    engine::Vector3 spinTargetSpeed{0.0f};
    engine::Vector3 spinCurrentSpeed{0.0f};
    engine::Vector3 spinFiringSpeed{0.0f, 0.0f, 1440.0f};
    int boomerangsQueued = 0;
    float approachTime = 0.25f;  // seconds a throw aims to take
    float minSpeed = 4.0f;
    float reboundTime = 0.25f;  // seconds of one bounce
    float reboundYMagnitude = 2.0f;
    engine::AnimationCurve reboundYCurve;
    float reboundXMagnitude = 1.5f;
    engine::AnimationCurve reboundXCurve;
    float trackUntil = 0.0f;  // game time

    engine::Routine ShootCharacter(engine::Ref<Character> targetPerson,
                                   CharacterStatus statusAtStart) override;
    engine::Routine Finish(engine::Ref<Character> targetPerson) override;
    engine::Routine Shoot(ShootableObject* targetObject) override;
    engine::Routine Finish(ShootableObject* targetObject) override;
    engine::Routine Shoot(engine::Vector3 position) override;
    engine::Routine TrackTarget() override;
    void Wield(bool wield) override;

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Update() override;

  private:
    Boomerang* Load();
    // Loads the next boomerang, waits for the release angle and flies the thrown one to the aim
    // point (target's position plus its rotation applied to offset; `point` without a target).
    // `thrown` is the flying boomerang, empty when it was lost on the way.
    engine::Routine Throw(engine::Ref<Boomerang>& thrown, engine::Ref<engine::GameObject> target,
                          engine::Vector3 offset, engine::Vector3 point);
    // One bounce of reboundTime about centre, on the given side, in the frame `frame` gives.
    engine::Routine Bounce(engine::Ref<Boomerang> boomerang, engine::Vector3 centre, engine::Vector3 across,
                           engine::Ref<engine::GameObject> frame, float side);
};

}  // namespace game
