/*
 * Registers a component that only holds data: its four fields pass through VisitFields, and it
 * does no work per frame.
 */
#include "game/characters/Parasite.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Parasite);

void Parasite::VisitFields(engine::FieldVisitor& v) {
    v.Field("meshGOs", meshGOs);
    v.Field("shootOffset", shootOffset);
    v.Field("zapLocalPosition", zapLocalPosition);
    v.Field("zapped", zapped);
}

}  // namespace game
