#pragma once
// A bird flying a loop of route nodes forever, turning towards each node as it goes.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class FieldVisitor;
}  // namespace engine

namespace game {

class Bird : public engine::Behaviour {
    ENGINE_COMPONENT(Bird)
  public:
    engine::Ref<engine::Animator> anim;  // found when started
    int animOveride = 0;                 // written to "AnimInt"
    std::vector<engine::Ref<engine::GameObject>> waypoints;
    float moveSpeed = 1.5f;
    float rotationSpeed = 360.0f;  // degrees per second

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;

  private:
    engine::Routine FlyCR();
};

}  // namespace game
