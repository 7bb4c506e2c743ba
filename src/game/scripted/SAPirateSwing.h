#pragma once
// A pirate swings forever on a rope hanging from this action's object: the object itself swings
// between two rotations on the game clock, and the animation is told at each turn of the swing.
// swingForward lives on the component, so pirates sharing one action share it.
#include <glm/vec3.hpp>

#include "engine/animation/AnimationCurve.h"
#include "engine/render/LineRenderer.h"
#include "game/common/ScriptedAction.h"

namespace game {

class SAPirateSwing : public ScriptedAction {
    ENGINE_COMPONENT(SAPirateSwing)
  public:
    // The phase window of the backward stroke.
    static constexpr float kBackStart = 0.4f;
    static constexpr float kBackEnd = 0.9f;

    float swingTime = 4.0f;   // seconds of a whole swing
    float offsetTime = 0.0f;  // added to the game time
    glm::vec3 parentAEuler{0.0f};
    glm::vec3 parentBEuler{0.0f};
    engine::AnimationCurve parentCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Ref<engine::GameObject> childGO;  // not read
    bool swingForward = false;
    engine::Ref<engine::LineRenderer> ropeRenderer;
    engine::Ref<engine::GameObject> handGO;  // optional

    engine::Routine RunScriptedAction(engine::Ref<Character> person) override;
    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
};

}  // namespace game
