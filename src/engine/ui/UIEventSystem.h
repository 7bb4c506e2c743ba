#pragma once
// Turns the primary touch into button clicks and tells game input which touches the interface
// took. A touch belongs to the interface when it goes down on a raycast target (the front-most
// active, enabled graphic with raycastTarget set whose rectangle holds the point, under a group
// chain that blocks raycasts). A button clicks when the touch goes up over the same button it
// went down on, and the button is still interactable then:
//
//   frame            pressed button     touchOnInterface
//   down on B        B                  true
//   held             B                  true
//   up over B        (B clicks) none    true (the up frame still belongs to the interface)
//   next             none               false
//
// Sliding off B and releasing elsewhere clicks nothing. State is process-wide; Install starts it
// afresh.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/MathTypes.h"

namespace engine {

class Runtime;
class Graphic;

struct PointerFrame {
    bool down = false;  // went down this frame
    bool held = false;
    bool up = false;         // went up this frame (a frame with both handles the down first)
    Vector2 position{0.0f};  // screen pixels, origin bottom left
};

class UIEventSystem {
  public:
    using PointerSource = std::function<PointerFrame()>;
    // Clears the state and processes `source` at every frame start of `runtime`. Install it after
    // the hook that takes the input snapshot, so it reads this frame's touch.
    static void Install(Runtime& runtime, PointerSource source);
    // One frame of the pointer; clicks run from inside this call.
    static void Process(const PointerFrame& pointer);

    // The front-most raycast target at a screen point, or null. Walks every object on a tap only.
    static Graphic* Raycast(Vector2 screenPoint);
    // The current touch went down on the interface; game input should leave it alone.
    static bool touchOnInterface();
};

}  // namespace engine
