/*
 * Puts a dinosaur into its starting animation and lets other code change it through SetAnim, which
 * hands the state number to the helper shared with other animals.
 */
#include "game/characters/DinoAnim.h"

#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/characters/AnimalSetAnim.h"

namespace game {

ENGINE_REGISTER_COMPONENT(DinoAnim);

void DinoAnim::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("startAnim", startAnim);
    v.Field("animator", animator);
}

void DinoAnim::SetAnim(Anim newAnim) {
    // The enum's number is passed on as it is, so the values of Anim must stay in step with the
    // states SetAnimalState expects.
    if (engine::Animator* a = animator.Get()) AnimalSetAnim::SetAnimalState(*a, static_cast<int>(newAnim));
}

void DinoAnim::Start() {
    // An animator set in the scene wins over the one on this object.
    if (!animator) animator = GetComponent<engine::Animator>();
    if (!animator) {
        engine::Log::Error("Animator is missing on {0}", name());
        return;
    }
    SetAnim(startAnim);
}

}  // namespace game
