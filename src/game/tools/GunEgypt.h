#pragma once
// The staff: the laser gun's zap with a lightning cloud called over every target it hits. While
// it tracks, the staff points at the cloud's place above the target, not at the target itself.
#include "engine/base/MathTypes.h"
#include "engine/core/Ref.h"
#include "game/tools/GunLazer.h"
#include "game/tools/LightningCloud.h"

namespace game {

class GunEgypt : public GunLazer {
    ENGINE_COMPONENT(GunEgypt)
  public:
    engine::Ref<engine::GameObject> cloudPrefab;    // carries a LightningCloud
    engine::Vector3 cloudOffset{0.0f, 3.0f, 0.0f};  // world axes, from the target's position

    engine::Routine ShootCharacter(engine::Ref<Character> targetPerson,
                                   CharacterStatus statusAtStart) override;
    engine::Routine Shoot(ShootableObject* targetObject) override;
    using GunLazer::Shoot;

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void AimAtPerson(Character& person, Parasite* parasite) override;
    void AimAtObject(ShootableObject& object) override;

  private:
    void SpawnCloud(const engine::Vector3& targetPosition);
    // Aims at the world point `above` as a fixed offset in `target`'s frame, so that tracking
    // follows the target as it moves.
    void AimAbove(engine::GameObject& target, const engine::Vector3& above);
};

}  // namespace game
