#pragma once
// Local notifications kept as a schedule in notifications.json in the persistent-data folder,
// rewritten whole on every change:
//   {"notifications":[{"title":..,"text":..,"firstDelaySeconds":86400,"repeatIntervalSeconds":86400,
//     "smallIcon":..,"largeIcon":..,"customData":..,"scheduledAt":1735000000}]}
// scheduledAt is the Unix time at which it was scheduled; the first delivery is that plus the delay.
#include <vector>

#include "engine/services/LocalNotifications.h"

namespace engine {

class FileNotifications : public LocalNotifications {
  public:
    static constexpr const char* fileName = "notifications.json";

    void Initialize() override;
    void ScheduleRepeating(const RepeatingNotification& notification) override;

    struct Entry {
        RepeatingNotification notification;
        long long scheduledAt = 0;  // Unix seconds
    };
    const std::vector<Entry>& scheduled() const { return scheduled_; }

  private:
    void Store() const;

    std::vector<Entry> scheduled_;
};

}  // namespace engine
