#include "game/ui/ReturnNotification.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/services/LocalNotifications.h"

namespace game {

void ReturnNotification::SendNotification(int totalRescued) {
    engine::LocalNotifications::Get().ScheduleRepeating(Make(totalRescued, std::time(nullptr)));
}

engine::RepeatingNotification ReturnNotification::Make(int totalRescued, std::time_t now) {
    const int stillToSave = std::max(citizensInGame - totalRescued, 0);
    engine::RepeatingNotification n;
    n.title = title;
    n.text = fmt::format(fmt::runtime(textFormat), stillToSave);
    n.firstDelay = DelayUntilTomorrowNoon(now);
    n.repeatInterval = std::chrono::days(1);
    n.smallIcon = smallIcon;
    n.largeIcon = largeIcon;
    n.customData = customData;
    return n;
}

std::chrono::seconds ReturnNotification::DelayUntilTomorrowNoon(std::time_t now) {
    std::tm noon{};
    localtime_r(&now, &noon);
    noon.tm_mday += 1;  // mktime carries it over month and year ends
    noon.tm_hour = 12;
    noon.tm_min = 0;
    noon.tm_sec = 0;
    noon.tm_isdst = -1;  // whatever daylight saving says on that day
    return std::chrono::seconds(static_cast<long long>(std::mktime(&noon) - now));
}

}  // namespace game
