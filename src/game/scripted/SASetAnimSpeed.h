#pragma once
// Sets the person's animation speed (times its own multiplier).
#include "game/common/ScriptedAction.h"

namespace game {

class SASetAnimSpeed : public ScriptedAction {
    ENGINE_COMPONENT(SASetAnimSpeed)
  public:
    float animSpeed = 6.0f;

    engine::Routine RunScriptedAction(engine::Ref<Character> person) override;
    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
