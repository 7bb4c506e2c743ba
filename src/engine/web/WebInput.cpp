/*
 * Turns browser events into calls on the primary touch and on Input. The callbacks registered in
 * the constructor get the WebInput as their user data and forward touches, mouse and keys to it;
 * the history's back arrives through an exported C function and the `active` pointer instead. Back
 * needs a spare history entry to pop, so one is pushed at the first gesture and again in
 * AfterFrame once a back has been used up, unless the game asked to quit.
 */
#include "engine/web/WebInput.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>

#include "engine/input/Input.h"
#include "engine/web/WebCanvas.h"

namespace {

engine::WebInput* active = nullptr;  // the one listening, for the history callback

}  // namespace

// Exported under its C name so the popstate listener can call it. That listener is never removed,
// hence the check for a WebInput still being there.
extern "C" EMSCRIPTEN_KEEPALIVE void pellowick_history_back() {
    if (active) active->HistoryBack();
}

// clang-format off
EM_JS(void, ListenToHistory, (), {
    window.addEventListener('popstate', function() {
        // The browser has already popped the entry by now, so the flag drops to let ArmHistory
        // push another.
        Module.pellowickBackArmed = false;
        _pellowick_history_back();
    });
});
// A history entry of the page's own, for the back button to pop.
EM_JS(void, ArmHistory, (), {
    if (Module.pellowickBackArmed) return;
    history.pushState({pellowick: true}, "");
    Module.pellowickBackArmed = true;
});
// Leaves the page: back past its own entry to wherever the player came from.
EM_JS(void, LeaveByHistory, (), {
    history.go(Module.pellowickBackArmed ? -2 : -1);
});
// clang-format on

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";

EM_BOOL OnTouch(int eventType, const EmscriptenTouchEvent* e, void* self) {
    auto* input = static_cast<WebInput*>(self);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that did not change in this event; passing them on would,
        // for instance, lift a finger that is still down.
        if (!t.isChanged) continue;
        input->Touch(eventType, static_cast<int>(t.identifier), static_cast<double>(t.targetX),
                     static_cast<double>(t.targetY));
    }
    // Browsers count the end of a touch, not its start, as the user action that lets sound begin.
    if (eventType == EMSCRIPTEN_EVENT_TOUCHEND) input->Gesture();
    return EM_TRUE;  // no scrolling, zooming or copied mouse events
}

EM_BOOL OnMouse(int eventType, const EmscriptenMouseEvent* e, void* self) {
    // Presses and releases of other buttons are left to the browser. Moves pass whatever the
    // button field says.
    if (e->button != 0 && eventType != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    auto* input = static_cast<WebInput*>(self);
    input->Mouse(eventType, static_cast<double>(e->targetX), static_cast<double>(e->targetY));
    if (eventType == EMSCRIPTEN_EVENT_MOUSEUP) input->Gesture();
    return EM_TRUE;
}

EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* e, void* self) {
    auto* input = static_cast<WebInput*>(self);
    input->Gesture();
    // A held Escape counts as one back, and other keys keep their browser behaviour, though any
    // key counts as a gesture.
    if (std::strcmp(e->key, "Escape") != 0 || e->repeat) return EM_FALSE;
    Input::InjectBack();
    return EM_TRUE;
}

}  // namespace

WebInput::WebInput(const WebCanvas& canvas, std::function<void()> onFirstGesture)
    : canvas_(canvas), onFirstGesture_(std::move(onFirstGesture)) {
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(kCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_mouseleave_callback(kCanvas, this, EM_TRUE, OnMouse);
    // Keys are heard on the window, because a canvas gets them only while it has the focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    active = this;
    ListenToHistory();
}

WebInput::~WebInput() {
    // Removes every listener set through the html5 API on the page, not just those of this object.
    emscripten_html5_remove_all_event_listeners();
    active = nullptr;
}

void WebInput::Touch(int eventType, int pointer, double cssX, double cssY) {
    const Vector2 p = canvas_.ToScreenPixels(cssX, cssY);
    switch (eventType) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            touch_.Down(pointer, p);
            break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            touch_.Move(pointer, p);
            break;
        default:  // end or cancel
            touch_.Up(pointer, p);
            break;
    }
}

void WebInput::Mouse(int eventType, double cssX, double cssY) {
    const Vector2 p = canvas_.ToScreenPixels(cssX, cssY);
    switch (eventType) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            touch_.Down(PrimaryTouch::kMouse, p);
            break;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            touch_.Move(PrimaryTouch::kMouse, p);
            break;
        default:  // up, or dragged off the canvas
            touch_.Up(PrimaryTouch::kMouse, p);
            break;
    }
}

// Arming the history waits for a gesture because browsers may skip entries a page adds without one
// when the player goes back.
void WebInput::Gesture() {
    if (gestured_) return;
    gestured_ = true;
    if (onFirstGesture_) onFirstGesture_();
    ArmHistory();
}

void WebInput::HistoryBack() {
    Input::InjectBack();
    // Only noted here: the entry is pushed again after the frame, when the game has had its chance
    // to answer the back with a quit.
    historyBack_ = true;
}

void WebInput::AfterFrame() {
    if (Input::quitRequested()) {
        // History moves take effect later, so frames may still run after the request; left_ keeps
        // them from asking again. After a back that led to the quit, the entry is gone and one
        // step leaves; a quit with the entry still armed takes two.
        if (!left_) LeaveByHistory();
        left_ = true;
        return;
    }
    if (historyBack_) {
        historyBack_ = false;
        ArmHistory();
    }
}

}  // namespace engine
