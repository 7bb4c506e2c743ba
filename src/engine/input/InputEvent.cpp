/*
 * Turns an event type into its timeline word through a switch; a value outside the enum, which
 * takes a cast, gives "?".
 */
#include "engine/input/InputEvent.h"

namespace engine {

std::string_view ToString(InputEventType type) {
    switch (type) {
        case InputEventType::Down:
            return "down";
        case InputEventType::Move:
            return "move";
        case InputEventType::Up:
            return "up";
        case InputEventType::Back:
            return "back";
        case InputEventType::Focus:
            return "focus";
    }
    return "?";
}

}  // namespace engine
