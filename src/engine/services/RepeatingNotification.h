#pragma once
// A local notification delivered first after a delay and then at a fixed interval.
#include <chrono>
#include <string>

namespace engine {

struct RepeatingNotification {
    std::string title;
    std::string text;
    std::chrono::seconds firstDelay{0};
    std::chrono::seconds repeatInterval{0};
    std::string smallIcon;
    std::string largeIcon;
    std::string customData;  // handed back to the app when the player opens it from the notification

    bool operator==(const RepeatingNotification&) const = default;
};

}  // namespace engine
