#pragma once
// A floating text (such as "Miss") that rises from where it starts and scales along a curve.
#include <glm/vec2.hpp>
#include <string>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/level/Pools.h"

namespace engine {
class RectTransform;
class Text;
class FieldVisitor;
}  // namespace engine

namespace game {

class ScoreRiser : public engine::Behaviour {
    ENGINE_COMPONENT(ScoreRiser)
  public:
    Pools::pool myPool = Pools::pool::missRiser;  // the pool it returns to after its rise
    engine::Ref<engine::RectTransform> thisRect;
    engine::Ref<engine::Text> riserText;
    glm::vec2 startPos{0.0f};  // interface units
    float riseHeight = 150.0f;
    float riseTime = 0.5f;
    engine::AnimationCurve scaleCurve;
    bool runningCR = false;
    float timer = 0.0f;

    void VisitFields(engine::FieldVisitor& v) override;

    // Starts a rise, or restarts the running one from its beginning.
    void InitializeRiser(glm::vec2 inStartPos, const std::string& inRiserText, float fontSize);

  protected:
    void OnDisable() override;

  private:
    engine::Routine RiseCR();
};

}  // namespace game
