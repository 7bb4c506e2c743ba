#pragma once
// Blends the scene's ambient colours and fog to an end set (and switches the sky) when
// triggered, and back to the start set when reset; a command mid-blend turns it round.
#include "engine/base/MathTypes.h"
#include "engine/render/MaterialRef.h"
#include "game/common/Triggerable.h"

namespace game {

class ModifyLighting : public Triggerable {
    ENGINE_COMPONENT(ModifyLighting)
  public:
    bool changeSky = false;
    float startDelay = -1.0f;
    engine::Color skyColorStart{0.212f, 0.227f, 0.259f, 1.0f};
    engine::Color equatorColorStart{0.114f, 0.125f, 0.133f, 1.0f};
    engine::Color groundColorStart{0.047f, 0.043f, 0.035f, 1.0f};
    engine::Color skyColorEnd{0.212f, 0.227f, 0.259f, 1.0f};
    engine::Color equatorColorEnd{0.114f, 0.125f, 0.133f, 1.0f};
    engine::Color groundColorEnd{0.047f, 0.043f, 0.035f, 1.0f};
    bool changeFog = false;
    engine::Color fogColorStart{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Color fogColorEnd{0.5f, 0.5f, 0.5f, 1.0f};
    float triggerTime = 0.01f;  // seconds of the blend
    bool changing = false;
    bool trigger = false;
    bool changeSkyBox = false;
    engine::MaterialRef skyBoxStart;
    engine::MaterialRef skyBoxEnd;

    void Trigger() override;
    void ResetTrigger() override;

    void VisitFields(engine::FieldVisitor& v) override;

  private:
    engine::Routine BlendCR();
    void Apply(float f) const;
};

}  // namespace game
