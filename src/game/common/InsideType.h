#pragma once
// What a person has inside. Values below Human are enemies; Infected_Head is one while its
// parasite lives.
#include <cstdint>

#include "engine/base/EnumInfo.h"

namespace game {

enum class InsideType : int32_t {
    AlienKing = 0,
    Alien = 1,
    Human = 2,
    Infected_Head = 3,
};

}  // namespace game

template <>
struct engine::EnumInfo<game::InsideType> {
    using E = game::InsideType;
    static constexpr std::pair<std::string_view, int> entries[] = {
        {"AlienKing", int(E::AlienKing)},
        {"Alien", int(E::Alien)},
        {"Human", int(E::Human)},
        {"Infected_Head", int(E::Infected_Head)},
    };
};
