#include "engine/render/RenderSettings.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

RenderSettings& RenderSettings::current() {
    static RenderSettings settings;
    return settings;
}

void RenderSettings::VisitFields(FieldVisitor& v) {
    v.Field("ambientMode", ambientMode);
    v.Field("ambientSkyColor", ambientSkyColor);
    v.Field("ambientEquatorColor", ambientEquatorColor);
    v.Field("ambientGroundColor", ambientGroundColor);
    v.Field("ambientIntensity", ambientIntensity);
    v.Field("fog", fog);
    v.Field("fogColor", fogColor);
    v.Field("fogMode", fogMode);
    v.Field("fogDensity", fogDensity);
    v.Field("fogStartDistance", fogStartDistance);
    v.Field("fogEndDistance", fogEndDistance);
    v.Field("skybox", skybox);
}

}  // namespace engine
