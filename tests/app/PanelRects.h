#pragma once
// Where an interface element of a loaded scene is laid out, in canvas units with the origin at
// the screen centre, at its rest size whether it shows or not (a hidden panel sits at scale 0
// until its transition shows it).
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

namespace panel_test {

struct Laid {
    engine::Vector2 pivot{0.0f};
    engine::Rect rect;
};

inline Laid LayOut(const engine::GameObject& o) {
    const engine::Transform* parent = o.transform().parent();
    const auto* rt = o.GetComponent<engine::RectTransform>();
    if (!parent || !rt) return {engine::Vector2(0.0f), engine::RectTransform::RectOf(o)};
    const Laid up = LayOut(parent->gameObject());
    const engine::Vector2 pivot = up.pivot + rt->localPlacement();
    const engine::Rect own = rt->rect();
    return {pivot, {pivot.x + own.x, pivot.y + own.y, own.width, own.height}};
}

inline bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace panel_test
