#pragma once
// Colours each character of a text from a gradient that runs along the text over time.
#include "engine/animation/Gradient.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
class FieldVisitor;
}  // namespace engine

namespace game {

class RainbowText : public engine::Behaviour {
    ENGINE_COMPONENT(RainbowText)
  public:
    engine::Ref<engine::Text> m_TextComponent;
    float refreshSpeed = 0.0f;  // seconds between recolourings
    engine::Gradient colorGradient;

    void VisitFields(engine::FieldVisitor& v) override;

    // The gradient position of character `index` at game time `time`.
    static float GradientPosition(float time, int index);

  protected:
    void OnEnable() override;

  private:
    engine::Routine RefreshCR();
    void Recolour();
};

}  // namespace game
