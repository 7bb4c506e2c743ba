#include "engine/ui/RectMask2D.h"

#include <algorithm>
#include <array>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectMask2D);

std::optional<Rect> RectMask2D::ClipAt(const GameObject& object) {
    std::optional<Rect> clip;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        const RectMask2D* mask = o.GetComponent<RectMask2D>();
        if (!mask || !mask->enabled()) continue;
        const RectTransform* rt = o.GetComponent<RectTransform>();
        std::array<Vector2, 4> c;
        if (!rt || !rt->GetScreenCorners(c)) continue;
        Vector2 lo = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
        Vector2 hi = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
        if (clip) {
            lo = glm::max(lo, clip->min());
            hi = glm::min(hi, clip->max());
        }
        hi = glm::max(hi, lo);
        clip = Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    return clip;
}

void RectMask2D::VisitFields(FieldVisitor& v) {
    Behaviour::VisitFields(v);
}

}  // namespace engine
