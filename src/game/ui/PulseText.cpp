#include "game/ui/PulseText.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PulseText);

void PulseText::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("text", text);
    v.Field("pulseTime", pulseTime);
    v.Field("pulseCurve", pulseCurve);
    v.Field("totalTime", totalTime);
    v.Field("colorA", colorA);
    v.Field("colorB", colorB);
}

void PulseText::Awake() {
    if (engine::Text* t = text.Get()) colorA = t->color;
    colorB = glm::vec4(glm::vec3(colorA), 0.0f);
}

void PulseText::Update() {
    totalTime += engine::Time::deltaTime();
    engine::Text* t = text.Get();
    if (!t) return;
    const float fade = std::clamp(pulseCurve.Evaluate(totalTime / pulseTime), 0.0f, 1.0f);
    t->color = colorA + (colorB - colorA) * fade;
}

}  // namespace game
