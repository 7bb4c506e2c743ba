/*
 * Drives an animator that has one bool per animal state instead of a single state number. Start
 * finds the animator on the same object, and each change of state rewrites the whole set of bools,
 * so two are never left on together.
 */
#include "game/characters/AnimalSetAnim.h"

#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Destroy.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/common/Constants.h"

namespace game {

ENGINE_REGISTER_COMPONENT(AnimalSetAnim);

void AnimalSetAnim::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("anim", anim);
    v.Field("startAnim", startAnim);
    v.Field("offset", offset);
}

void AnimalSetAnim::SetAnimalState(engine::Animator& animator, int state) {
    // Index 0 is skipped because Idle has no bool of its own: it is all the others being off.
    // State 3 turns on entry 3 and clears the rest.
    for (int k = 1; k < static_cast<int>(Constants::animalAnimIDs.size()); ++k)
        animator.SetBool(Constants::animalAnimIDs[static_cast<size_t>(k)], k == state);
}

void AnimalSetAnim::SetAnim(AnimalAnims newAnim) {
    if (engine::Animator* a = anim.Get()) SetAnimalState(*a, static_cast<int>(newAnim));
}

void AnimalSetAnim::Start() {
    anim = GetComponent<engine::Animator>();
    if (!anim) {
        engine::Log::Error("Animator Missing on {0}", name());
        // Removes this component only; the animal itself stays in the scene.
        engine::Destroy(this);
        return;
    }
    SetAnim(startAnim);
    if (offset != 0.0f) anim->SetFloat(Constants::animOffsetFloatID, offset);
}

}  // namespace game
