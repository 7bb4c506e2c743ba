#pragma once
// A steam locomotive's running gear: its four wheels turn, and its side rods (when it has them)
// follow the crank round. The parts are found by their names: "wheelL1", "wheelL2", "wheelR1",
// "wheelR2" and "lodL1" to "lodL3", "lodR1" to "lodR3".
#include <array>

#include "engine/base/MathTypes.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class locomotiveController : public engine::Behaviour {
    ENGINE_COMPONENT(locomotiveController)
  public:
    float speed = 500.0f;  // degrees per second of wheel turn
    std::array<engine::Ref<engine::GameObject>, 3> lods_right;
    std::array<engine::Ref<engine::GameObject>, 3> lods_left;
    std::array<engine::Ref<engine::GameObject>, 4> wheels;
    std::array<engine::Vector3, 3> rr{};  // the right rods' resting local positions
    std::array<engine::Vector3, 3> ll{};
    float deg = 0.0f;  // crank angle
    bool useLod = true;

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;
    void Update() override;

  private:
    void MoveRods(const std::array<engine::Ref<engine::GameObject>, 3>& rods,
                  const std::array<engine::Vector3, 3>& rest) const;
};

}  // namespace game
