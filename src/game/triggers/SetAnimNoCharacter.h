#pragma once
// Drives a stand-alone animated figure through the same animator contract as a person, without
// being one: an animation number in "AnimInt", plus "Trigger_A" for the two one-shot animations.
#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/common/CharacterAnim.h"
#include "game/common/Triggerable.h"

namespace game {

class SetAnimNoCharacter : public Triggerable {
    ENGINE_COMPONENT(SetAnimNoCharacter)
  public:
    engine::Ref<engine::Animator> anim;
    CharacterAnim startAnim = CharacterAnim::Idle;
    CharacterAnim triggerAnim = CharacterAnim::Idle;
    CharacterAnim resetAnim = CharacterAnim::Idle;
    bool resetOnEnable = false;

    void Trigger() override { ShowAnim(triggerAnim); }
    void ResetTrigger() override { ShowAnim(resetAnim); }
    void ShowAnim(CharacterAnim animation);

    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("anim", anim);
        v.Field("startAnim", startAnim);
        v.Field("triggerAnim", triggerAnim);
        v.Field("resetAnim", resetAnim);
        v.Field("resetOnEnable", resetOnEnable);
    }

  protected:
    void Start() override { ShowAnim(startAnim); }
    void OnEnable() override;
};

}  // namespace game
