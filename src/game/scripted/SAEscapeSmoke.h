#pragma once
// A smoke bomb goes off, the person gloats, then sneaks away along a route (optionally jumping
// first to a spot hidden by the smoke). Ends at the route's last node.
#include <vector>

#include "game/common/ScriptedAction.h"

namespace game {

class SAEscapeSmoke : public ScriptedAction {
    ENGINE_COMPONENT(SAEscapeSmoke)
  public:
    static constexpr float kGloatTime = 0.25f;

    engine::Ref<engine::GameObject> smokeBomb;      // optional
    engine::Ref<engine::GameObject> sneakTeleport;  // optional
    std::vector<engine::Ref<engine::GameObject>> sneakRoute;
    float sneakSpeed = 0.5f;       // m/s, also the animation speed
    float sneakRotation = 360.0f;  // degrees/s

    engine::Routine RunScriptedAction(engine::Ref<Character> person) override;
    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
