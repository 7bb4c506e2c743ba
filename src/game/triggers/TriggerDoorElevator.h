#pragma once
// Sliding elevator doors: each door moves between the local position it was placed at and its
// open position, one motion at a time in the current direction, like a hinged door.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "game/triggers/TriggerDoorMotion.h"

namespace game {

class TriggerDoorElevator : public TriggerDoorMotion {
    ENGINE_COMPONENT(TriggerDoorElevator)
  public:
    std::vector<engine::Ref<engine::GameObject>> doors;
    float openTime = 0.5f;
    engine::AnimationCurve openCurve;
    bool playSFX = true;
    // Open local position per door; a door beyond the array stays where it is.
    std::vector<glm::vec3> openPosition{{0.5f, 0.0f, 0.0f}, {-0.5f, 0.0f, 0.0f}};
    std::vector<glm::vec3> closeLocalPosition;  // computed when started
    std::vector<glm::vec3> openLocalPosition;   // computed when started

    void Trigger() override;

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;

  private:
    float MotionTime() const override;
    void Place(float r) override;
    void Settle(bool open) override;
    void PlaceDoors(float t);
};

}  // namespace game
