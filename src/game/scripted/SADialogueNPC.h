#pragma once
// A person speaks to the player in the dialogue box, line by line; the tools are put away while
// it talks and brought back after. A tap advances a line, or it advances after its time.
#include <string>
#include <vector>

#include "game/characters/Dialogue.h"
#include "game/common/CharacterAnim.h"
#include "game/common/FacialExpressions.h"
#include "game/common/ScriptedAction.h"

namespace game {

class TriggerWaypoint;

class SADialogueNPC : public ScriptedAction {
    ENGINE_COMPONENT(SADialogueNPC)
  public:
    std::string nameNPC = "The Boss";
    std::vector<Dialogue> rant;
    engine::Ref<TriggerWaypoint> triggerOnFinish;  // optional
    CharacterAnim endAnimation = CharacterAnim::LookAround;
    FacialExpressions endExpression = FacialExpressions::Frowning;

    engine::Routine RunScriptedAction(engine::Ref<Character> person) override;
    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
