#include "engine/ui/Graphic.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    Canvas* top = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) top = c;
    return top;
}

float Graphic::effectiveAlpha() const {
    return color.a * CanvasGroup::AlphaAt(gameObject());
}

void Graphic::VisitFields(FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("color", color);
    v.Field("raycastTarget", raycastTarget);
}

}  // namespace engine
