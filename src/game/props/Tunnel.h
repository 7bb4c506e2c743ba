#pragma once
// Marks a tunnel's waypoints for the level's authors; it does nothing by itself.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"

namespace game {

class Tunnel : public engine::Behaviour {
    ENGINE_COMPONENT(Tunnel)
  public:
    std::vector<engine::Ref<engine::GameObject>> tunnelWaypoints;

    void VisitFields(engine::FieldVisitor& v) override { v.Field("tunnelWaypoints", tunnelWaypoints); }
};

}  // namespace game
