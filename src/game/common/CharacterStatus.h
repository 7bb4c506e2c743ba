#pragma once
// A person's status; only Default and Cowering people can be zapped.
#include <cstdint>

#include "engine/base/EnumInfo.h"

namespace game {

enum class CharacterStatus : int32_t {
    Default = 0,
    Cowering = 1,
    Escaping = 2,
    Attacking = 3,
    Recovering = 4,
    BeingShot = 5,
    Dead = 6,
};

}  // namespace game

template <>
struct engine::EnumInfo<game::CharacterStatus> {
    using E = game::CharacterStatus;
    static constexpr std::pair<std::string_view, int> entries[] = {
        {"Default", int(E::Default)},
        {"Cowering", int(E::Cowering)},
        {"Escaping", int(E::Escaping)},
        {"Attacking", int(E::Attacking)},
        {"Recovering", int(E::Recovering)},
        {"BeingShot", int(E::BeingShot)},
        {"Dead", int(E::Dead)},
    };
};
