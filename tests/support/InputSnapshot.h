#pragma once
// One frame's input snapshot as text, for comparing frames in a table: D down, H held, U up,
// B back (or -), then the primary position.
#include <fmt/format.h>

#include <string>

#include "engine/input/Input.h"

namespace testing_support {

inline std::string InputSnapshot() {
    using engine::Input;
    std::string flags;
    if (Input::PrimaryDown()) flags += 'D';
    if (Input::PrimaryHeld()) flags += 'H';
    if (Input::PrimaryUp()) flags += 'U';
    if (Input::BackDown()) flags += 'B';
    if (flags.empty()) flags = "-";
    const engine::Vector2 p = Input::PrimaryPosition();
    return fmt::format("{} {},{}", flags, p.x, p.y);
}

}  // namespace testing_support
