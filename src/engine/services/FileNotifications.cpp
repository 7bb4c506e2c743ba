#include "engine/services/FileNotifications.h"

#include <nlohmann/json.hpp>

#include "engine/base/FileIO.h"
#include "engine/services/PersistentData.h"

namespace engine {

void FileNotifications::Initialize() {
    scheduled_.clear();
    Store();
}

void FileNotifications::ScheduleRepeating(const RepeatingNotification& notification) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    scheduled_.push_back({notification, std::chrono::duration_cast<std::chrono::seconds>(now).count()});
    Store();
}

void FileNotifications::Store() const {
    auto list = nlohmann::ordered_json::array();
    for (const auto& [n, scheduledAt] : scheduled_) {
        nlohmann::ordered_json entry;
        entry["title"] = n.title;
        entry["text"] = n.text;
        entry["firstDelaySeconds"] = n.firstDelay.count();
        entry["repeatIntervalSeconds"] = n.repeatInterval.count();
        entry["smallIcon"] = n.smallIcon;
        entry["largeIcon"] = n.largeIcon;
        entry["customData"] = n.customData;
        entry["scheduledAt"] = scheduledAt;
        list.push_back(std::move(entry));
    }
    nlohmann::ordered_json document;
    document["notifications"] = std::move(list);

    const auto path = PersistentData::Folder() / fileName;
    const std::string text =
        document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    WriteFileAtomic(path, text);  // a failure is logged there
}

}  // namespace engine
