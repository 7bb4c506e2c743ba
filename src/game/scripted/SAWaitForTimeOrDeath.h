#pragma once
// Holds a list for a time and for the listed people to be shot or dead: whichever comes first,
// or, with waitForLongest, both. Does not check readiness.
#include <vector>

#include "game/common/ScriptedAction.h"

namespace game {

class SAWaitForTimeOrDeath : public ScriptedAction {
    ENGINE_COMPONENT(SAWaitForTimeOrDeath)
  public:
    float waitTime = 0.0f;
    std::vector<engine::Ref<Character>> deathsToWaitFor;
    bool waitForLongest = false;

    engine::Routine RunScriptedAction(engine::Ref<Character> person) override;
    void VisitFields(engine::FieldVisitor& v) override;

    // Someone listed is set, not removed, and neither being shot nor dead.
    bool AnyoneAlive() const;
};

}  // namespace game
