#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CanvasGroup);

namespace {
// Calls f for every group on `object` and its parents; stops when f returns false.
template <typename F>
void ForEachGroup(const GameObject& object, F f) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && !f(*g)) return;
}
}  // namespace

float CanvasGroup::AlphaAt(const GameObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        alpha *= std::clamp(g.alpha, 0.0f, 1.0f);
        return true;
    });
    return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.interactable; });
    return allowed;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return blocks = g.blocksRaycasts; });
    return blocks;
}

void CanvasGroup::VisitFields(FieldVisitor& v) {
    v.Field("alpha", alpha);
    v.Field("interactable", interactable);
    v.Field("blocksRaycasts", blocksRaycasts);
}

}  // namespace engine
