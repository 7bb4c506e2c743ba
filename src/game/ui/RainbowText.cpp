#include "game/ui/RainbowText.h"

#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace game {

ENGINE_REGISTER_COMPONENT(RainbowText);

void RainbowText::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("m_TextComponent", m_TextComponent);
    v.Field("refreshSpeed", refreshSpeed);
    v.Field("colorGradient", colorGradient);
}

float RainbowText::GradientPosition(float time, int index) {
    return engine::PingPong(2.0f * time + static_cast<float>(index), 7.0f) / 7.0f;
}

void RainbowText::OnEnable() {
    StartRoutine(RefreshCR());
}

engine::Routine RainbowText::RefreshCR() {
    for (;;) {
        Recolour();
        co_await engine::WaitSeconds(refreshSpeed);
    }
}

void RainbowText::Recolour() {
    engine::Text* t = m_TextComponent.Get();
    if (!t) return;
    const float now = engine::Time::time();
    for (int i = 0, n = t->characterCount(); i < n; ++i) {
        const engine::Color32 c = engine::ToColor32(colorGradient.Evaluate(GradientPosition(now, i)));
        t->SetVertexColors(i, {c, c, c, c});
    }
}

}  // namespace game
