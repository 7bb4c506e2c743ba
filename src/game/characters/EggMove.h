#pragma once
// An egg rolling along route nodes after a short delay, turning to each node's rotation as it
// nears it; it is removed after the last node.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
}

namespace game {

class EggMove : public engine::Behaviour {
    ENGINE_COMPONENT(EggMove)
  public:
    float startDelay = 0.25f;
    std::vector<engine::Ref<engine::GameObject>> waypoints;
    float moveSpeed = 10.0f;
    int startWaypoint = 0;

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;

  private:
    engine::Routine RollCR();
};

}  // namespace game
