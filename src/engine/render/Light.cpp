#include "engine/render/Light.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Light);

void Light::VisitFields(FieldVisitor& v) {
    v.Field("type", type);
    v.Field("color", color);
    v.Field("intensity", intensity);
    v.Field("range", range);
    v.Field("spotAngle", spotAngle);
}

}  // namespace engine
