#include "game/scripted/SAShootPlayer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "game/characters/Character.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SAShootPlayer);

engine::Routine SAShootPlayer::RunScriptedAction(engine::Ref<Character> person) {
    Status verdict = Status::stop;
    co_await StandardPreamble(person, verdict);
    if (verdict != Status::run) co_return;
    person->AlienAttack();
}

}  // namespace game
