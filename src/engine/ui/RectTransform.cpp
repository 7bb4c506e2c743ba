#include "engine/ui/RectTransform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/Screen.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectTransform);

namespace {

const Canvas* RootCanvasOn(const GameObject& o) {
    const Canvas* c = o.GetComponent<Canvas>();
    return c && c->isRootCanvas() ? c : nullptr;
}

Rect ParentRect(const GameObject& o) {
    const Transform* parent = o.transform().parent();
    return parent ? RectTransform::RectOf(parent->gameObject()) : Rect{};
}

}  // namespace

Rect RectTransform::RectOf(const GameObject& object) {
    if (const Canvas* c = RootCanvasOn(object)) {
        const Vector2 s = c->size();
        return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
    }
    if (const auto* rt = object.GetComponent<RectTransform>()) return rt->rect();
    return {};
}

Rect RectTransform::rect() const {
    if (RootCanvasOn(gameObject())) return RectOf(gameObject());
    const Rect parent = ParentRect(gameObject());
    const Vector2 span = parent.size() * (anchorMax - anchorMin);
    const Vector2 size = span + sizeDelta;
    const Vector2 min = -pivot * size;
    return {min.x, min.y, size.x, size.y};
}

Vector2 RectTransform::localPlacement() const {
    const Rect parent = ParentRect(gameObject());
    const Vector2 anchorLow = parent.min() + parent.size() * anchorMin;
    const Vector2 anchorHigh = parent.min() + parent.size() * anchorMax;
    return anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
}

std::optional<Matrix4x4> RectTransform::LocalToScreen(const GameObject& object) {
    if (const Canvas* c = RootCanvasOn(object)) {
        const float s = c->scaleFactor();
        const Vector3 centre(Screen::width() * 0.5f, Screen::height() * 0.5f, 0.0f);
        return glm::scale(glm::translate(Matrix4x4(1.0f), centre), Vector3(s, s, 1.0f));
    }
    const Transform& t = object.transform();
    if (!t.parent()) return std::nullopt;
    const std::optional<Matrix4x4> parent = LocalToScreen(t.parent()->gameObject());
    if (!parent) return std::nullopt;
    Vector3 position = t.localPosition();
    if (const auto* rt = object.GetComponent<RectTransform>()) {
        const Vector2 placed = rt->localPlacement();
        position.x = placed.x;
        position.y = placed.y;
    }
    return glm::scale(glm::translate(*parent, position) * glm::mat4_cast(t.localRotation()), t.localScale());
}

bool RectTransform::GetScreenCorners(std::array<Vector2, 4>& corners) const {
    const std::optional<Matrix4x4> m = LocalToScreen(gameObject());
    if (!m) return false;
    const Rect r = rect();
    const Vector2 local[4] = {r.min(), {r.x, r.y + r.height}, r.max(), {r.x + r.width, r.y}};
    for (int i = 0; i < 4; ++i) corners[i] = Vector2(*m * Vector4(local[i], 0.0f, 1.0f));
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    const std::optional<Matrix4x4> m = LocalToScreen(gameObject());
    if (!m) return false;
    // The screen is the matrix's x-y plane seen straight on: invert its 2 x 2 part.
    const Vector2 ax((*m)[0]), ay((*m)[1]), origin((*m)[3]);
    const float det = ax.x * ay.y - ax.y * ay.x;
    if (std::abs(det) < 1e-12f) return false;
    const Vector2 d = screenPoint - origin;
    const Vector2 local((d.x * ay.y - d.y * ay.x) / det, (ax.x * d.y - ax.y * d.x) / det);
    // A hair of slack so that edge points survive the round trip through the matrix.
    const Rect r = rect();
    constexpr float kSlack = 1e-4f;
    return local.x >= r.x - kSlack && local.x <= r.x + r.width + kSlack && local.y >= r.y - kSlack &&
           local.y <= r.y + r.height + kSlack;
}

void RectTransform::VisitFields(FieldVisitor& v) {
    v.Field("anchorMin", anchorMin);
    v.Field("anchorMax", anchorMax);
    v.Field("pivot", pivot);
    v.Field("anchoredPosition", anchoredPosition);
    v.Field("sizeDelta", sizeDelta);
}

}  // namespace engine
