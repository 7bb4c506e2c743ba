#pragma once
// Walking the plank: the player's rig falls along two curves to fallPos; near the end the screen
// turns the colour of the sea with a splash. Happens once per level.
#include <glm/vec3.hpp>

#include "engine/animation/AnimationCurve.h"
#include "engine/base/MathTypes.h"
#include "game/common/Triggerable.h"

namespace game {

class TriggerPlayerPlank : public Triggerable {
    ENGINE_COMPONENT(TriggerPlayerPlank)
  public:
    float fallTime = 0.0f;    // seconds
    glm::vec3 fallPos{0.0f};  // world position
    float splashTimeLerp = 0.85f;
    engine::Color seaColor{0.0f, 0.0f, 0.0f, 1.0f};
    engine::AnimationCurve xCurve;
    engine::AnimationCurve yCurve;
    bool falling = false;  // set when the fall starts, never cleared

    void Trigger() override;
    void ResetTrigger() override;

    void VisitFields(engine::FieldVisitor& v) override;

  private:
    engine::Routine FallCR();
};

}  // namespace game
