/*
 * Runs the whole lasso as one routine started in Start: idle, throw, catch and drag. Trigger
 * merely sets attack, which the idle stage polls. Scene references are looked up again after each
 * wait, since their objects may be destroyed meanwhile, and the routine ends if one it depends on
 * is gone. DrawRope is called in each stage because the line's two ends are world positions that
 * do not follow the hand and knot by themselves.
 */
#include "game/props/LassoRope.h"

#include <limits>

#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/services/Haptics.h"
#include "game/characters/Character.h"
#include "game/triggers/TriggerEffects.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LassoRope);

void LassoRope::Start() {
    StartRoutine(LassoCR());
}

void LassoRope::DrawRope() {
    engine::LineRenderer* rope = lassoRope.Get();
    const engine::GameObject* hand = handGO.Get();
    const engine::GameObject* knot = lassoKnot.Get();
    // The rope is just for show: without one of these the line stays as it was and the routine
    // goes on.
    if (!rope || !hand || !knot) return;
    rope->SetPosition(0, hand->transform().position());
    rope->SetPosition(1, knot->transform().position());
}

// A speed of 0 would never get there: such a loop arrives in the frame it sets off.
float LassoRope::FlightStep() const {
    // MoveTowards stops at its goal, so the largest float means "arrive now". At speed 10 and a
    // frame of 0.02 s the step is 0.2 units.
    return attackSpeed > 0.0f ? attackSpeed * engine::Time::deltaTime() : std::numeric_limits<float>::max();
}

