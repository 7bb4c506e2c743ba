#pragma once
// Fits the field of view of the camera on its object to the screen's aspect ratio, once, when
// started: taller screens get a wider view so the scene's width stays in sight.
#include "engine/core/Behaviour.h"

namespace game {

class CamSetting : public engine::Behaviour {
    ENGINE_COMPONENT(CamSetting)
  public:
    // Vertical field of view in degrees for a screen of the given size in pixels.
    static float FieldOfViewFor(int screenWidth, int screenHeight);

  protected:
    void Start() override;
};

}  // namespace game
