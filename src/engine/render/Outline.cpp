#include "engine/render/Outline.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Outline);

void Outline::VisitFields(FieldVisitor& v) {
    v.Field("outlineWidth", outlineWidth);
    v.Field("outlineColor", outlineColor);
}

}  // namespace engine
