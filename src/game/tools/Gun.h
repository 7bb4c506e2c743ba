#pragma once
// Base of every gun skin: the aim, the wield and stow pose offsets, and the three ways a shot
// starts (a person, a shootable object, a point in the world). A person who survives a hit is
// knocked back and gets up again here too. Each gun supplies how its shots look; the base's own
// shot sequences show nothing.
#include "engine/base/MathTypes.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/common/CharacterAnim.h"
#include "game/common/CharacterStatus.h"
#include "game/level/AudioClipInfo.h"
#include "game/tools/ToolPoseOffsets.h"

namespace game {

class Character;
class Parasite;
class ShootableObject;

class Gun : public engine::Behaviour, public ToolPoseOffsets {
    ENGINE_COMPONENT(Gun)
  public:
    float barrelOffset = 0.0f;                     // origin to muzzle, along the gun's forward axis
    AudioClipInfo gunFiringSound;                  // every shot, pitch varied by 0.05
    engine::Ref<engine::GameObject> pointGunAtGO;  // none for a shot at a point
    engine::Vector3 pointGunAtOffset{0.0f};        // in pointGunAtGO's frame
    engine::Vector3 pointGunAtLast{0.0f};          // world
    bool trackingTarget = false;
    bool wielded = false;

    // Nothing happens for a missing person or one who cannot be zapped now.
    virtual void StartShooting(Character* targetPerson);
    virtual engine::Routine ShootCharacter(engine::Ref<Character> targetPerson,
                                           CharacterStatus statusAtStart);
    virtual engine::Routine Finish(engine::Ref<Character> targetPerson);
    virtual void StartShooting(ShootableObject* targetObject);
    virtual engine::Routine Shoot(ShootableObject* targetObject);
    virtual engine::Routine Finish(ShootableObject* targetObject);
    // The level controller has already turned the gun towards the point.
    virtual void StartShooting(engine::Vector3 position);
    virtual engine::Routine Shoot(engine::Vector3 position);
    virtual engine::Routine TrackTarget();
    virtual void Wield(bool wield);
    // Knock-back from the player, then up again (or, with stayDown, the death sequence).
    virtual engine::Routine NonFatalHit(engine::Ref<Character> targetPerson, bool stayDown);

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    // Where StartShooting aims: pointGunAtGO and pointGunAtOffset for the person (or the parasite
    // a zap goes for, when there is one) and for the object.
    virtual void AimAtPerson(Character& person, Parasite* parasite);
    virtual void AimAtObject(ShootableObject& object);
    // The end of a zap that reached the person: the parasite poofs and the person is cured; with
    // hit points left the person is knocked back; the Alien King stays down; anyone else plays
    // deathAnim (unless quickDeath), dies and poofs.
    engine::Routine FinishZappedPerson(engine::Ref<Character> targetPerson, CharacterAnim deathAnim);
    // pointGunAtGO's position plus its rotation applied to pointGunAtOffset; pointGunAtLast
    // when the object is gone.
    engine::Vector3 AimPoint() const;
    // The muzzle as an offset in the gun's frame.
    engine::Vector3 MuzzleOffset() const { return {0.0f, 0.0f, barrelOffset}; }
    void PlayFiringSound();
};

}  // namespace game
