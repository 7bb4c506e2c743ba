#pragma once
// One reference to a trigger, authored inline wherever a trigger is wired: which trigger, after
// how long, and whether to fire or reset it.
#include "engine/core/Ref.h"
#include "game/common/Triggerable.h"

namespace engine {
class FieldVisitor;
}  // namespace engine

namespace game {

struct InteractPlayer {
    engine::Ref<Triggerable> triggerable;
    float triggerDelay = 0.0f;  // seconds; 0 or less fires at once
    bool resetTrigger = false;  // true calls ResetTrigger() instead of Trigger()

    InteractPlayer() = default;
    InteractPlayer(engine::Ref<Triggerable> triggerable, float triggerDelay, bool resetTrigger)
        : triggerable(triggerable), triggerDelay(triggerDelay), resetTrigger(resetTrigger) {}

    void VisitFields(engine::FieldVisitor& v);
};

}  // namespace game
