#pragma once
// Declares Routine and holds the handle of a started sequence, apart from the coroutine machinery
// (Routine.h): enough to declare a sequence, or to keep and stop one. Writing one, or starting it,
// needs Routine.h.
#include <cstdint>

namespace engine {

class Routine;

// Names one started sequence; stays valid (and reads as not running) after it ends.
struct RoutineHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
