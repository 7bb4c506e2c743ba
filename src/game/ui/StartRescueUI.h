#pragma once
// Brings up the rescue counter in levels with abductees, showing the level's count at once.
#include "game/common/Triggerable.h"

namespace game {

class StartRescueUI : public Triggerable {
    ENGINE_COMPONENT(StartRescueUI)
  public:
    void Trigger() override;
    void ResetTrigger() override;
};

}  // namespace game
