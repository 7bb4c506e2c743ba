#include "engine/render/Outline.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Outline);

namespace {
int g_enabled = 0;
}  // namespace

int Outline::enabledCount() {
    return g_enabled;
}
void Outline::OnEnable() {
    ++g_enabled;
}
void Outline::OnDisable() {
    --g_enabled;
}

void Outline::VisitFields(FieldVisitor& v) {
    v.Field("outlineWidth", outlineWidth);
    v.Field("outlineColor", outlineColor);
}

}  // namespace engine
