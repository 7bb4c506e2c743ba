/*
 * Handles a shot in two halves: ShootObject starts the effects and returns the beam time, and
 * RemoveHP, called when the beam ends, takes the hit point. isBeingShot links the halves, since
 * further shots are refused while it is set and RemoveHP clears it; each accepted shot therefore
 * needs that call before the next can land. Registration with the level runs on its own from
 * Start, once a level exists.
 */
#include "game/characters/ShootableObject.h"

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Destroy.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/characters/ZapAltAnimation.h"
#include "game/characters/Zappable.h"
#include "game/flow/GameControl.h"
#include "game/level/LevelControl.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ShootableObject);

void ShootableObject::Start() {
    StartRoutine(RegisterCR());
}

engine::Routine ShootableObject::RegisterCR() {
    while (!GameControl::CurrentLevel()) co_await engine::NextFrame();
    // Empty entries are logged and left out, so this list can be shorter than zappables and the
    // indexes need not match.
    std::vector<engine::Ref<engine::GameObject>> colliders;
    for (const engine::Ref<Zappable>& z : zappables) {
        Zappable* zap = z.Get();
        if (!zap) {
            engine::Log::Error("{0}: empty entry in zappables", gameObject().name());
            continue;
        }
        zap->InitZappable();
        colliders.emplace_back(&zap->gameObject());
    }
    if (LevelControl* level = GameControl::CurrentLevel())
        level->RegisterShootableObject(colliders, this, mySection);
}

float ShootableObject::ShootObject() {
    if (isInvulnerable || isDestroyed || isBeingShot) return 0.0f;
    StartRoutine(ShootObjectCR());
    return 1.0f;
}

engine::Routine ShootableObject::ShootObjectCR() {
    isBeingShot = true;
    // hp is still the count before this shot, because RemoveHP lowers it later. With hp 3 the
    // shots see 3, 2 and 1, and the third enters here.
    if (hp <= 1) {
        // The last shot: the counter drops now, not when the object goes.
        if (LevelControl* level = GameControl::CurrentLevel()) level->CheckAliensLeft(true);
        for (const InteractPlayer& i : interactOnBeingShot) GameControl::Interact(&i);
    }
    engine::Transform* parent = transform().parent();
    for (const engine::Ref<engine::GameObject>& e : explosions) {
        engine::GameObject* effect = e.Get();
        if (!effect) continue;
        effect->transform().SetParent(parent, true);  // outlives the object
        effect->SetActive(true);
    }
    if (ZapAltAnimation* wobble = zapAltAnim.Get()) wobble->Animate();
    // Matches the 1 second that ShootObject returns; change the two together.
    co_await engine::WaitSeconds(1.0);
    // Looked up again because the object may have gone during the wait. Clearing the flag lets the
    // current pulse finish before the scale is restored.
    if (ZapAltAnimation* wobble = zapAltAnim.Get()) wobble->animating = false;
}

void ShootableObject::RemoveHP() {
    --hp;
    if (hp > 0) {
        isBeingShot = false;
        return;
    }
    for (const InteractPlayer& i : interactOnDeath) GameControl::Interact(&i);
    // isDestroyed takes over from isBeingShot here, so ShootObject keeps returning 0 for as long
    // as the object still exists.
    isDestroyed = true;
    isBeingShot = false;
    if (LevelControl* level = GameControl::CurrentLevel()) level->CheckAliensLeft(false);
    engine::Destroy(&gameObject());
}

void ShootableObject::VisitFields(engine::FieldVisitor& v) {
    v.Field("mySection", mySection);
    v.Field("shootOffset", shootOffset);
    v.Field("zappables", zappables);
    v.Field("zapAltAnim", zapAltAnim);
    v.Field("explosions", explosions);
    v.Field("countsAsEnemy", countsAsEnemy);
    v.Field("hp", hp);
    v.Field("isInvulnerable", isInvulnerable);
    v.Field("isDestroyed", isDestroyed);
    v.Field("isBeingShot", isBeingShot);
    v.Field("interactOnBeingShot", interactOnBeingShot);
    v.Field("interactOnDeath", interactOnDeath);
}

}  // namespace game
