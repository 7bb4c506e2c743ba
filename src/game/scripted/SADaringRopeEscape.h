#pragma once
// The person swings away on a rope hanging from this action's object, catching it part-way
// through the swing, then lets go and flies along a route, spinning.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/render/LineRenderer.h"
#include "game/common/ScriptedAction.h"

namespace game {

class SADaringRopeEscape : public ScriptedAction {
    ENGINE_COMPONENT(SADaringRopeEscape)
  public:
    // Swing angles about x, degrees. The person catches the rope once the swing, measured as the
    // angle the curve puts it at, has got from xStart as far as xRopeCatch.
    float xStart = 0.0f;
    float xRopeCatch = 0.0f;
    float xEnd = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> flyingWaypoints;
    float swingTime = 4.0f;
    engine::AnimationCurve swingCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float flySpeed = 8.0f;                       // m/s
    engine::Ref<engine::GameObject> spinObject;  // spun during the flight
    glm::vec3 rotatePoint{0.0f, 1.8f, 0.0f};     // in the spun object's frame
    glm::vec3 rotateAxis{0.0f, 0.0f, 1.0f};      // not read: the spin is about the object's forward
    float rotateSpeed = 1440.0f;                 // degrees/s
    engine::Ref<engine::LineRenderer> ropeRenderer;
    engine::Ref<engine::GameObject> handGO;  // optional

    engine::Routine RunScriptedAction(engine::Ref<Character> person) override;
    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
};

}  // namespace game
