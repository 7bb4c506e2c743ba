#include "game/scripted/SarcoLaunch.h"

#include "engine/base/Log.h"
#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Destroy.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/characters/Character.h"
#include "game/level/AudioManager.h"
#include "game/triggers/TriggerEffects.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SarcoLaunch);

engine::Routine SarcoLaunch::RunScriptedAction(engine::Ref<Character> person) {
    engine::Ref<SarcoLaunch> self(this);
    co_await engine::WaitSeconds(startDelay);
    if (!self) co_return;
    if (!sarcoLaunch || !sarcoLandGO || !sarcoLandPosGO || !sarcoParticleGO) {
        engine::Log::Error("{0}: sarcoLaunch, sarcoLandGO, sarcoLandPosGO and sarcoParticleGO must be set",
                           gameObject().name());
        co_return;
    }
    ShakeActiveCamera(kShakeTime);

    for (float elapsed = 0.0f; elapsed < launchTime; elapsed += engine::Time::deltaTime()) {
        if (!sarcoLaunch) break;
        sarcoLaunch->transform().Translate(launchLocalVector * engine::Time::deltaTime(),
                                           engine::Space::Self);
        co_await engine::NextFrame();
        if (!self) co_return;
    }
    if (sarcoLaunch) engine::Destroy(sarcoLaunch.Get(), trailTime);
    co_await engine::WaitSeconds(interimDelay);
    if (!self || !sarcoLandGO || !sarcoLandPosGO) co_return;

    sarcoLandGO->SetActive(true);
    const engine::Vector3 from = sarcoLandGO->transform().position();
    for (float elapsed = 0.0f; elapsed < landTime; elapsed += engine::Time::deltaTime()) {
        sarcoLandGO->transform().SetPosition(
            engine::Lerp(from, sarcoLandPosGO->transform().position(), elapsed / landTime));
        co_await engine::NextFrame();
        if (!self || !sarcoLandGO || !sarcoLandPosGO) co_return;
    }
    const engine::Vector3 landing = sarcoLandPosGO->transform().position();
    sarcoLandGO->transform().SetPosition(landing);
    if (sarcoParticleGO) {
        sarcoParticleGO->transform().SetParent(nullptr, true);
        sarcoParticleGO->SetActive(true);
    }
    ShakeActiveCamera(kShakeTime);
    PlayManagerSound(&AudioManager::shipCrashSFX);
    co_await engine::WaitSeconds(destroyDelay);
    if (!self) co_return;

    if (sarcoLandGO) engine::Destroy(sarcoLandGO.Get(), destroyDelay);
    if (!person) co_return;
    person->transform().SetPosition(landing + alienPosOffset);
    person->transform().SetRotation(engine::Euler(alienEuler));
}

void SarcoLaunch::VisitFields(engine::FieldVisitor& v) {
    ScriptedAction::VisitFields(v);
    v.Field("sarcoLaunch", sarcoLaunch);
    v.Field("launchTime", launchTime);
    v.Field("launchLocalVector", launchLocalVector);
    v.Field("trailTime", trailTime);
    v.Field("interimDelay", interimDelay);
    v.Field("landTime", landTime);
    v.Field("sarcoLandGO", sarcoLandGO);
    v.Field("sarcoLandPosGO", sarcoLandPosGO);
    v.Field("sarcoParticleGO", sarcoParticleGO);
    v.Field("alienEuler", alienEuler);
    v.Field("alienPosOffset", alienPosOffset);
    v.Field("destroyDelay", destroyDelay);
}

}  // namespace game
