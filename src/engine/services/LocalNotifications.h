#pragma once
// The local-notification service. Fire and forget.
#include <memory>

#include "engine/services/RepeatingNotification.h"

namespace engine {

class LocalNotifications {
  public:
    virtual ~LocalNotifications() = default;

    // Starts the service with the app in front; what was scheduled before is cancelled, since
    // the app schedules again when it leaves the front.
    virtual void Initialize() = 0;
    virtual void ScheduleRepeating(const RepeatingNotification& notification) = 0;

    // The service: a FileNotifications until another is set; null restores that default.
    static LocalNotifications& Get();
    static std::unique_ptr<LocalNotifications> Set(std::unique_ptr<LocalNotifications> notifications);
};

}  // namespace engine
