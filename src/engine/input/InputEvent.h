#pragma once
// One change to the primary touch, the back key or the app's focus, as the window back end, a timeline or an
// autoplay player reports it. Positions are pixels with the origin at the bottom left.
#include <string_view>

#include "engine/base/MathTypes.h"

namespace engine {

enum class InputEventType { Down, Move, Up, Back, Focus };

struct InputEvent {
    InputEventType type = InputEventType::Move;
    Vector2 position{0.0f};  // unused by Back and Focus
    bool on = true;          // Focus only: the app came to the front (true) or left it
};

// "down", "move", "up", "back", "focus": the names timeline files use.
std::string_view ToString(InputEventType type);

}  // namespace engine
