#include "game/triggers/SetAnimNoCharacter.h"

#include "engine/core/ComponentRegistry.h"
#include "game/common/Constants.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SetAnimNoCharacter);

void SetAnimNoCharacter::OnEnable() {
    if (resetOnEnable) ShowAnim(startAnim);
}

void SetAnimNoCharacter::ShowAnim(CharacterAnim animation) {
    engine::Animator* animator = anim.Get();
    if (!animator) return;
    animator->SetInteger(Constants::animAnimIntID, static_cast<int>(animation));
    if (animation == CharacterAnim::Get_Up_Fail || animation == CharacterAnim::Duck)
        animator->SetTrigger(Constants::animTrigger_AID);
}

}  // namespace game
