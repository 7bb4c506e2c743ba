#pragma once
// Shows the interface's white foreground panel when fired and hides it when reset.
#include "game/common/Triggerable.h"

namespace game {

class TriggerWhiteScreen : public Triggerable {
    ENGINE_COMPONENT(TriggerWhiteScreen)
  public:
    void Trigger() override;
    void ResetTrigger() override;
};

}  // namespace game
