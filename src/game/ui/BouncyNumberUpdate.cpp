#include "game/ui/BouncyNumberUpdate.h"

#include <fmt/format.h>

#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BouncyNumberUpdate);

void BouncyNumberUpdate::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("showNumber", showNumber);
    v.Field("number", number);
    v.Field("startScale", startScale);
    v.Field("bounceScale", bounceScale);
    v.Field("bounceSpeed", bounceSpeed);
    v.Field("lastNumber", lastNumber);
}

void BouncyNumberUpdate::Update() {
    engine::Text* label = number.Get();
    if (!label) return;
    engine::Transform& t = label->transform();
    const glm::vec3 target = showNumber ? startScale : glm::vec3(0.0f);
    t.SetLocalScale(engine::MoveTowards(t.localScale(), target, bounceSpeed * engine::Time::deltaTime()));
}

void BouncyNumberUpdate::UpdateNumber(int newNumber) {
    if (newNumber == lastNumber) return;
    showNumber = true;
    lastNumber = newNumber;
    engine::Text* label = number.Get();
    if (!label) return;
    label->text = fmt::format("{}%", newNumber);
    label->transform().SetLocalScale(bounceScale);
}

}  // namespace game
