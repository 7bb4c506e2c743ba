/*
 * Sends a boat and its gangplank through a fixed sequence in one coroutine. Trigger and reset both
 * lead to Sail, which checks the references before starting SailCR; that awaits each stage in
 * turn: out, a jump to the new pose, in, then the plank. References are checked again as they are
 * used, because objects can go away during the voyage; a missing one skips its move and the later
 * stages still follow.
 */
#include "game/props/TriggerPirateRescue.h"

#include "engine/base/Log.h"
#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/services/Haptics.h"
#include "game/props/MovingCar.h"
#include "game/triggers/TriggerEffects.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TriggerPirateRescue);

namespace {
// The size is tested first, so a short list is never indexed. Entries past the second are ignored.
bool HasPair(const std::vector<engine::Ref<engine::GameObject>>& pair) {
    return pair.size() >= 2 && pair[0] && pair[1];
}
}  // namespace

void TriggerPirateRescue::Sail() {
    if (pirateRescue) return;
    // SailCR indexes entries 0 and 1 of these lists without a size check and relies on this test,
    // so the lists must not shrink during a voyage.
    if (!boat || !gangPlank || !HasPair(moveOffScreen) || !HasPair(moveOnScreen) || !HasPair(moveGangPlank)) {
        engine::Log::Error(
            "{}: the boat, the gangplank and two objects in each of moveOffScreen, moveOnScreen "
            "and moveGangPlank are needed",
            gameObject().name());
        return;
    }
    StartRoutine(SailCR());
}

// The references are taken by value so that the coroutine holds its own copies while it is
// suspended.
engine::Routine TriggerPirateRescue::MoveBoat(float seconds, engine::Ref<engine::GameObject> from,
                                              engine::Ref<engine::GameObject> to) {
    co_await BlendOver(seconds, [this, from, to](float t) {
        // Both ends are read at each step, so markers that move are followed. Only the position
        // changes; the boat keeps its heading.
        if (boat && from && to)
            boat->transform().SetPosition(
                engine::Lerp(from->transform().position(), to->transform().position(), t));
    });
    if (boat && to) boat->transform().SetPosition(to->transform().position());
}

engine::Routine TriggerPirateRescue::SailCR() {
    co_await MoveBoat(offscreenMoveTime, moveOffScreen[0], moveOffScreen[1]);
    if (MovingCar* ship = boat.Get(); ship && moveOnScreen[0]) {
        engine::Transform& t = ship->transform();
        // Scale and pose change together with no wait between them, so no frame shows one without
        // the other. The second leg keeps the rotation set here.
        t.SetLocalScale(closeScale);
        t.SetPositionAndRotation(moveOnScreen[0]->transform().position(),
                                 moveOnScreen[0]->transform().rotation());
    }
    co_await MoveBoat(onScreenMoveTime, moveOnScreen[0], moveOnScreen[1]);
    const engine::Ref<engine::GameObject> from = moveGangPlank[0], to = moveGangPlank[1];
    co_await BlendOver(gangPlankTime, [this, from, to](float t) {
        if (!gangPlank || !from || !to) return;
        const engine::Transform& a = from->transform();
        const engine::Transform& b = to->transform();
        // Position moves evenly while rotation follows the curve, so the plank can tip at a
        // different pace than it travels.
        gangPlank->transform().SetPositionAndRotation(
            engine::Lerp(a.position(), b.position(), t),
            engine::Lerp(a.rotation(), b.rotation(), gangPlankRotationCurve.Evaluate(t)));
    });
    // Sets the exact end pose, even if the rotation curve does not end at 1.
    if (gangPlank && to)
        gangPlank->transform().SetPositionAndRotation(to->transform().position(), to->transform().rotation());
    engine::Haptics::HeavyImpact();
    ShakeActiveCamera(kLandShake);
}

void TriggerPirateRescue::VisitFields(engine::FieldVisitor& v) {
    Triggerable::VisitFields(v);
    v.Field("pirateRescue", pirateRescue);
    v.Field("boat", boat);
    v.Field("offscreenMoveTime", offscreenMoveTime);
    v.Field("moveOffScreen", moveOffScreen);
    v.Field("distanceScale", distanceScale);
    v.Field("onScreenMoveTime", onScreenMoveTime);
    v.Field("moveOnScreen", moveOnScreen);
    v.Field("closeScale", closeScale);
    v.Field("gangPlankTime", gangPlankTime);
    v.Field("gangPlank", gangPlank);
    v.Field("moveGangPlank", moveGangPlank);
    v.Field("gangPlankRotationCurve", gangPlankRotationCurve);
}

}  // namespace game
