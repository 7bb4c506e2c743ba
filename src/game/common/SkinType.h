#pragma once
// The three kinds of skin; also the index of the skin library and of the player's choice.
#include <cstdint>

#include "engine/base/EnumInfo.h"

namespace game {

enum class SkinType : int32_t {
    Alien = 0,
    Gun = 1,
    Scanner = 2,
};

}  // namespace game

template <>
struct engine::EnumInfo<game::SkinType> {
    using E = game::SkinType;
    static constexpr std::pair<std::string_view, int> entries[] = {
        {"Alien", int(E::Alien)},
        {"Gun", int(E::Gun)},
        {"Scanner", int(E::Scanner)},
    };
};
