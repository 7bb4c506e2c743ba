#include "game/scripted/SADestroyPortalAndShootDownUFO.h"

#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/characters/Character.h"
#include "game/characters/UFORotate.h"
#include "game/flow/GameControl.h"
#include "game/level/AudioManager.h"
#include "game/level/LevelControl.h"
#include "game/level/PlayerCharacter.h"
#include "game/triggers/TriggerActivateGameObject.h"
#include "game/triggers/TriggerEffects.h"
#include "game/triggers/TriggerExplodeRigidbody.h"
#include "game/triggers/TriggerSpinObject.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SADestroyPortalAndShootDownUFO);

namespace {

void Show(const engine::Ref<engine::GameObject>& o, bool show) {
    if (o) o->SetActive(show);
}

}  // namespace

// The portal, the King's run-off and the UFO's late explosion run on this action beside the
// main sequence, which moves the King, then crashes the UFO, then blows the player back.
engine::Routine SADestroyPortalAndShootDownUFO::RunScriptedAction(engine::Ref<Character> king) {
    engine::Ref<SADestroyPortalAndShootDownUFO> self(this);
    Status verdict = Status::stop;
    co_await WaitWhilePaused(king, verdict);
    if (verdict != Status::run) co_return;
    if (!ufoWaypoint || !ufoParent || !ufoCrashWaypoint) {
        engine::Log::Error("{0}: ufoWaypoint, ufoParent and ufoCrashWaypoint must be set",
                           gameObject().name());
        co_return;
    }

    if (spinObjectTrigger) spinObjectTrigger->Trigger();
    if (kingExplodeRigidbody) kingExplodeRigidbody->Trigger();
    StartRoutine(PortalDestructionCR());
    PlayManagerSound(&AudioManager::carCrashSFX);

    while (true) {
        engine::Transform& t = king->transform();
        const engine::Vector3 goal = ufoWaypoint->transform().position();
        t.SetPosition(engine::MoveTowards(t.position(), goal, kingMoveSpeed * engine::Time::deltaTime()));
        if (engine::SamePosition(t.position(), goal)) break;
        co_await engine::NextFrame();
        if (!self || !king || !ufoWaypoint) co_return;
    }

    StartRoutine(KingRunOffCR(king));
    Show(ufoImpactExplosion, true);
    if (activateUFOExplosions) activateUFOExplosions->Trigger();
    PlayManagerSound(&AudioManager::carCrashSFX);
    if (UFORotate* sway = ufoRotate.Get()) {
        sway->rotationSpeeds *= 0.5f;
        sway->minRotation *= 2.0f;
        sway->maxRotation *= 2.0f;
    }
    const engine::Vector3 ufoStart = ufoParent->transform().position();
    const engine::Quaternion ufoStartRotation = ufoParent->transform().rotation();
    StartRoutine(DelayedUFOExplosionCR());

    float nextBang = 0.0f;
    for (float elapsed = 0.0f; elapsed < ufoCrashTime; elapsed += engine::Time::deltaTime()) {
        const float u = ufoCrashCurve.Evaluate(elapsed / ufoCrashTime);
        const engine::Transform& rest = ufoCrashWaypoint->transform();
        ufoParent->transform().SetPositionAndRotation(engine::Lerp(ufoStart, rest.position(), u),
                                                      engine::Lerp(ufoStartRotation, rest.rotation(), u));
        if (elapsed >= nextBang) {
            PlayManagerSound(&AudioManager::explosionSFX, kBangPitchVariation);
            nextBang += kBangInterval;
        }
        co_await engine::NextFrame();
        if (!self || !ufoParent || !ufoCrashWaypoint) co_return;
    }
    if (activateUFOExplosions) activateUFOExplosions->ResetTrigger();
    PlayManagerSound(&AudioManager::carCrashSFX);
    ufoParent->transform().SetPositionAndRotation(ufoCrashWaypoint->transform().position(),
                                                  ufoCrashWaypoint->transform().rotation());
    if (UFORotate* sway = ufoRotate.Get()) sway->SetEnabled(false);
    co_await BlowBackCR();
}

