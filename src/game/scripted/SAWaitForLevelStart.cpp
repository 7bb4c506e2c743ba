#include "game/scripted/SAWaitForLevelStart.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Routine.h"
#include "game/flow/GameControl.h"
#include "game/level/LevelControl.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SAWaitForLevelStart);

engine::Routine SAWaitForLevelStart::RunScriptedAction(engine::Ref<Character> /*person*/) {
    engine::Ref<SAWaitForLevelStart> self(this);
    co_await engine::WaitSeconds(startDelay);
    while (self && !GameControl::CurrentLevel()) co_await engine::NextFrame();
    while (self) {
        const LevelControl* level = GameControl::CurrentLevel();
        if (level && level->currentSection() == section) break;
        co_await engine::NextFrame();
    }
    while (self && !GameControl::InitialTouch()) co_await engine::NextFrame();
}

void SAWaitForLevelStart::VisitFields(engine::FieldVisitor& v) {
    ScriptedAction::VisitFields(v);
    v.Field("section", section);
}

}  // namespace game
