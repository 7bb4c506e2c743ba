#pragma once
// Marks a level whose people are first seen through a portal window: until the player is
// through, people draw only inside the portal and the room's default meshes are kept out of the
// way. Firing shows the portal backdrop; reset (the player is through) puts everything back and
// removes the room.
#include <vector>

#include "engine/base/MathTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/common/Triggerable.h"

namespace game {

class TriggerPortalRoom : public Triggerable {
    ENGINE_COMPONENT(TriggerPortalRoom)
  public:
    // The enabled portal room's object; nothing else reads it.
    static engine::Ref<engine::GameObject> portalGO;

    bool portalAtStart = false;
    std::vector<engine::Ref<engine::GameObject>> overlappingDefaultMeshGOs;  // drawn inside the portal
    std::vector<engine::Ref<engine::GameObject>> blockingDefaultMeshGOs;     // hidden
    engine::Color backgroundColor{0.929f, 0.929f, 0.929f, 1.0f};

    void Trigger() override;
    void ResetTrigger() override;

    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("portalAtStart", portalAtStart);
        v.Field("overlappingDefaultMeshGOs", overlappingDefaultMeshGOs);
        v.Field("blockingDefaultMeshGOs", blockingDefaultMeshGOs);
        v.Field("backgroundColor", backgroundColor);
    }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

  private:
    engine::Routine StartCR();
    void SetLayers(int overlappingLayer, int blockingLayer);
};

}  // namespace game
