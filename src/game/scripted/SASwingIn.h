#pragma once
// The person swings in on a rope hanging from this action's object (the person already hangs
// from it), lets go and falls onto a landing spot. Ends once it has landed and a landing wait,
// counted from the let-go, has passed.
#include <glm/vec3.hpp>

#include "engine/animation/AnimationCurve.h"
#include "engine/render/LineRenderer.h"
#include "game/common/ScriptedAction.h"

namespace game {

class SASwingIn : public ScriptedAction {
    ENGINE_COMPONENT(SASwingIn)
  public:
    static constexpr float kLandTurnSpeed = 360.0f;  // degrees/s while falling

    float swingTime = 4.0f;
    glm::vec3 parentBEuler{0.0f};  // where the swing ends, degrees
    engine::AnimationCurve parentCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Ref<engine::GameObject> landGO;
    glm::vec3 landRotation{0.0f};  // not read: the landing spot's own rotation counts
    float fallSpeed = 0.0f;        // m/s
    engine::Ref<engine::LineRenderer> ropeRenderer;
    engine::Ref<engine::GameObject> handGO;  // optional
    float landWait = 3.0f;

    engine::Routine RunScriptedAction(engine::Ref<Character> person) override;
    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
};

}  // namespace game
