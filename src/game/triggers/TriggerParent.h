#pragma once
// Moves an object under another parent (the scene root when none is set), keeping its world pose.
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/common/Triggerable.h"

namespace game {

class TriggerParent : public Triggerable {
    ENGINE_COMPONENT(TriggerParent)
  public:
    engine::Ref<engine::GameObject> childGO;
    engine::Ref<engine::GameObject> triggerParentGO;
    engine::Ref<engine::GameObject> resetParentGO;

    void Trigger() override { Reparent(triggerParentGO); }
    void ResetTrigger() override { Reparent(resetParentGO); }

    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("childGO", childGO);
        v.Field("triggerParentGO", triggerParentGO);
        v.Field("resetParentGO", resetParentGO);
    }

  private:
    void Reparent(const engine::Ref<engine::GameObject>& parent);
};

}  // namespace game
