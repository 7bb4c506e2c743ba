#include "game/triggers/TriggerStopUFOWobble.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TriggerStopUFOWobble);

void TriggerStopUFOWobble::VisitFields(engine::FieldVisitor& v) {
    Triggerable::VisitFields(v);
    v.Field("ufoRotate", ufoRotate);
}

}  // namespace game
