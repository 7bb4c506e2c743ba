#pragma once
// The tool-change button and the swap between scanner and gun. Owns both tools' target poses
// (local to the parent the button, the tools and the wield anchors share), animates the swap,
// puts the chosen gun and scanner skins in place when it is enabled, and hides everything when a
// level ends.
#include "engine/animation/AnimationCurve.h"
#include "engine/base/MathTypes.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class ChangeTool : public engine::Behaviour {
    ENGINE_COMPONENT(ChangeTool)
  public:
    static constexpr float kHideTime = 0.5f;  // HideAll's shrink, whatever swapTime is

    float swapTime = 0.5f;             // seconds of a swap, and of the button growing in
    engine::AnimationCurve swapCurve;  // swap progress to the start-to-target blend
    engine::Ref<engine::Transform> wieldGunTransform;
    engine::Ref<engine::Transform> wieldScannerTransform;
    engine::Vector3 toolChangeScale{1.0f};  // the button's full scale; base scale of a stowed tool
    engine::Vector3 scannerTargetPos{0.0f};
    engine::Quaternion scannerTargetRot{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vector3 scannerTargetScale{0.0f};
    engine::Vector3 gunTargetPos{0.0f};
    engine::Quaternion gunTargetRot{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vector3 gunTargetScale{0.0f};
    engine::Ref<engine::GameObject> bouncyArrowPrompt;

    // true brings the scanner out and stows the gun, false the reverse.
    virtual engine::Routine SwapTools(bool scanOut);
    // Grows the button from nothing to toolChangeScale over swapTime.
    engine::Routine LerpInToolChange();
    // After `delay` seconds, shrinks the button and both tools to nothing and deactivates the button.
    virtual void HideAll(float delay);
    engine::Routine HideAllCR(float delay);
    void ShowArrowPrompt(bool show);

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void OnEnable() override;

  private:
    // Replaces the level's gun and scanner with copies of the chosen skins.
    void SpawnSkins();
};

}  // namespace game
