#include "engine/services/LocalNotifications.h"

#include "engine/services/FileNotifications.h"
#include "engine/services/ServiceSlot.h"

namespace engine {

namespace {
using Slot = ServiceSlot<LocalNotifications, FileNotifications>;
}

LocalNotifications& LocalNotifications::Get() {
    return Slot::Get();
}
std::unique_ptr<LocalNotifications> LocalNotifications::Set(
    std::unique_ptr<LocalNotifications> notifications) {
    return Slot::Set(std::move(notifications));
}

}  // namespace engine
