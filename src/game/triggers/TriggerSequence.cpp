#include "game/triggers/TriggerSequence.h"

#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"

namespace game {

bool TriggerSequence::Running() const {
    return handle_ && engine::RoutineScheduler::Current().IsRunning(handle_);
}

void TriggerSequence::Start(engine::Behaviour& owner, engine::Routine routine) {
    handle_ = owner.StartRoutine(std::move(routine));
}

}  // namespace game
