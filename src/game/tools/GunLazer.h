#pragma once
// The standard gun: a laser beam to the target, an X-ray flash that shakes the zapped person (or
// the parasite lifted out of an infected head), then the kill, the knock-back or the cure.
#include "engine/core/Ref.h"
#include "game/tools/Gun.h"
#include "game/tools/LazerScript.h"

namespace game {

class GunLazer : public Gun {
    ENGINE_COMPONENT(GunLazer)
  public:
    engine::Ref<engine::GameObject> lazerPrefab;  // the beam template, carrying a LazerScript
    engine::Ref<LazerScript> lazerScript;         // this gun's own beam, made when enabled

    engine::Routine ShootCharacter(engine::Ref<Character> targetPerson,
                                   CharacterStatus statusAtStart) override;
    engine::Routine Finish(engine::Ref<Character> targetPerson) override;
    engine::Routine Shoot(ShootableObject* targetObject) override;
    engine::Routine Finish(ShootableObject* targetObject) override;
    engine::Routine Shoot(engine::Vector3 position) override;
    engine::Routine TrackTarget() override;

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void OnEnable() override;
    void OnDestroy() override;

  private:
    bool BeamFiring() const;

    engine::Ref<engine::GameObject> spawnedBeam_;  // the copy this gun made, removed with it
};

}  // namespace game
