#include "engine/render/StripRenderer.h"

#include "engine/base/MathUtil.h"
#include "engine/core/FieldVisitor.h"

namespace engine {

float StripRenderer::WidthAt(float t) const {
    const float shape = widthCurve.Keys().empty() ? 1.0f : widthCurve.Evaluate(t);
    return Lerp(startWidth, endWidth, t) * shape * widthMultiplier;
}

Color StripRenderer::ColorAt(float t) const {
    return Lerp(startColor, endColor, t) * colorGradient.Evaluate(t);
}

void StripRenderer::VisitFields(FieldVisitor& v) {
    Renderer::VisitFields(v);
    v.Field("startWidth", startWidth);
    v.Field("endWidth", endWidth);
    v.Field("widthMultiplier", widthMultiplier);
    v.Field("startColor", startColor);
    v.Field("endColor", endColor);
    v.Field("widthCurve", widthCurve);
    v.Field("colorGradient", colorGradient);
}

}  // namespace engine
