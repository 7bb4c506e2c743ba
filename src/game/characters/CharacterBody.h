#pragma once
// One body (outside, inside or tutorial) of a person: animator, face, weaponry, parasite, the
// mesh parts whose layer is switched and the colliders a tap can hit.
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class Character;
class FaceControl;
class Parasite;
class ZapAltAnimation;
class Zappable;

class CharacterBody : public engine::Behaviour {
    ENGINE_COMPONENT(CharacterBody)
  public:
    engine::Ref<engine::Animator> anim;
    engine::Ref<FaceControl> face;                         // may be empty
    engine::Ref<engine::GameObject> alienWeaponry;         // hidden until the alien attacks
    engine::Ref<Parasite> parasite;                        // cleared when the parasite is removed
    engine::Ref<ZapAltAnimation> altZapAnim;               // optional wobble when zapped
    std::vector<engine::Ref<engine::GameObject>> meshGOs;  // mesh parts whose layer is switched
    std::vector<engine::Ref<Zappable>> zappables;          // colliders a tap can hit
    engine::Ref<Character> characterScript;                // the owner, set when it starts

    void SetCharacter(Character* character);
    // true turns on every set zappable (only once the owner is known); false turns them off.
    void EnableZappableColliders(bool zappable);
    // Called by animation events: start != 0 starts the mouth moving, 0 stops it.
    void StartTalking(int start);

    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
