#pragma once
// Whether a level ends after each section, never early, or after the sections marked for it.
#include <cstdint>

#include "engine/base/EnumInfo.h"

namespace game {

enum class StopAfterSection : int32_t {
    Never = 0,
    Always = 1,
    By_Section = 2,
};

}  // namespace game

template <>
struct engine::EnumInfo<game::StopAfterSection> {
    using E = game::StopAfterSection;
    static constexpr std::pair<std::string_view, int> entries[] = {
        {"Never", int(E::Never)},
        {"Always", int(E::Always)},
        {"By_Section", int(E::By_Section)},
    };
};
