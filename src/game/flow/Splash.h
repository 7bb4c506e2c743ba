#pragma once
// The start-up scene's one component: loads the main scene behind the splash picture and
// switches to it with a fade through a full-screen foreground image.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace game {

class Splash : public engine::Behaviour {
    ENGINE_COMPONENT(Splash)
  public:
    engine::Ref<engine::Image> foreGround;  // its alpha is faded; the other channels stay
    float fadeTime = 0.5f;                  // seconds, for each of the two fades

    engine::Routine StartCR();

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;

  private:
    engine::Routine Fade(bool out);
    void SetAlpha(float alpha);

    engine::Color remembered_{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace game
