#include "game/scripted/SAWaitForTimeOrDeath.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "game/characters/Character.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SAWaitForTimeOrDeath);

bool SAWaitForTimeOrDeath::AnyoneAlive() const {
    for (const engine::Ref<Character>& entry : deathsToWaitFor) {
        const Character* c = entry.Get();
        if (c && c->currentStatus != CharacterStatus::BeingShot && c->currentStatus != CharacterStatus::Dead)
            return true;
    }
    return false;
}

// Either way the list is checked before the frame's wait and the verdict is acted on after it,
// so the run lasts at least one frame past the check that finds everybody down.
engine::Routine SAWaitForTimeOrDeath::RunScriptedAction(engine::Ref<Character> /*person*/) {
    engine::Ref<SAWaitForTimeOrDeath> self(this);
    co_await engine::WaitSeconds(startDelay);
    if (!self) co_return;
    if (waitForLongest) {
        co_await engine::WaitSeconds(waitTime);
        while (self) {
            const bool alive = AnyoneAlive();
            co_await engine::NextFrame();
            if (!alive) co_return;
        }
        co_return;
    }
    float timer = 0.0f;
    while (self && timer < waitTime) {
        timer += engine::Time::deltaTime();
        const bool alive = AnyoneAlive();
        co_await engine::NextFrame();
        if (!alive) co_return;
    }
}

void SAWaitForTimeOrDeath::VisitFields(engine::FieldVisitor& v) {
    ScriptedAction::VisitFields(v);
    v.Field("waitTime", waitTime);
    v.Field("deathsToWaitFor", deathsToWaitFor);
    v.Field("waitForLongest", waitForLongest);
}

}  // namespace game
