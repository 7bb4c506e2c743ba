#include "game/ui/ExperimentForwarding.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/core/Routine.h"
#include "engine/services/Attribution.h"
#include "engine/services/RemoteConfig.h"
#include "game/ui/ServiceSettings.h"

namespace game {

engine::Routine ExperimentForwarding::SendFirebaseInfoToAdjust(std::string eventToken) {
    co_await engine::WaitSeconds(delay);
    if (!ServiceSettings::IsValidEventToken(eventToken)) {
        engine::Log::Error(
            "attribution event token must be six letters and digits; experiment values not sent");
        co_return;
    }
    engine::AttributionEvent event(std::move(eventToken));
    engine::RemoteConfig& config = engine::RemoteConfig::Get();
    for (std::string_view key : keys) event.AddCallbackParameter(std::string(key), config.GetValue(key));
    engine::Attribution::Get().TrackEvent(event);
}

}  // namespace game
