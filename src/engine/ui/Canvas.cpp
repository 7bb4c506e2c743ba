#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Screen.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Canvas);

namespace {

// Enabled canvases on active objects, in no order.
std::vector<Canvas*>& LiveCanvases() {
    static std::vector<Canvas*> live;
    return live;
}

// A canvas with its draw-order key. Kept between calls, so sorting allocates only when more
// canvases than ever before are live.
struct Keyed {
    Canvas* canvas = nullptr;
    int sortingOrder = 0;
    uint64_t sceneOrder = 0;
    std::vector<size_t> path;
};
std::vector<Keyed>& Scratch() {
    static std::vector<Keyed> scratch;
    return scratch;
}

void CollectGraphics(const GameObject& o, std::vector<Graphic*>& out) {
    if (!o.activeInHierarchy()) return;
    o.GetComponents(out);
    for (const Transform* child : o.transform().children()) CollectGraphics(child->gameObject(), out);
}

}  // namespace

Canvas::~Canvas() {
    std::erase(LiveCanvases(), this);
}

void Canvas::OnEnable() {
    LiveCanvases().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(LiveCanvases(), this);
}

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
    // The first canvas on each branch owns everything below it, whether that one is enabled or not.
    std::vector<Keyed>& keyed = Scratch();
    size_t n = 0;
    for (Canvas* c : LiveCanvases()) {
        // A scene waking or going to sleep over frames shows and takes taps only while whole.
        if (c->gameObject().scene()->suspended() || !c->isRootCanvas()) continue;
        if (n == keyed.size()) keyed.emplace_back();
        Keyed& k = keyed[n++];
        k.canvas = c;
        k.sortingOrder = c->sortingOrder;
        k.sceneOrder = c->gameObject().scene()->order();
        c->gameObject().GetHierarchyPath(k.path);
    }
    std::sort(keyed.begin(), keyed.begin() + static_cast<std::ptrdiff_t>(n),
              [](const Keyed& a, const Keyed& b) {
                  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
                  if (a.sceneOrder != b.sceneOrder) return a.sceneOrder < b.sceneOrder;
                  return a.path < b.path;
              });
    for (size_t i = 0; i < n; ++i) out.push_back(keyed[i].canvas);
}

void Canvas::VisitFields(FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("referenceResolution", referenceResolution);
    v.Field("matchWidthOrHeight", matchWidthOrHeight);
    v.Field("sortingOrder", sortingOrder);
}

}  // namespace engine
