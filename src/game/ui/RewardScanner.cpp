#include "game/ui/RewardScanner.h"

#include <cmath>

#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/tools/Scanner.h"
#include "game/ui/DisplayReward.h"

namespace game {

ENGINE_REGISTER_COMPONENT(RewardScanner);

void RewardScanner::VisitFields(engine::FieldVisitor& v) {
    Reward::VisitFields(v);
    v.Field("scannerScript", scannerScript);
    v.Field("startOffsetMenu", startOffsetMenu);
    v.Field("startOffsetVictory", startOffsetVictory);
    v.Field("startOffset", startOffset);
    v.Field("localScaleMenu", localScaleMenu);
    v.Field("localScaleVictory", localScaleVictory);
    v.Field("localScale", localScale);
    v.Field("sideMoveLocalDistanceMenu", sideMoveLocalDistanceMenu);
    v.Field("sideMoveLocalDistanceVictory", sideMoveLocalDistanceVictory);
    v.Field("sideMoveLocalDistance", sideMoveLocalDistance);
    v.Field("demoMoveCurve", demoMoveCurve);
    v.Field("moveTotalTime", moveTotalTime);
    v.Field("moveTimer", moveTimer);
}

void RewardScanner::Awake() {
    if (!scannerScript) scannerScript = gameObject().GetComponentInChildren<Scanner>(true);
    // A model on a stand shows its screen whatever the level's jammers do.
    if (Scanner* scanner = scannerScript.Get()) scanner->SetDemoMode(true);
}

void RewardScanner::InitReward(bool victory) {
    Reward::InitReward(victory);
    startOffset = victory ? startOffsetVictory : startOffsetMenu;
    sideMoveLocalDistance = victory ? sideMoveLocalDistanceVictory : sideMoveLocalDistanceMenu;
    localScale = victory ? localScaleVictory : localScaleMenu;
    transform().SetLocalPosition(startOffset);
    transform().SetLocalScale(localScale);
    FaceOverlayCamera();
}

void RewardScanner::Preview(bool preview) {
    moveTimer = 0.0f;
    if (Scanner* scanner = scannerScript.Get()) scanner->DemoScreen(preview);
}

void RewardScanner::Update() {
    Scanner* scanner = scannerScript.Get();
    engine::GameObject* body = scanner ? scanner->scannerBody.Get() : nullptr;
    if (!body) return;
    engine::Transform& t = body->transform();
    if (scanner->ReadyForDemo()) {
        moveTimer += engine::Time::deltaTime();
        const float period =
            moveTotalTime > 0.0f ? std::fmod(moveTimer, moveTotalTime) / moveTotalTime : 0.0f;
        const float s = engine::Clamp01(demoMoveCurve.Evaluate(period));
        const glm::vec3 inner = childGO ? childGO->transform().localPosition() : glm::vec3(0.0f);
        t.SetLocalPosition({2.0f * sideMoveLocalDistance * s - sideMoveLocalDistance, inner.y, inner.z});
    } else {
        t.SetLocalPosition(engine::MoveTowards(t.localPosition(), glm::vec3(0.0f),
                                               kReturnSpeed * engine::Time::deltaTime()));
    }
    FaceOverlayCamera();
}

void RewardScanner::FaceOverlayCamera() {
    Scanner* scanner = scannerScript.Get();
    engine::GameObject* body = scanner ? scanner->scannerBody.Get() : nullptr;
    const DisplayReward* stands = display();
    const engine::GameObject* camera = stands ? stands->overlayCamera.Get() : nullptr;
    if (!body || !camera) return;
    const glm::vec3 from = childGO ? childGO->transform().position() : body->transform().position();
    const glm::vec3 look = camera->transform().position() - from;
    if (glm::dot(look, look) < 1e-12f) return;
    body->transform().SetRotation(engine::LookRotation(look));
}

}  // namespace game
