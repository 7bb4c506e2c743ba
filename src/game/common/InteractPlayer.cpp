#include "game/common/InteractPlayer.h"

#include "engine/core/FieldVisitor.h"

namespace game {

void InteractPlayer::VisitFields(engine::FieldVisitor& v) {
    v.Field("triggerable", triggerable);
    v.Field("triggerDelay", triggerDelay);
    v.Field("resetTrigger", resetTrigger);
}

}  // namespace game
