/*
 * Runs a captive person from sway to landing as one routine. Start poses the body, turns off its
 * zappable colliders and starts CaptivityCR, which sways until the rescued flag is set. It then
 * starts the delayed count as a routine of its own, moves the person to the landing spot and ends
 * with a cheer. Rescue only sets the flag, and the routine does the rest.
 */
#include "game/characters/Abductee.h"

#include <glm/geometric.hpp>

#include "engine/animation/Animator.h"
#include "engine/base/MathUtil.h"
#include "engine/base/Random.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/characters/CharacterBody.h"
#include "game/characters/FaceControl.h"
#include "game/common/CharacterAnim.h"
#include "game/common/Constants.h"
#include "game/flow/GameControl.h"
#include "game/level/LevelControl.h"
#include "game/triggers/TriggerAlienPod.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Abductee);

namespace {
constexpr float kLandTurnSpeed = 1080.0f;  // degrees per second
// The square of 1e-5, so the loop can compare without a square root.
constexpr float kArrived = 1e-10f;         // squared distance

// The body, its animator and its face may each be absent; what is there still gets its part.
void Pose(CharacterBody* body, CharacterAnim anim, FacialExpressions face) {
    if (!body) return;
    if (engine::Animator* a = body->anim.Get())
        a->SetInteger(Constants::animAnimIntID, static_cast<int>(anim));
    if (FaceControl* f = body->face.Get()) f->ChangeExpression(face);
}
}  // namespace

void Abductee::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("landPosition", landPosition);
    v.Field("landEuler", landEuler);
    v.Field("body", body);
    v.Field("wobbleTime", wobbleTime);
    v.Field("wobbleCurve", wobbleCurve);
    v.Field("wobble0", wobble0);
    v.Field("wobble1", wobble1);
    v.Field("rescued", rescued);
    v.Field("landSpeed", landSpeed);
    v.Field("rescueCountDelay", rescueCountDelay);
    v.Field("myPod", myPod);
}

void Abductee::Rescue() {
    // Read by CaptivityCR at its next pass; a person whose flag is already set at the start skips
    // the sway.
    rescued = true;
}

void Abductee::Start() {
    if (CharacterBody* b = body.Get()) {
        Pose(b, CharacterAnim::Floating, FacialExpressions::Worried);
        b->EnableZappableColliders(false);
    }
    StartRoutine(CaptivityCR());
}

engine::Routine Abductee::CaptivityCR() {
    engine::Transform& t = transform();
    // A random starting phase keeps several captives from swaying in step.
    float timer = engine::Random::Range(0.0f, wobbleTime);
    while (!rescued) {
        timer += engine::Time::deltaTime();
        // Guards the division below; with no wobble time the person hangs still.
        if (wobbleTime > 0.0f) {
            // PingPong runs up and back: with wobbleTime 2 and timer 2.5, p is 1.5, so the curve
            // is read at 0.75 on the way back.
            const float p = engine::PingPong(timer, wobbleTime);
            const float d = engine::Clamp01(wobbleCurve.Evaluate(p / wobbleTime));
            t.SetLocalPosition(engine::Lerp(wobble0, wobble1, d));
        }
        co_await engine::NextFrame();
    }

    // Counted a little later, while it floats down.
    StartRoutine(CountRescueCR());
    const glm::quat target = engine::Euler(landEuler);
    // Only the position ends the loop. At 1080 degrees per second a half turn takes about 0.17 s,
    // and a shorter fall leaves the rest of the turn to the lines after the loop.
    while (glm::dot(t.localPosition() - landPosition, t.localPosition() - landPosition) >= kArrived) {
        const float dt = engine::Time::deltaTime();
        t.SetLocalPosition(engine::MoveTowards(t.localPosition(), landPosition, landSpeed * dt));
        t.SetLocalRotation(engine::RotateTowards(t.localRotation(), target, kLandTurnSpeed * dt));
        co_await engine::NextFrame();
    }
    t.SetLocalPosition(landPosition);
    t.SetLocalRotation(target);
    const TriggerAlienPod* pod = myPod.Get();
    Pose(body.Get(), pod ? pod->celebrateAnim : CharacterAnim::DanceHandsUp, FacialExpressions::Grinning);
}

engine::Routine Abductee::CountRescueCR() {
    co_await engine::WaitSeconds(rescueCountDelay);
    // The level is looked up after the wait, since it may have changed or gone by then.
    if (LevelControl* level = GameControl::CurrentLevel()) level->AbducteeRescued();
}

}  // namespace game
