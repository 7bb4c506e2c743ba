/*
 * Adds a cloud to the laser gun's shots and raises the aim above the target. The shot overrides
 * spawn the cloud and then await GunLazer's own sequence, while the aim overrides, called from
 * Gun's StartShooting, store an offset that AimPoint later turns back into a world point.
 */
#include "game/tools/GunEgypt.h"

#include "engine/content/Instantiate.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/characters/Character.h"
#include "game/characters/Parasite.h"
#include "game/characters/ShootableObject.h"

namespace game {

ENGINE_REGISTER_COMPONENT(GunEgypt);

void GunEgypt::AimAbove(engine::GameObject& target, const engine::Vector3& above) {
    const engine::Transform& t = target.transform();
    pointGunAtGO = &target;
    // Undoes what AimPoint applies, so the two must stay in step: for an unrotated target at (1,
    // 0, 2), the point (1, 3, 2) is stored as (0, 3, 0).
    pointGunAtOffset = glm::inverse(t.rotation()) * (above - t.position());
}

// An infected head's aim is over its parasite, at the person's height plus the cloud's; the aim
// object stays the person.
void GunEgypt::AimAtPerson(Character& person, Parasite* parasite) {
    const engine::Transform& t = person.transform();
    if (parasite) {
        const engine::Vector3 p = parasite->transform().position();
        // With the person at height 0, a parasite at (2, 1.7, 5) and the default cloudOffset, this
        // gives (2, 3, 5).
        AimAbove(person.gameObject(), {p.x, t.position().y + cloudOffset.y, p.z});
    } else {
        AimAbove(person.gameObject(), t.position() + t.rotation() * cloudOffset);
    }
}

void GunEgypt::AimAtObject(ShootableObject& object) {
    const engine::Transform& t = object.transform();
    // Only shootOffset turns with the object; cloudOffset is added along world axes.
    AimAbove(object.gameObject(), t.position() + t.rotation() * object.shootOffset + cloudOffset);
}

void GunEgypt::SpawnCloud(const engine::Vector3& targetPosition) {
    engine::GameObject* prefab = cloudPrefab.Get();
    if (!prefab) return;
    if (engine::GameObject* cloud = engine::Instantiate(*prefab, targetPosition + cloudOffset,
                                                        engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f)))
        cloud->SetActive(true);
}

// The cloud comes in the zap's first frame, with the beam.
engine::Routine GunEgypt::ShootCharacter(engine::Ref<Character> targetPerson, CharacterStatus statusAtStart) {
    if (targetPerson) SpawnCloud(targetPerson->transform().position());
    co_await GunLazer::ShootCharacter(targetPerson, statusAtStart);
}

engine::Routine GunEgypt::Shoot(ShootableObject* targetObject) {
    if (targetObject) SpawnCloud(targetObject->transform().position());
    co_await GunLazer::Shoot(targetObject);
}

void GunEgypt::VisitFields(engine::FieldVisitor& v) {
    GunLazer::VisitFields(v);
    v.Field("cloudPrefab", cloudPrefab);
    v.Field("cloudOffset", cloudOffset);
}

}  // namespace game
