#pragma once
// A percentage in the scene that bounces when it changes and grows in or shrinks away.
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
class FieldVisitor;
}  // namespace engine

namespace game {

class BouncyNumberUpdate : public engine::Behaviour {
    ENGINE_COMPONENT(BouncyNumberUpdate)
  public:
    bool showNumber = false;
    engine::Ref<engine::Text> number;
    glm::vec3 startScale{1.0f, 1.0f, 1.0f};
    glm::vec3 bounceScale{1.1f, 1.1f, 1.1f};
    float bounceSpeed = 2.0f;  // scale units per second
    int lastNumber = 100;

    void VisitFields(engine::FieldVisitor& v) override;

    void SetShowNumber(bool value) { showNumber = value; }
    void UpdateNumber(int newNumber);

  protected:
    void Update() override;
};

}  // namespace game
