#pragma once
// Sends the remote configuration's experiment values to the attribution service once per start,
// as callback parameters of one event.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/RoutineHandle.h"
#include "game/common/Constants.h"

namespace game {

class ExperimentForwarding {
  public:
    // Seconds after start, so the remote configuration has had time to arrive.
    static constexpr float delay = 30.0f;
    // The keys, in the order they are added to the event.
    static constexpr std::array<std::string_view, 5> keys = {
        Constants::firebaseRemoteConfig_test_name, Constants::firebaseRemoteConfig_test_id,
        Constants::firebaseRemoteConfig_test_parameter, Constants::firebaseRemoteConfig_is_baseline,
        Constants::firebaseRemoteConfig_test_value};

    // Waits `delay` seconds, then tracks one event made with the token. A token that is not six
    // letters and digits sends nothing and logs one error (without the token).
    static engine::Routine SendFirebaseInfoToAdjust(std::string eventToken);
};

}  // namespace game
