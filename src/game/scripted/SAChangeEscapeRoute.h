#pragma once
// Gives the person another escape list, taken by its next escape.
#include <vector>

#include "game/common/ScriptedAction.h"

namespace game {

class SAChangeEscapeRoute : public ScriptedAction {
    ENGINE_COMPONENT(SAChangeEscapeRoute)
  public:
    std::vector<engine::Ref<ScriptedAction>> newEscapeRoute;

    engine::Routine RunScriptedAction(engine::Ref<Character> person) override;
    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
