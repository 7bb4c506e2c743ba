#pragma once
// A sarcophagus blasts off, another crashes down elsewhere, and the alien stands beside it.
// Waits its start delay but checks no readiness.
#include <glm/vec3.hpp>

#include "game/common/ScriptedAction.h"

namespace game {

class SarcoLaunch : public ScriptedAction {
    ENGINE_COMPONENT(SarcoLaunch)
  public:
    static constexpr float kShakeTime = 0.5f;

    engine::Ref<engine::GameObject> sarcoLaunch;
    float launchTime = 5.0f;
    glm::vec3 launchLocalVector{0.0f, -1.0f, 0.0f};  // m/s in the launched object's frame
    float trailTime = 2.0f;                          // seconds its trail fades before removal
    float interimDelay = 0.0f;
    float landTime = 3.0f;
    engine::Ref<engine::GameObject> sarcoLandGO;
    engine::Ref<engine::GameObject> sarcoLandPosGO;
    engine::Ref<engine::GameObject> sarcoParticleGO;
    glm::vec3 alienEuler{0.0f, 180.0f, 0.0f};     // the alien's world rotation at the end
    glm::vec3 alienPosOffset{0.0f, -1.5f, 0.0f};  // world, from the landing spot
    float destroyDelay = 0.25f;

    engine::Routine RunScriptedAction(engine::Ref<Character> person) override;
    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
