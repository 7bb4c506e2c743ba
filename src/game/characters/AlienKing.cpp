#include "game/characters/AlienKing.h"

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/characters/Character.h"
#include "game/common/Constants.h"
#include "game/common/ScriptedAction.h"
#include "game/flow/GameControl.h"
#include "game/level/CameraControl.h"
#include "game/level/LevelControl.h"
#include "game/level/PlayerCharacter.h"
#include "game/tools/ChangeTool.h"
#include "game/ui/UIControl.h"
#include "game/ui/UITalkText.h"

namespace game {

ENGINE_REGISTER_COMPONENT(AlienKing);

namespace {

constexpr float kToolHideDelay = 1.0f;

// The camera rig the player sees through (the level camera's transform).
engine::Transform* CameraRig() {
    GameControl* gc = GameControl::inst.Get();
    CameraControl* cam = gc ? gc->activeCamera() : nullptr;
    return cam ? &cam->transform() : nullptr;
}

PlayerCharacter* Player() {
    LevelControl* level = GameControl::CurrentLevel();
    return level ? level->levelPlayer.Get() : nullptr;
}

// The camera's resting pitch on the player's rig.
glm::quat LevelPitch() {
    return engine::Euler(12.0f, 0.0f, 0.0f);
}

}  // namespace

glm::vec3 AlienKing::HeadPoint() const {
    const engine::Transform& t = transform();
    return t.position() + t.rotation() * Constants::playerCamHeight;
}

// Frame by frame, from the frame the level controller starts it (R0):
//   R0: the name goes into the dialogue box; the King is waited for until he is down (Dead).
//   Then 2.8 s of getting up (unless he rants without an animation change), then the
//     scriptedBeforeRant list, awaited.
//   Swing: the dialogue box shows and its show time is the swing time; the tools hide 1 s later.
//     The swing's first step lands in the frame it starts; one more frame passes after it.
//   Lines: each shows in the frame the previous one ends and is held from the next frame on.
//   After the last line the box hides and the escape list starts in the same frame; the camera
//     returns before, after or without waiting for it, as the flags say.
engine::Routine AlienKing::Rant() {
    UIControl* ui = UIControl::inst.Get();
    if (ui) {
        if (engine::Text* name = ui->talkNameText.Get()) name->text = alienKingName;
        if (UITalkText* talk = ui->alienKingTalkText.Get()) talk->ClearText();
    }
    const engine::Ref<Character> king = myCharacter;
    if (!king) {
        engine::Log::Error("{0}: the Alien King has no character to rant with", gameObject().name());
        co_return;
    }
    while (king && king->currentStatus != CharacterStatus::Dead) co_await engine::NextFrame();
    if (!king) co_return;

    if (rantFromKnees) {
        king->SetAnim(CharacterAnim::Get_Up_Fail, false);
        co_await engine::WaitSeconds(kGetUpTime);
    } else if (!rantWithNoAnimChange) {
        king->SetAnim(CharacterAnim::Get_Up_Stand, false);
        co_await engine::WaitSeconds(kGetUpTime);
    }
    if (!king) co_return;

    if (!interactBeforeRant.empty())
        engine::Log::Warning("{0}: Migrate interact before rant to scripted rant", gameObject().name());
    if (!scriptedBeforeRant.empty()) {
        co_await king->StartRoutine(king->RunScriptedActions(scriptedBeforeRant, CharacterStatus::Dead));
        if (!king) co_return;
    }

    // The swing: from where the camera and the player are now to the King's close-up.
    engine::Transform* cam = CameraRig();
    PlayerCharacter* player = Player();
    const glm::vec3 camStartPos = cam ? cam->position() : glm::vec3(0.0f);
    const glm::quat camStartRot = cam ? cam->rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::quat playerStartRot =
        player ? player->transform().rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::quat playerEndRot =
        player ? engine::LookRotation(transform().position() - player->transform().position())
               : playerStartRot;
    const glm::vec3 camTargetPos = transform().position() + transform().rotation() * rantLocalCamPos;
    const glm::quat camTargetRot = transform().rotation() * rantLocalCamRot;

    const float swingTime = UIControl::ShowUIElement(ui ? ui->alienKingUI : engine::Ref<UITransition>());
    if (LevelControl* level = GameControl::CurrentLevel())
        if (ChangeTool* tools = level->changeTool.Get(); tools && tools->isActiveAndEnabled())
            tools->HideAll(kToolHideDelay);

    auto swingTo = [&](float t) {
        if (PlayerCharacter* p = Player())
            p->transform().SetRotation(engine::Lerp(playerStartRot, playerEndRot, t));
        if (engine::Transform* c = CameraRig()) {
            c->SetPosition(engine::Lerp(camStartPos, camTargetPos, t));
            c->SetRotation(engine::Lerp(camStartRot, camTargetRot, t));
        }
    };
    if (zoom) {
        if (swingTime <= 0.0f) swingTo(1.0f);  // no box to time it: straight to the close-up
        for (float elapsed = 0.0f; elapsed < swingTime; co_await engine::NextFrame()) {
            elapsed += engine::Time::deltaTime();
            swingTo(elapsed / swingTime);
        }
    }
    co_await engine::NextFrame();
    if (!king) co_return;

    king->StartStopTalking(true, true);
    for (const Dialogue& line : rant) {
        if (line.IsEmpty()) continue;
        PresentDialogueLine(line);
        king->ChangeExpression(line.face);
        if (!rantFromKnees) {
            king->SetAnim(line.animation, true);
            king->StartStopTalking(true, true);
        }
        co_await HoldDialogueLine(line.maxWaitTime);
        if (!king) co_return;
    }

    king->StartStopTalking(false, true);
    king->ChangeExpression(FacialExpressions::Frowning);
    ui = UIControl::inst.Get();
    UIControl::HideUIElement(ui ? ui->alienKingUI : engine::Ref<UITransition>());
    if (moveCameraBeforeEscape) StartRoutine(ReturnCamera());
    const engine::RoutineHandle escape =
        king->StartRoutine(king->RunScriptedActions(king->scriptedEscape, CharacterStatus::Dead));

    if (waitForEscape)
        co_await escape;
    else if (manualDelayWaitAfterRant > 0.0f)
        co_await engine::WaitSeconds(manualDelayWaitAfterRant);

    if (!moveCameraBeforeEscape) co_await ReturnCamera();
}

// The first step lands in the frame it starts; the last one, at t = 1, reaches the rest pose.
engine::Routine AlienKing::ReturnCamera() {
    engine::Transform* cam = CameraRig();
    if (!cam) {
        engine::Log::Error("{0}: no active camera to return", gameObject().name());
        co_return;
    }
    const glm::vec3 startPos = cam->localPosition();
    const glm::quat startRot = keeplookingTowardsAlienKing ? cam->rotation() : cam->localRotation();

    for (float elapsed = 0.0f; elapsed < kCameraReturnTime; co_await engine::NextFrame()) {
        elapsed += engine::Time::deltaTime();
        const float t = 2.0f * elapsed;
        if (!(cam = CameraRig())) co_return;
        if (keeplookingTowardsAlienKing) {
            const PlayerCharacter* player = Player();
            const glm::vec3 eye =
                (player ? player->transform().position() : cam->position()) + Constants::playerCamHeight;
            cam->SetRotation(engine::Lerp(startRot, engine::LookRotation(HeadPoint() - eye), t));
        } else {
            cam->SetLocalRotation(engine::Lerp(startRot, LevelPitch(), t));
        }
        cam->SetLocalPosition(engine::Lerp(startPos, Constants::playerCamHeight, t));
    }

    if (keeplookingTowardsAlienKing) {
        lookingAtKing = true;
        StartRoutine(KeepLookingTowardsAlienKing());
    }
}

engine::Routine AlienKing::KeepLookingTowardsAlienKing() {
    while (lookingAtKing) {
        if (engine::Transform* cam = CameraRig()) cam->LookAt(HeadPoint());
        co_await engine::NextFrame();
    }
    engine::Transform* cam = CameraRig();
    if (!cam) co_return;
    const glm::quat from = cam->localRotation();
    for (float elapsed = 0.0f; elapsed < kCameraReturnTime; co_await engine::NextFrame()) {
        elapsed += engine::Time::deltaTime();
        if ((cam = CameraRig())) cam->SetLocalRotation(engine::Lerp(from, LevelPitch(), 2.0f * elapsed));
    }
    if ((cam = CameraRig())) cam->SetLocalRotation(LevelPitch());
}

void AlienKing::VisitFields(engine::FieldVisitor& v) {
    v.Field("myCharacter", myCharacter);
    v.Field("rantFromKnees", rantFromKnees);
    v.Field("rantWithNoAnimChange", rantWithNoAnimChange);
    v.Field("rant", rant);
    v.Field("rantLocalCamPos", rantLocalCamPos);
    v.Field("rantLocalCamRot", rantLocalCamRot);
    v.Field("badMood", badMood);
    v.Field("moveCameraBeforeEscape", moveCameraBeforeEscape);
    v.Field("keeplookingTowardsAlienKing", keeplookingTowardsAlienKing);
    v.Field("waitForEscape", waitForEscape);
    v.Field("zoom", zoom);
    v.Field("manualDelayWaitAfterRant", manualDelayWaitAfterRant);
    v.Field("lookingAtKing", lookingAtKing);
    v.Field("interactBeforeRant", interactBeforeRant);
    v.Field("scriptedBeforeRant", scriptedBeforeRant);
    v.Field("alienKingName", alienKingName);
}

}  // namespace game
