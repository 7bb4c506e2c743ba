#include "game/triggers/TriggerDinoAnim.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TriggerDinoAnim);

void TriggerDinoAnim::VisitFields(engine::FieldVisitor& v) {
    Triggerable::VisitFields(v);
    v.Field("dinoAnim", dinoAnim);
    v.Field("triggerAnim", triggerAnim);
    v.Field("resetAnim", resetAnim);
}

}  // namespace game
