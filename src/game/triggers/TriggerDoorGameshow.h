#pragma once
// A game-show door that slides this object by openPosition (world space) and back, one motion at a
// time in the current direction. Every Trigger() call sounds, even while it is already open.
#include <glm/vec3.hpp>

#include "engine/animation/AnimationCurve.h"
#include "game/triggers/TriggerDoorMotion.h"

namespace game {

class TriggerDoorGameshow : public TriggerDoorMotion {
    ENGINE_COMPONENT(TriggerDoorGameshow)
  public:
    float openTime = 0.5f;
    glm::vec3 openPosition{0.0f, -2.5f, 0.0f};  // offset from the closed world position
    bool playSFX = true;
    bool playTaptic = true;
    glm::vec3 closedWorldPos{0.0f};    // computed when started
    glm::vec3 openWorldPos{0.0f};      // computed when started
    engine::AnimationCurve openCurve;  // kept for content; the motion is linear

    void Trigger() override;

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;

  private:
    float MotionTime() const override;
    void Place(float r) override;
    void Settle(bool open) override;
};

}  // namespace game
