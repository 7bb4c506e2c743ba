#pragma once
// The finale of the portal level: a blast destroys the portal and throws the Alien King (the
// person) into his UFO, the UFO crashes, and the player is blown back into the rescue room.
// No start delay; readiness is checked once, pausing.
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "game/common/ScriptedAction.h"

namespace game {

class TriggerActivateGameObject;
class TriggerExplodeRigidbody;
class TriggerSpinObject;
class UFORotate;

class SADestroyPortalAndShootDownUFO : public ScriptedAction {
    ENGINE_COMPONENT(SADestroyPortalAndShootDownUFO)
  public:
    static constexpr float kPortalHideDelay = 0.25f;
    static constexpr float kBangInterval = 0.5f;  // seconds between crash bangs
    static constexpr float kBangPitchVariation = 0.05f;
    static constexpr float kUFOExplosionAt = 0.9f;  // of the crash time

    engine::Ref<engine::GameObject> portalGameObject;
    engine::Ref<engine::GameObject> portalExplosion;
    engine::Ref<engine::GameObject> portalZapping;
    engine::Ref<engine::GameObject> ufoImpactExplosion;
    engine::Ref<engine::GameObject> ufoCrashExplosion;
    engine::Ref<TriggerActivateGameObject> activateUFOExplosions;
    engine::Ref<engine::GameObject> ufoWaypoint;     // where the blast throws the King
    engine::Ref<engine::GameObject> runoffWaypoint;  // where he goes next
    float kingMoveSpeed = 10.0f;                     // m/s of both of his moves
    engine::Ref<engine::GameObject> ufoCrashWaypoint;
    engine::Ref<TriggerSpinObject> spinObjectTrigger;
    engine::Ref<engine::GameObject> ufoParent;
    engine::Ref<UFORotate> ufoRotate;  // made wilder at the impact, switched off after the crash
    float ufoCrashTime = 0.0f;
    engine::AnimationCurve ufoCrashCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Ref<TriggerExplodeRigidbody> portalPillarExplodeRigidbody;
    engine::Ref<TriggerExplodeRigidbody> kingExplodeRigidbody;
    engine::Ref<TriggerExplodeRigidbody> ufoExplodeRigidbody;
    std::vector<engine::Ref<engine::GameObject>> playerFlyBack;
    float flyBackSpeed = 10.0f;
    float getUpSpeed = 0.1f;  // m/s of the last leg
    float endDelay = 1.0f;    // before the last leg
    engine::Ref<engine::GameObject> rescueRoom;
    engine::Ref<TriggerActivateGameObject> showPortalRoom;

    engine::Routine RunScriptedAction(engine::Ref<Character> person) override;
    void VisitFields(engine::FieldVisitor& v) override;

  private:
    engine::Routine PortalDestructionCR();
    engine::Routine KingRunOffCR(engine::Ref<Character> king);
    engine::Routine DelayedUFOExplosionCR();
    engine::Routine BlowBackCR();
};

}  // namespace game
