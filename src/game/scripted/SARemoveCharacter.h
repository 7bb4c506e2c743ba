#pragma once
// Takes the person out of the scene: hidden (its meshes vanish, it stays registered, zappable
// and running its lists), removed with a puff, or removed at once.
#include "game/common/ScriptedAction.h"

namespace game {

class SARemoveCharacter : public ScriptedAction {
    ENGINE_COMPONENT(SARemoveCharacter)
  public:
    bool withParticles = false;
    bool hide = false;  // wins over withParticles

    engine::Routine RunScriptedAction(engine::Ref<Character> person) override;
    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
