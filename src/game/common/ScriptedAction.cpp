#include "game/common/ScriptedAction.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Routine.h"
#include "game/characters/Character.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ScriptedAction);

engine::Routine ScriptedAction::RunScriptedAction(engine::Ref<Character> person) {
    Status verdict = Status::stop;
    co_await StandardPreamble(person, verdict);
}

ScriptedAction::Status ScriptedAction::CheckCharacterReady(const Character* inCharacter) const {
    if (!inCharacter) return Status::stop;
    if (inCharacter->currentStatus == statusForAction) return Status::run;
    if (statusForAction == CharacterStatus::Default && inCharacter->hitpoints != 0) return Status::pause;
    return Status::stop;
}

engine::Routine ScriptedAction::StandardPreamble(engine::Ref<Character> character, Status& verdict) {
    engine::Ref<ScriptedAction> self(this);
    co_await engine::WaitSeconds(startDelay);
    if (!self) {
        verdict = Status::stop;
        co_return;
    }
    co_await WaitWhilePaused(character, verdict);
}

engine::Routine ScriptedAction::WaitWhilePaused(engine::Ref<Character> character, Status& verdict) {
    engine::Ref<ScriptedAction> self(this);
    verdict = CheckCharacterReady(character.Get());
    while (verdict == Status::pause) {
        co_await engine::NextFrame();
        if (!self) {
            verdict = Status::stop;
            co_return;
        }
        verdict = CheckCharacterReady(character.Get());
    }
}

void ScriptedAction::VisitFields(engine::FieldVisitor& v) {
    v.Field("statusForAction", statusForAction);
    v.Field("startDelay", startDelay);
}

}  // namespace game
