/*
 * Links a person to the parts of one body: the zappable colliders are switched as a group, and
 * talk events from animations are passed to the owner. SetCharacter has to come first, because
 * without an owner neither enabling nor talking has any effect.
 */
#include "game/characters/CharacterBody.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/characters/Character.h"
#include "game/characters/FaceControl.h"
#include "game/characters/Parasite.h"
#include "game/characters/ZapAltAnimation.h"
#include "game/characters/Zappable.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CharacterBody);

void CharacterBody::SetCharacter(Character* character) {
    characterScript = character;
}

void CharacterBody::EnableZappableColliders(bool zappable) {
    // Only turning on needs the owner; turning off goes ahead without one.
    if (zappable && !characterScript) return;
    for (const engine::Ref<Zappable>& z : zappables) {
        Zappable* zap = z.Get();
        if (!zap) continue;
        if (zappable)
            zap->InitZappable();
        else
            zap->DisableZappable();
    }
}

void CharacterBody::StartTalking(int start) {
    // Any nonzero start, negative included, counts as talking; scriptOverride is passed as false.
    if (Character* c = characterScript.Get()) c->StartStopTalking(start != 0, false);
}

void CharacterBody::VisitFields(engine::FieldVisitor& v) {
    v.Field("anim", anim);
    v.Field("face", face);
    v.Field("alienWeaponry", alienWeaponry);
    v.Field("parasite", parasite);
    v.Field("altZapAnim", altZapAnim);
    v.Field("meshGOs", meshGOs);
    v.Field("zappables", zappables);
    v.Field("characterScript", characterScript);
}

}  // namespace game
