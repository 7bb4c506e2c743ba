#pragma once
// Shows another animation; the person stops talking.
#include "game/common/CharacterAnim.h"
#include "game/common/ScriptedAction.h"

namespace game {

class SAChangeAnimation : public ScriptedAction {
    ENGINE_COMPONENT(SAChangeAnimation)
  public:
    CharacterAnim changeAnim = CharacterAnim::Idle;

    engine::Routine RunScriptedAction(engine::Ref<Character> person) override;
    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
