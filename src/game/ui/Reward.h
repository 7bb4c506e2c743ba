#pragma once
// The component on a skin's display model. The base only turns the model while `rotating`;
// its subclasses demonstrate their kind of skin.
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
}

namespace game {

class Character;
class DisplayReward;

class Reward : public engine::Behaviour {
    ENGINE_COMPONENT(Reward)
  public:
    glm::vec3 scaleForRotating{3.5f};  // a gun's scale after its victory demonstration
    glm::vec3 childRotationForRotating{-64.37f, 0.0f,
                                       0.0f};     // degrees: childGO after a gun's victory demonstration
    glm::vec3 rotationVector{0.0f, 30.0f, 0.0f};  // degrees per second about the world axes
    engine::Ref<engine::GameObject> childGO;      // the inner model
    engine::Ref<Character> targetDummy;           // given by the display for a gun
    bool rotating = false;
    bool victoryDisplay = false;

    void VisitFields(engine::FieldVisitor& v) override;

    // In this order after the per-frame step.
    virtual void InitReward(bool victory);
    virtual void Preview(bool preview);

    // The display whose stand holds the model; set before InitReward.
    void SetDisplay(DisplayReward* display);
    DisplayReward* display() const;

  protected:
    void Update() override;

  private:
    engine::Ref<DisplayReward> display_;
};

}  // namespace game
