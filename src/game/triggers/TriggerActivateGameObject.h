#pragma once
// Switches scene objects on when fired and off when reset.
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/common/Triggerable.h"

namespace game {

class TriggerActivateGameObject : public Triggerable {
    ENGINE_COMPONENT(TriggerActivateGameObject)
  public:
    std::vector<engine::Ref<engine::GameObject>> gameobjectToActivate;

    void Trigger() override { SetAllActive(true); }
    void ResetTrigger() override { SetAllActive(false); }

    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("gameobjectToActivate", gameobjectToActivate);
    }

  private:
    void SetAllActive(bool active);
};

}  // namespace game
