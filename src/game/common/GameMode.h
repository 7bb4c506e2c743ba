#pragma once
// The game controller's mode: the gate of all player input, which is ignored below Scanning.
#include <cstdint>

#include "engine/base/EnumInfo.h"

namespace game {

enum class GameMode : int32_t {
    Finished = 0,      // the level's outcome is decided
    StopControls = 1,  // a scripted stretch: loading, riding the route, swapping tools
    Scanning = 2,
    Shooting = 3,
    ChoosingLevel = 4,  // the time-zone map
};

}  // namespace game

template <>
struct engine::EnumInfo<game::GameMode> {
    using E = game::GameMode;
    static constexpr std::pair<std::string_view, int> entries[] = {
        {"Finished", int(E::Finished)},           {"StopControls", int(E::StopControls)},
        {"Scanning", int(E::Scanning)},           {"Shooting", int(E::Shooting)},
        {"ChoosingLevel", int(E::ChoosingLevel)},
    };
};
