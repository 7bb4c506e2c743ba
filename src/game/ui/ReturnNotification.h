#pragma once
// The daily notification that calls the player back: first tomorrow at noon, local time, then
// every day, with the number of citizens still to save.
#include <chrono>
#include <ctime>
#include <string_view>

#include "engine/services/RepeatingNotification.h"

namespace game {

class ReturnNotification {
  public:
    static constexpr int citizensInGame = 163;
    static constexpr std::string_view title = "Don't let the Alien King Win!";
    static constexpr std::string_view textFormat = "Come back! You still have {0} citizens to save!";
    static constexpr std::string_view smallIcon = "icon_0";
    static constexpr std::string_view largeIcon = "icon_1";
    static constexpr std::string_view customData = "Opened from Notification";

    // Schedules it with the local-notification service, counted from now.
    static void SendNotification(int totalRescued);

    // The notification as scheduled at `now`.
    static engine::RepeatingNotification Make(int totalRescued, std::time_t now);
    // From `now` to 12:00:00 local time on the next calendar day.
    static std::chrono::seconds DelayUntilTomorrowNoon(std::time_t now);
};

}  // namespace game
