#include "game/scripted/SAEscapeDino.h"

#include "engine/base/Log.h"
#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/services/Haptics.h"
#include "game/characters/Character.h"
#include "game/level/AudioManager.h"
#include "game/triggers/TriggerEffects.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SAEscapeDino);

void SAEscapeDino::SetMouth(float open) const {
    headGO->transform().SetLocalRotation(
        engine::Lerp(engine::Euler(headCloseEuler), engine::Euler(headOpenEuler), open));
    jawGO->transform().SetLocalRotation(
        engine::Lerp(engine::Euler(jawCloseEuler), engine::Euler(jawOpenEuler), open));
}

// Each blend applies the value for the elapsed time, then waits a frame; the elapsed time grows
// by the frame time after the wait. The person reacts in the first frame whose elapsed time is
// past the mouth-opening moment, and the object drops likewise past the drop moment.
engine::Routine SAEscapeDino::RunScriptedAction(engine::Ref<Character> person) {
    engine::Ref<SAEscapeDino> self(this);
    Status verdict = Status::stop;
    co_await StandardPreamble(person, verdict);
    if (verdict != Status::run) co_return;
    if (!dinoGO || !headGO || !jawGO || !dropObject) {
        engine::Log::Error("{0}: dinoGO, headGO, jawGO and dropObject must be set", gameObject().name());
        co_return;
    }
    auto present = [&] { return self && person && dinoGO && headGO && jawGO; };

    const bool isKing = static_cast<bool>(person->alienKingScript);
    person->SetAnim(beforeBiteAnim, false);
    person->ChangeExpression(beforeBiteExpression);
    person->StartStopTalking(talking, isKing);

    engine::Transform& body = person->transform();
    const engine::Quaternion startRotation = body.rotation() * engine::Euler(dinoStartOffsetEuler);
    const engine::Quaternion endRotation = body.rotation() * engine::Euler(dinoEndOffsetEuler);
    const float mouthMoment = dinoRotateTime * dinoMouthOpenPercent;

    engine::Transform& dino = dinoGO->transform();
    dino.SetPosition(body.position() + body.rotation() * dinoStartOffsetPos);
    dino.SetRotation(startRotation);
    dino.SetLocalScale(body.lossyScale() * dinoStartOffsetScale);
    SetMouth(0.0f);
    dropObject->transform().SetPosition(body.position() + engine::Vector3(0.0f, dropHeight, 0.0f));
    dinoGO->SetActive(true);

    bool reacted = false;
    for (float elapsed = 0.0f; elapsed < dinoRotateTime; elapsed += engine::Time::deltaTime()) {
        dinoGO->transform().SetRotation(engine::Lerp(startRotation, endRotation, elapsed / dinoRotateTime));
        if (elapsed > mouthMoment) {
            if (!reacted) {
                reacted = true;
                person->SetAnim(afterBiteAnim, false);
                person->ChangeExpression(FacialExpressions::Shocked);
                person->StartStopTalking(false, isKing);
            }
            SetMouth((elapsed - mouthMoment) / (dinoRotateTime - mouthMoment));
        }
        co_await engine::NextFrame();
        if (!present()) co_return;
    }
    dinoGO->transform().SetRotation(endRotation);
    SetMouth(1.0f);
    person->transform().SetParent(&dinoGO->transform(), true);
    PlayManagerSound(&AudioManager::biteSFX);
    engine::Haptics::LightImpact();

    for (float elapsed = 0.0f; elapsed < dinoBiteTime; elapsed += engine::Time::deltaTime()) {
        SetMouth(1.0f - elapsed / dinoBiteTime);
        co_await engine::NextFrame();
        if (!present()) co_return;
    }
    SetMouth(0.0f);

    const float dropMoment = dinoRotateTime * dropObjectPercent;
    for (float elapsed = 0.0f; elapsed < dinoRotateTime; elapsed += engine::Time::deltaTime()) {
        dinoGO->transform().SetRotation(engine::Lerp(endRotation, startRotation, elapsed / dinoRotateTime));
        if (elapsed > dropMoment && dropObject && !dropObject->activeSelf()) dropObject->SetActive(true);
        co_await engine::NextFrame();
        if (!present()) co_return;
    }
    co_await engine::WaitSeconds(kEndWait);
}

void SAEscapeDino::VisitFields(engine::FieldVisitor& v) {
    ScriptedAction::VisitFields(v);
    v.Field("dropObject", dropObject);
    v.Field("dinoGO", dinoGO);
    v.Field("headGO", headGO);
    v.Field("jawGO", jawGO);
    v.Field("beforeBiteAnim", beforeBiteAnim);
    v.Field("beforeBiteExpression", beforeBiteExpression);
    v.Field("afterBiteAnim", afterBiteAnim);
    v.Field("talking", talking);
    v.Field("dinoStartOffsetPos", dinoStartOffsetPos);
    v.Field("dinoStartOffsetEuler", dinoStartOffsetEuler);
    v.Field("dinoStartOffsetScale", dinoStartOffsetScale);
    v.Field("dinoRotateTime", dinoRotateTime);
    v.Field("dinoMouthOpenPercent", dinoMouthOpenPercent);
    v.Field("dinoEndOffsetEuler", dinoEndOffsetEuler);
    v.Field("dinoBiteTime", dinoBiteTime);
    v.Field("headOpenEuler", headOpenEuler);
    v.Field("headCloseEuler", headCloseEuler);
    v.Field("jawOpenEuler", jawOpenEuler);
    v.Field("jawCloseEuler", jawCloseEuler);
    v.Field("dropObjectPercent", dropObjectPercent);
    v.Field("dropHeight", dropHeight);
}

}  // namespace game
