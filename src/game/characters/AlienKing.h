#pragma once
// The boss of a section.
// Partial: the rant the section's completion waits for is declared here and not built yet; it
// ends at once until the boss is written.
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace game {

class AlienKing : public engine::Behaviour {
    ENGINE_COMPONENT(AlienKing)
public:
    virtual engine::Routine Rant() { co_return; }
};

}  // namespace game
