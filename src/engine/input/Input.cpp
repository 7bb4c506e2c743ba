/*
 * Turns queued input events into a snapshot that holds for a whole frame. Inject and a playing
 * timeline feed the same queue, and the frame-start hook set by Install applies events from its
 * front until one has to wait. The getters just read the one shared state, so every caller in a
 * frame sees the same values.
 */
#include "engine/input/Input.h"

#include <optional>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/InputTimeline.h"

namespace engine {

namespace {

struct State {
    std::vector<InputEvent> queue;  // keeps its capacity: applying allocates nothing
    std::optional<InputTimeline> timeline;
    bool held = false, down = false, up = false, back = false, quit = false;
    bool focusChanged = false, focus = true;
    Vector2 position{0.0f};
    uint64_t lastFrame = 0;  // a second Install on one runtime must not snapshot twice a frame
};

State& state() {
    static State s;
    return s;
}

// Applies one event unless it would undo a change of this frame; false means it waits.
bool Apply(State& s, const InputEvent& e) {
    // Down and Up refuse only when the opposite edge is already set this frame, so a queued down,
    // up, down takes three frames to play out.
    switch (e.type) {
        case InputEventType::Down:
            if (s.up) return false;
            s.position = e.position;
            if (!s.held) s.held = s.down = true;  // a second down without an up is only a move
            return true;
        case InputEventType::Up:
            if (s.down) return false;
            s.position = e.position;
            // An up without a touch held moves the position but raises no up edge.
            if (s.held) {
                s.held = false;
                s.up = true;
            }
            return true;
        case InputEventType::Move:
            s.position = e.position;
            return true;
        case InputEventType::Back:
            if (s.back) return false;
            s.back = true;
            if (Input::backButtonLeavesApp) s.quit = true;
            return true;
        case InputEventType::Focus:
            if (s.focusChanged) return false;
            s.focusChanged = true;
            s.focus = e.on;
            return true;
    }
    return true;
}

void BeginFrame() {
    State& s = state();
    const Runtime& rt = Runtime::Current();
    if (rt.frameCount() == s.lastFrame) return;
    s.lastFrame = rt.frameCount();
    // Only the one-frame flags are cleared; held, position and focus carry over, and quit stays
    // set until Install.
    s.down = s.up = s.back = s.focusChanged = false;
    if (s.timeline)
        while (const InputEvent* e = s.timeline->TakeDue(rt.time())) s.queue.push_back(*e);
    // Stops at the first refused event, so those behind it keep their order and wait too.
    size_t applied = 0;
    while (applied < s.queue.size() && Apply(s, s.queue[applied])) ++applied;
    s.queue.erase(s.queue.begin(), s.queue.begin() + static_cast<std::ptrdiff_t>(applied));
    // After the queue is settled: a handler may inject more.
    if (s.focusChanged) Input::OnApplicationFocus().Invoke(s.focus);
}

}  // namespace

void Input::Install(Runtime& runtime) {
    State& s = state();
    s.queue.clear();
    s.timeline.reset();
    s.held = s.down = s.up = s.back = s.quit = s.focusChanged = false;
    s.focus = true;
    s.position = {0.0f, 0.0f};
    // The hook does nothing until the frame count moves on from this value.
    s.lastFrame = runtime.frameCount();
    backButtonLeavesApp = false;
    runtime.AddFrameStartHook(BeginFrame);
}

void Input::Play(InputTimeline timeline) {
    state().timeline = std::move(timeline);
}

bool Input::PrimaryDown() {
    return state().down;
}
bool Input::PrimaryHeld() {
    return state().held;
}
bool Input::PrimaryUp() {
    return state().up;
}
Vector2 Input::PrimaryPosition() {
    return state().position;
}
bool Input::BackDown() {
    return state().back;
}
bool Input::quitRequested() {
    return state().quit;
}

Event<bool>& Input::OnApplicationFocus() {
    static Event<bool> focus;
    return focus;
}

void Input::Inject(const InputEvent& event) {
    state().queue.push_back(event);
}

}  // namespace engine