// Frame by frame: circling until attack; the throw through each offset point (the arrival test
// follows each step); the catch (one frame of closing when cinchTime is above 0); then the drag,
// for good.
engine::Routine LassoRope::LassoCR() {
    for (;;) {
        engine::GameObject* loop = lassoGO.Get();
        engine::GameObject* hand = handGO.Get();
        if (!loop || !hand) co_return;
        DrawRope();
        // Without a target the loop keeps circling even when attack is set. attack is not read
        // after this point, so ResetTrigger cannot call back a throw. Leaving here skips the frame
        // wait, and the first flight step follows in the same frame.
        if (attack && lassoTargetCharacter) break;
        engine::Transform& t = loop->transform();
        // Chases the hand's offset point at flight speed, so the loop trails behind a fast hand
        // instead of snapping to it.
        t.SetPosition(
            engine::MoveTowards(t.position(), hand->transform().position() + idleOffset, FlightStep()));
        t.Rotate(engine::Vector3(0.0f, 1.0f, 0.0f), idleSpinSpeed * engine::Time::deltaTime());
        co_await engine::NextFrame();
    }

    for (size_t k = 0; k < lassoOffsetTargets.size(); ++k) {
        // From the second point on, the loop has already reached the target, which now freezes and
        // looks shocked. A list with a single point skips this reaction.
        if (k > 0)
            if (Character* target = lassoTargetCharacter.Get()) {
                target->SetAnim(CharacterAnim::Rigid_Idle, false);
                target->ChangeExpression(FacialExpressions::Shocked);
            }
        for (;;) {
            engine::GameObject* loop = lassoGO.Get();
            engine::GameObject* hand = handGO.Get();
            Character* target = lassoTargetCharacter.Get();
            if (!loop || !hand || !target) co_return;
            engine::Transform& t = loop->transform();
            // Worked out afresh on each pass, so the throw homes in on a target that is walking.
            const engine::Vector3 goal = target->transform().position() + lassoOffsetTargets[k];
            t.SetPosition(engine::MoveTowards(t.position(), goal, FlightStep()));
            // Turns the loop to face away from the hand, along the line of the throw;
            // idleSpinSpeed serves here as the limit on the turn rate.
            t.SetRotation(engine::RotateTowards(
                t.rotation(), engine::LookRotation(t.position() - hand->transform().position()),
                idleSpinSpeed * engine::Time::deltaTime()));
            DrawRope();
            if (engine::SamePosition(t.position(), goal)) break;
            co_await engine::NextFrame();
        }
    }

    // Needed even right after the throw: with no offset points the loop above did not run, and
    // nothing has checked the target since the idle stage.
    Character* target = lassoTargetCharacter.Get();
    engine::GameObject* loop = lassoGO.Get();
    if (!target || !loop) co_return;
    // As a child of the target, the loop goes along with the body during the drag.
    loop->transform().SetParent(&target->transform(), true);
    if (cinchTime > 0.0f) {
        // The guard above keeps cinchTime = 0 out of this division. A frame of 0.02 s with
        // cinchTime 0.5 gives 0.04, used for both the mesh and the knot so that they stay
        // together.
        const float closing = engine::Clamp01(engine::Time::deltaTime() / cinchTime);
        if (engine::SkinnedMeshRenderer* r = lassoSkinnedRenderer.Get()) r->SetBlendShapeWeight(0, closing);
        if (engine::GameObject* knot = lassoKnot.Get())
            knot->transform().SetLocalPosition(engine::Lerp(blend0Offset, blend1Offset, closing));
        DrawRope();
        co_await engine::NextFrame();
    }
    // Sets the fully closed state whether or not the closing frame ran.
    if (engine::GameObject* knot = lassoKnot.Get()) knot->transform().SetLocalPosition(blend1Offset);
    if (engine::SkinnedMeshRenderer* r = lassoSkinnedRenderer.Get()) r->SetBlendShapeWeight(0, 1.0f);

    target = lassoTargetCharacter.Get();
    const engine::GameObject* hand = handGO.Get();
    if (!target || !hand) co_return;
    // The target's place is kept as an offset from the hand, so it follows when the thrower moves.
    engine::Vector3 drag = target->transform().position() - hand->transform().position();
    // With the default extra offset of 0.3 up and a drag speed of 2.4, the slide takes 0.125 s.
    const engine::Vector3 dragGoal = drag + fallExtraOffset;
    const engine::Quaternion fallRotation = engine::Euler(fallEuler);
    bool landed = false;
    for (;;) {
        target = lassoTargetCharacter.Get();
        hand = handGO.Get();
        if (!target || !hand) co_return;
        engine::Transform& t = target->transform();
        // Landing depends on rotation alone and is tested before this frame's turn, so it is
        // noticed one frame after the body reaches fallRotation. The landed flag keeps the haptic
        // and the shake to a single time.
        if (!landed && engine::SameRotation(t.rotation(), fallRotation)) {
            landed = true;
            engine::Haptics::MediumImpact();
            ShakeActiveCamera(kLandShakeSeconds);
        }
        // After landing the offset is frozen, even if the slide had not yet reached dragGoal.
        if (!landed) {
            const float dt = engine::Time::deltaTime();
            drag = engine::MoveTowards(drag, dragGoal, kDragSpeed * dt);
            t.SetRotation(engine::RotateTowards(t.rotation(), fallRotation, fallSpeed * dt));
        }
        // Still applied after landing, so a moving thrower, such as a rider, pulls the body along.
        t.SetPosition(hand->transform().position() + drag);
        DrawRope();
        co_await engine::NextFrame();
    }
}

void LassoRope::VisitFields(engine::FieldVisitor& v) {
    Triggerable::VisitFields(v);
    v.Field("lassoRope", lassoRope);
    v.Field("lassoKnot", lassoKnot);
    v.Field("lassoSkinnedRenderer", lassoSkinnedRenderer);
    v.Field("handGO", handGO);
    v.Field("idleOffset", idleOffset);
    v.Field("idleSpinSpeed", idleSpinSpeed);
    v.Field("lassoGO", lassoGO);
    v.Field("lassoTargetCharacter", lassoTargetCharacter);
    v.Field("lassoOffsetTargets", lassoOffsetTargets);
    v.Field("cinchTime", cinchTime);
    v.Field("attackSpeed", attackSpeed);
    v.Field("fallSpeed", fallSpeed);
    v.Field("fallEuler", fallEuler);
    v.Field("fallExtraOffset", fallExtraOffset);
    v.Field("attack", attack);
    v.Field("blend0Offset", blend0Offset);
    v.Field("blend1Offset", blend1Offset);
}

}  // namespace game
