#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/services/FileNotifications.h"
#include "support/TempDataFolder.h"

namespace {

using namespace std::chrono_literals;

engine::RepeatingNotification Daily(std::string text) {
    return {"Don't let the Alien King Win!", std::move(text), 3h, 24h, "icon_0", "icon_1",
            "Opened from Notification"};
}

long long NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

TEST(FileNotifications, StoresTheScheduleAsJson) {
    testing_support::TempDataFolder temp;
    engine::FileNotifications notifications;
    const long long before = NowSeconds();
    notifications.ScheduleRepeating(Daily("Come back! \"163\" to save"));
    const long long after = NowSeconds();

    const auto stored = nlohmann::json::parse(temp.Read(engine::FileNotifications::fileName));
    ASSERT_EQ(stored["notifications"].size(), 1u);
    const auto& n = stored["notifications"][0];
    EXPECT_EQ(n["title"], "Don't let the Alien King Win!");
    EXPECT_EQ(n["text"], "Come back! \"163\" to save");
    EXPECT_EQ(n["firstDelaySeconds"], 3 * 3600);
    EXPECT_EQ(n["repeatIntervalSeconds"], 24 * 3600);
    EXPECT_EQ(n["smallIcon"], "icon_0");
    EXPECT_EQ(n["largeIcon"], "icon_1");
    EXPECT_EQ(n["customData"], "Opened from Notification");
    EXPECT_GE(n["scheduledAt"].get<long long>(), before);
    EXPECT_LE(n["scheduledAt"].get<long long>(), after);
}

TEST(FileNotifications, InitializeCancelsWhatWasScheduled) {
    testing_support::TempDataFolder temp;
    engine::FileNotifications notifications;
    notifications.ScheduleRepeating(Daily("first"));
    notifications.ScheduleRepeating(Daily("second"));
    EXPECT_EQ(nlohmann::json::parse(temp.Read(engine::FileNotifications::fileName))["notifications"].size(),
              2u);

    notifications.Initialize();
    EXPECT_TRUE(notifications.scheduled().empty());
    EXPECT_TRUE(
        nlohmann::json::parse(temp.Read(engine::FileNotifications::fileName))["notifications"].empty());

    notifications.ScheduleRepeating(Daily("third"));
    ASSERT_EQ(notifications.scheduled().size(), 1u);
    EXPECT_EQ(notifications.scheduled()[0].notification, Daily("third"));
}

}  // namespace
