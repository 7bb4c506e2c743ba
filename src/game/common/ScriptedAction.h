#pragma once
// One step of a person's scripted behaviour, placed on a scene object of its own and listed in
// the person's action lists. One action may sit in several people's lists at once, so a run keeps
// its values in its own sequence, not in the component.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/common/CharacterStatus.h"
#include "game/common/ScriptedActionStatus.h"

namespace game {

class Character;

class ScriptedAction : public engine::Behaviour {
    ENGINE_COMPONENT(ScriptedAction)
  public:
    using Status = game::ScriptedActionStatus;

    CharacterStatus statusForAction = CharacterStatus::Default;  // must match the status of its list
    float startDelay = 0.0f;                                     // seconds before the first readiness check

    // Runs the action for the person; the runner waits until it ends. This base only delays and
    // checks readiness.
    virtual engine::Routine RunScriptedAction(engine::Ref<Character> person);

    // run: the person is in statusForAction. pause: a normal-list action whose person is away
    // from Default but still has hit points. stop: anything else, a missing person included.
    Status CheckCharacterReady(const Character* inCharacter) const;

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    // Waits startDelay (0 still waits a frame), then frame by frame while the verdict is pause.
    // Leaves run or stop in `verdict`; stop also when this action has been removed meanwhile.
    engine::Routine StandardPreamble(engine::Ref<Character> character, Status& verdict);
    // Frame by frame while the verdict is pause, from a check made now.
    engine::Routine WaitWhilePaused(engine::Ref<Character> character, Status& verdict);
};

}  // namespace game
