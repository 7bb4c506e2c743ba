#pragma once
// Puts another expression on the person's faces.
#include "game/common/FacialExpressions.h"
#include "game/common/ScriptedAction.h"

namespace game {

class SAChangeExpression : public ScriptedAction {
    ENGINE_COMPONENT(SAChangeExpression)
  public:
    FacialExpressions expression = FacialExpressions::Frowning;

    engine::Routine RunScriptedAction(engine::Ref<Character> person) override;
    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
