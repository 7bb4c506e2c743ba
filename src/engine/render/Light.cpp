#include "engine/render/Light.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Light);

namespace {
std::vector<Light*>& Enabled() {
    static std::vector<Light*> list;
    return list;
}
}  // namespace

Light::~Light() {
    std::erase(Enabled(), this);
}

const std::vector<Light*>& Light::allEnabled() {
    return Enabled();
}

// Few lights: a plain list keeps their order.
void Light::OnEnable() {
    Enabled().push_back(this);
}

void Light::OnDisable() {
    std::erase(Enabled(), this);
}

void Light::VisitFields(FieldVisitor& v) {
    v.Field("type", type);
    v.Field("color", color);
    v.Field("intensity", intensity);
    v.Field("range", range);
    v.Field("spotAngle", spotAngle);
}

}  // namespace engine
