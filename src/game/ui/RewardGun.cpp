#include "game/ui/RewardGun.h"

#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/characters/Character.h"
#include "game/common/Constants.h"
#include "game/tools/Gun.h"
#include "game/ui/DisplayReward.h"

namespace game {

ENGINE_REGISTER_COMPONENT(RewardGun);

void RewardGun::VisitFields(engine::FieldVisitor& v) {
    Reward::VisitFields(v);
    v.Field("firePowerDemo", firePowerDemo);
    v.Field("firePowerDemoPos", firePowerDemoPos);
    v.Field("firePowerDemoRot", firePowerDemoRot);
    v.Field("victoryDemoPos", victoryDemoPos);
    v.Field("victoryDemoRot", victoryDemoRot);
    v.Field("gunScript", gunScript);
}

void RewardGun::OnDisable() {
    demoRunning_ = false;
}  // its sequence stops with the object

void RewardGun::Preview(bool preview) {
    ResetTargetDummy();
    if (!preview) {
        firePowerDemo = false;
        return;
    }
    if (gunScript && !demoRunning_) StartRoutine(FirePowerDemoCR());
}

// Dancing in its disguise (skeleton hidden), back on its mark.
void RewardGun::ResetTargetDummy() {
    Character* dummy = targetDummy.Get();
    if (!dummy) return;
    dummy->SetAnim(Character::Anim::DanceClap, false);
    dummy->ChangeExpression(Character::FacialExpressions::Smug);
    dummy->SetCurrentStatus(Character::Status::Default);
    dummy->SetMeshLayer(true, Constants::layerHide);
    dummy->SetMeshLayer(false, Constants::layerShow);
    const DisplayReward* stands = display();
    if (const engine::GameObject* mark = stands ? stands->demoGunTargetDummyResetGO_Menu.Get() : nullptr) {
        engine::Transform& t = dummy->transform();
        t.SetLocalPosition(mark->transform().localPosition());
        t.SetLocalRotation(mark->transform().localRotation());
        t.SetLocalScale(mark->transform().localScale());
    }
}

// Frame by frame, from the frame Preview(true) starts it:
//   1 s into the firing pose (the first step in this frame);
//   then a shot at the dummy, and again every 3 s while firePowerDemo holds; clearing it ends
//     the wait in the next frame;
//   1 s back to the turning pose; in the frame after, the pose is exact and turning resumes.
engine::Routine RewardGun::FirePowerDemoCR() {
    demoRunning_ = true;
    rotating = false;
    firePowerDemo = true;
    engine::Transform& t = transform();
    const glm::vec3 startPos = t.localPosition();
    const glm::quat startRot = t.localRotation();
    const glm::vec3 demoPos = victoryDisplay ? victoryDemoPos : firePowerDemoPos;
    const glm::quat demoRot = engine::Euler(victoryDisplay ? firePowerDemoRot : victoryDemoRot);

    for (float timer = 0.0f; timer < kMoveTime; co_await engine::NextFrame()) {
        timer += engine::Time::deltaTime();
        const float k = engine::Clamp01(timer / kMoveTime);
        t.SetLocalPosition(engine::Lerp(startPos, demoPos, k));
        t.SetLocalRotation(engine::Lerp(startRot, demoRot, k));
    }

    while (firePowerDemo) {
        if (Gun* gun = gunScript.Get()) gun->StartShooting(targetDummy.Get());
        for (float waited = 0.0f; waited < kShotEvery && firePowerDemo; co_await engine::NextFrame())
            waited += engine::Time::deltaTime();
    }

    engine::Transform* inner = childGO ? &childGO->transform() : nullptr;
    const glm::quat innerFrom = inner ? inner->localRotation() : glm::quat(1, 0, 0, 0);
    const glm::quat innerTo = engine::Euler(childRotationForRotating);
    const glm::quat rotFrom = t.localRotation();
    const glm::vec3 scaleFrom = t.localScale();
    const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
    for (float timer = 0.0f; timer < kMoveTime; co_await engine::NextFrame()) {
        timer += engine::Time::deltaTime();
        const float k = engine::Clamp01(timer / kMoveTime);
        t.SetLocalPosition(engine::Lerp(demoPos, startPos, k));
        if (victoryDisplay) {
            t.SetLocalRotation(engine::Lerp(rotFrom, identity, k));
            if (inner) inner->SetLocalRotation(engine::Lerp(innerFrom, innerTo, k));
            t.SetLocalScale(engine::Lerp(scaleFrom, scaleForRotating, k));
        } else {
            t.SetLocalRotation(engine::Lerp(demoRot, startRot, k));
        }
    }

    t.SetLocalPosition(startPos);
    if (victoryDisplay) {
        t.SetLocalRotation(identity);
        if (inner) inner->SetLocalRotation(innerTo);
        t.SetLocalScale(scaleForRotating);
    }
    firePowerDemo = false;
    rotating = true;
    demoRunning_ = false;
}

}  // namespace game
