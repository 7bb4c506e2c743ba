#pragma once
// The expressions a face can show.
#include <cstdint>

#include "engine/base/EnumInfo.h"

namespace game {

enum class FacialExpressions : int32_t {
    Frowning = 0,
    Grinning = 1,
    Shocked = 2,
    Smiling = 3,
    Smug = 4,
    Worried = 5,
    Zapped = 6,
    Angry = 7,
    Sleep = 8,
};

}  // namespace game

template <>
struct engine::EnumInfo<game::FacialExpressions> {
    using E = game::FacialExpressions;
    static constexpr std::pair<std::string_view, int> entries[] = {
        {"Frowning", int(E::Frowning)}, {"Grinning", int(E::Grinning)}, {"Shocked", int(E::Shocked)},
        {"Smiling", int(E::Smiling)},   {"Smug", int(E::Smug)},         {"Worried", int(E::Worried)},
        {"Zapped", int(E::Zapped)},     {"Angry", int(E::Angry)},       {"Sleep", int(E::Sleep)},
    };
};