// Per node: the turn follows the share of the leg covered, smoothed; arriving starts the next
// node in the same frame. The last leg is the slow getting-up, after the rescue room shows.
engine::Routine SADestroyPortalAndShootDownUFO::BlowBackCR() {
    engine::Ref<SADestroyPortalAndShootDownUFO> self(this);
    LevelControl* level = GameControl::CurrentLevel();
    engine::Ref<PlayerCharacter> player = level ? level->levelPlayer : engine::Ref<PlayerCharacter>{};
    if (!player) {
        engine::Log::Error("{0}: no level player to blow back", gameObject().name());
        co_return;
    }
    float speed = flyBackSpeed;
    for (size_t i = 0; i < playerFlyBack.size(); ++i) {
        const engine::Ref<engine::GameObject> node = playerFlyBack[i];
        if (!node) continue;
        const engine::Quaternion startRotation = player->transform().rotation();
        const engine::Quaternion targetRotation = node->transform().rotation();
        const float total = glm::distance(player->transform().position(), node->transform().position());
        if (i + 1 == playerFlyBack.size()) {
            Show(rescueRoom, true);
            co_await engine::WaitSeconds(endDelay);
            if (!self || !player || !node) co_return;
            speed = getUpSpeed;
        }
        while (true) {
            engine::Transform& t = player->transform();
            const engine::Vector3 goal = node->transform().position();
            t.SetPosition(engine::MoveTowards(t.position(), goal, speed * engine::Time::deltaTime()));
            const float s =
                total > 0.0f ? engine::Clamp01((total - glm::distance(t.position(), goal)) / total) : 1.0f;
            t.SetRotation(engine::Lerp(startRotation, targetRotation, s * s * (3.0f - 2.0f * s)));
            if (engine::SamePosition(t.position(), goal)) break;
            co_await engine::NextFrame();
            if (!self || !player) co_return;
            if (!node) break;
        }
    }
}

engine::Routine SADestroyPortalAndShootDownUFO::PortalDestructionCR() {
    if (portalPillarExplodeRigidbody) portalPillarExplodeRigidbody->Trigger();
    Show(portalExplosion, true);
    co_await engine::WaitSeconds(kPortalHideDelay);
    Show(portalGameObject, false);
    if (showPortalRoom) showPortalRoom->ResetTrigger();
    Show(portalZapping, false);
}

engine::Routine SADestroyPortalAndShootDownUFO::KingRunOffCR(engine::Ref<Character> king) {
    while (king && runoffWaypoint) {
        engine::Transform& t = king->transform();
        const engine::Vector3 goal = runoffWaypoint->transform().position();
        t.SetPosition(engine::MoveTowards(t.position(), goal, kingMoveSpeed * engine::Time::deltaTime()));
        if (engine::SamePosition(t.position(), goal)) co_return;
        co_await engine::NextFrame();
    }
}

engine::Routine SADestroyPortalAndShootDownUFO::DelayedUFOExplosionCR() {
    co_await engine::WaitSeconds(kUFOExplosionAt * ufoCrashTime);
    if (ufoExplodeRigidbody) ufoExplodeRigidbody->Trigger();
    Show(ufoCrashExplosion, true);
}

void SADestroyPortalAndShootDownUFO::VisitFields(engine::FieldVisitor& v) {
    ScriptedAction::VisitFields(v);
    v.Field("portalGameObject", portalGameObject);
    v.Field("portalExplosion", portalExplosion);
    v.Field("portalZapping", portalZapping);
    v.Field("ufoImpactExplosion", ufoImpactExplosion);
    v.Field("ufoCrashExplosion", ufoCrashExplosion);
    v.Field("activateUFOExplosions", activateUFOExplosions);
    v.Field("ufoWaypoint", ufoWaypoint);
    v.Field("runoffWaypoint", runoffWaypoint);
    v.Field("kingMoveSpeed", kingMoveSpeed);
    v.Field("ufoCrashWaypoint", ufoCrashWaypoint);
    v.Field("spinObjectTrigger", spinObjectTrigger);
    v.Field("ufoParent", ufoParent);
    v.Field("ufoRotate", ufoRotate);
    v.Field("ufoCrashTime", ufoCrashTime);
    v.Field("ufoCrashCurve", ufoCrashCurve);
    v.Field("portalPillarExplodeRigidbody", portalPillarExplodeRigidbody);
    v.Field("kingExplodeRigidbody", kingExplodeRigidbody);
    v.Field("ufoExplodeRigidbody", ufoExplodeRigidbody);
    v.Field("playerFlyBack", playerFlyBack);
    v.Field("flyBackSpeed", flyBackSpeed);
    v.Field("getUpSpeed", getUpSpeed);
    v.Field("endDelay", endDelay);
    v.Field("rescueRoom", rescueRoom);
    v.Field("showPortalRoom", showPortalRoom);
}

}  // namespace game
