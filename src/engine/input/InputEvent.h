#pragma once
// One change to the primary touch or the back key, as the window back end, a timeline or an
// autoplay player reports it. Positions are pixels with the origin at the bottom left.
#include <string_view>

#include "engine/base/MathTypes.h"

namespace engine {

enum class InputEventType { Down, Move, Up, Back };

struct InputEvent {
    InputEventType type = InputEventType::Move;
    Vector2 position{0.0f};  // unused by Back
};

// "down", "move", "up", "back": the names timeline files use.
std::string_view ToString(InputEventType type);

}  // namespace engine
