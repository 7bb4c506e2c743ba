/*
 * At each frame start the installed hook pulls one PointerFrame from the source and hands it to
 * Process. A press is cast through the canvases to decide who owns the touch, and a release is
 * cast again to see whether it lands on the button that was pressed. The pressed button, the
 * ownership flag and the scratch lists sit in one static State shared by every function here, so a
 * later Install replaces the source for hooks already added.
 */
#include "engine/ui/UIEventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

struct State {
    UIEventSystem::PointerSource source;
    Ref<Button> pressed;
    bool onInterface = false;
    bool releasedLastFrame = false;
    uint64_t lastFrame = 0;         // a second Install on one runtime must not process a frame twice
    std::vector<Canvas*> canvases;  // scratch, kept for its capacity
    std::vector<Graphic*> graphics;
};

State& state() {
    static State s;
    return s;
}

bool CatchesTaps(const Graphic& g, Vector2 p) {
    if (!g.raycastTarget || !g.isActiveAndEnabled() || !CanvasGroup::BlocksRaycastsAt(g.gameObject()))
        return false;
    const RectTransform* rt = g.rectTransform();
    if (!rt || !rt->ContainsScreenPoint(p)) return false;
    // No clip means no mask limits the graphic. A clip with no width or height takes no tap,
    // whatever Contains would say of its edge.
    const std::optional<Rect> clip = RectMask2D::ClipAt(g.gameObject());
    return !clip || (clip->width > 0 && clip->height > 0 && clip->Contains(p));
}

// The nearest enabled button on the graphic's object or above it.
Button* ButtonOf(const Graphic& g) {
    // The climb starts at the graphic's own object, so a tap on a label resolves to the button
    // holding it. A disabled button is passed over and the search goes on above it.
    for (const Transform* t = &g.transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components())
            if (auto* b = dynamic_cast<Button*>(c.get()); b && b->isActiveAndEnabled()) return b;
    }
    return nullptr;
}

}  // namespace

void UIEventSystem::Install(Runtime& runtime, PointerSource source) {
    State& s = state();
    s.source = std::move(source);
    s.pressed.Reset();
    s.onInterface = s.releasedLastFrame = false;
    // Starting from the current count, the hook skips any run until the count changes.
    s.lastFrame = runtime.frameCount();
    runtime.AddFrameStartHook([] {
        State& st = state();
        const uint64_t frame = Runtime::Current().frameCount();
        if (frame == st.lastFrame || !st.source) return;
        st.lastFrame = frame;
        Process(st.source());
    });
}

void UIEventSystem::Process(const PointerFrame& pointer) {
    State& s = state();
    // Clearing waits for the call after the release, and comes before the press is handled: up in
    // frame 10 keeps the flag through frame 10, and a new down in frame 11 can set it again.
    if (s.releasedLastFrame) s.onInterface = s.releasedLastFrame = false;
    if (pointer.down) {
        Graphic* hit = Raycast(pointer.position);
        s.onInterface = hit != nullptr;
        // A graphic with no button above it still claims the touch, but leaves nothing to click.
        s.pressed = hit ? ButtonOf(*hit) : nullptr;
    }
    if (pointer.up) {
        Button* pressed = s.pressed.Get();
        // Cleared before Click, whose handlers may call back in here, so they find the press
        // already finished.
        s.pressed.Reset();
        s.releasedLastFrame = true;
        if (pressed) {
            Graphic* hit = Raycast(pointer.position);
            if (hit && ButtonOf(*hit) == pressed) pressed->Click();
        }
    }
}

Graphic* UIEventSystem::Raycast(Vector2 screenPoint) {
    State& s = state();
    s.canvases.clear();
    Canvas::GetCanvasesInDrawOrder(s.canvases);
    // Both lists are walked backwards, since what is drawn last lies in front.
    for (auto canvas = s.canvases.rbegin(); canvas != s.canvases.rend(); ++canvas) {
        s.graphics.clear();
        (*canvas)->GetGraphics(s.graphics);
        for (auto g = s.graphics.rbegin(); g != s.graphics.rend(); ++g)
            if (CatchesTaps(**g, screenPoint)) return *g;
    }
    return nullptr;
}

bool UIEventSystem::touchOnInterface() {
    return state().onInterface;
}

}  // namespace engine
