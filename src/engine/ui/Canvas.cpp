#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Screen.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Canvas);

namespace {

void CollectGraphics(const GameObject& o, std::vector<Graphic*>& out) {
    if (!o.activeInHierarchy()) return;
    o.GetComponents(out);
    for (const Transform* child : o.transform().children()) CollectGraphics(child->gameObject(), out);
}

// The first canvas on each branch owns everything below it.
void CollectRootCanvases(const GameObject& o, std::vector<Canvas*>& out) {
    if (!o.activeInHierarchy()) return;
    if (Canvas* c = o.GetComponent<Canvas>()) {
        if (c->enabled()) out.push_back(c);
        return;
    }
    for (const Transform* child : o.transform().children()) CollectRootCanvases(child->gameObject(), out);
}

}  // namespace

float Canvas::scaleFactor() const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    const float logWidth = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vector2 Canvas::size() const {
    return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / scaleFactor();
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::GetGraphics(std::vector<Graphic*>& out) const {
    CollectGraphics(gameObject(), out);
}

void Canvas::GetCanvasesInDrawOrder(std::vector<Canvas*>& out) {
    const size_t first = out.size();
    for (const auto& scene : Runtime::Current().scenes()) {
        if (scene->inert()) continue;
        for (const auto& o : scene->objects())
            if (!o->transform().parent()) CollectRootCanvases(*o, out);
    }
    std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

void Canvas::VisitFields(FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("referenceResolution", referenceResolution);
    v.Field("matchWidthOrHeight", matchWidthOrHeight);
    v.Field("sortingOrder", sortingOrder);
}

}  // namespace engine
