#pragma once
// A scripted action's readiness verdict: act now, wait a frame and ask again, or give up.
#include <cstdint>

#include "engine/base/EnumInfo.h"

namespace game {

enum class ScriptedActionStatus : int32_t {
    run = 0,
    pause = 1,
    stop = 2,
};

}  // namespace game

template <>
struct engine::EnumInfo<game::ScriptedActionStatus> {
    using E = game::ScriptedActionStatus;
    static constexpr std::pair<std::string_view, int> entries[] = {
        {"run", int(E::run)},
        {"pause", int(E::pause)},
        {"stop", int(E::stop)},
    };
};
