/*
 * Checks the reminder in two halves: its content and first firing time, computed from a rescue
 * count and a given moment, and the points at which the game schedules or clears it. The
 * firing-time test pins the process's time zone and passes in fixed moments, so its results do not
 * depend on the machine's settings. The scheduling tests read back what the notification service
 * has recorded at start-up and on focus changes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputTimeline.h"
#include "engine/services/FileNotifications.h"
#include "engine/services/ScopedService.h"
#include "game/flow/CampaignWorld.h"
#include "game/flow/GameControl.h"
#include "game/ui/ReturnNotification.h"

using game::ReturnNotification;

namespace {

// Local time follows TZ for the life of the guard.
class ScopedTimeZone {
  public:
    explicit ScopedTimeZone(const char* zone) {
        // Copied into a string at once, since the pointer from getenv may be invalidated by the
        // setenv that follows.
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedTimeZone() {
        if (old_)
            ::setenv("TZ", old_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

  private:
    // Empty when TZ was not set at all, in which case the destructor removes the variable rather
    // than leaving it blank.
    std::optional<std::string> old_;
};

std::time_t LocalTime(int year, int month, int day, int hour, int minute) {
    std::tm t{};
    // The C calendar counts years from 1900 and months from 0, so March 2024 is 124 and 2.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    // A negative value leaves it to mktime to find out whether summer time applies on that date.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

TEST(ReturnNotification, CarriesTheCitizensStillToSave) {
    struct Case {
        int totalRescued;
        const char* text;
    } cases[] = {
        {0, "Come back! You still have 163 citizens to save!"},
        {100, "Come back! You still have 63 citizens to save!"},
        {163, "Come back! You still have 0 citizens to save!"},
        {200, "Come back! You still have 0 citizens to save!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.totalRescued);
        const auto n = ReturnNotification::Make(c.totalRescued, std::time(nullptr));
        // The number is 163 less the rescued, held at 0: 100 rescued leave 63, and 200 leave 0
        // rather than -37.
        EXPECT_EQ(n.text, c.text);
        EXPECT_EQ(n.title, "Don't let the Alien King Win!");
        EXPECT_EQ(n.repeatInterval, std::chrono::seconds(86400));
        EXPECT_EQ(n.smallIcon, "icon_0");
        EXPECT_EQ(n.largeIcon, "icon_1");
        EXPECT_EQ(n.customData, "Opened from Notification");
    }
}

TEST(ReturnNotification, FirstFiresAtNoonTheNextLocalDay) {
    struct Case {
        const char* zone;
        int year, month, day, hour, minute;
        long long delay;  // seconds
    } cases[] = {
        {"UTC", 2024, 3, 5, 23, 59, 12 * 3600 + 60},
        {"UTC", 2024, 3, 5, 0, 1, 36 * 3600 - 60},
        {"UTC", 2024, 3, 5, 12, 0, 24 * 3600},
        {"UTC", 2024, 12, 31, 18, 0, 18 * 3600},            // into the next year
        {"UTC", 2024, 2, 28, 13, 0, 23 * 3600},             // onto a leap day
        {"Europe/Berlin", 2024, 3, 30, 23, 0, 12 * 3600},   // the clocks go forward overnight
        {"Europe/Berlin", 2024, 10, 26, 23, 0, 14 * 3600},  // and back
    };
    // The target is noon on the next calendar day, even just after midnight: 00:01 waits 36 h less
    // a minute. In Berlin 23:00 is normally 13 h before it; the lost hour in March makes that 12,
    // the extra one in October 14.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.zone << " " << c.month << "-" << c.day << " " << c.hour << ":" << c.minute);
        // The guard comes first, as both LocalTime and the delay depend on TZ.
        ScopedTimeZone zone(c.zone);
        const std::time_t now = LocalTime(c.year, c.month, c.day, c.hour, c.minute);
        EXPECT_EQ(ReturnNotification::DelayUntilTomorrowNoon(now).count(), c.delay);
        EXPECT_EQ(ReturnNotification::Make(0, now).firstDelay.count(), c.delay);
    }
}

TEST(ReturnNotification, ScheduledAtStartUpOnlyWithALevelManager) {
    for (bool manager : {true, false}) {
        SCOPED_TRACE(manager);
        engine::ScopedService<engine::LocalNotifications, engine::FileNotifications> notifications;
        game_test::CampaignWorld w;
        if (manager) {
            w.CreateControllers();
        } else {
            engine::GameObject::Create("Main", nullptr, w.main)->AddComponent<game::GameControl>();
        }
        ASSERT_EQ(notifications->scheduled().size(), manager ? 1u : 0u);
        if (manager) {
            EXPECT_EQ(notifications->scheduled()[0].notification.text,
                      "Come back! You still have 163 citizens to save!");
        }
    }
}

TEST(ReturnNotification, LeavingTheAppSetsTheReminderAndComingBackStartsTheServiceAgain) {
    engine::ScopedService<engine::LocalNotifications, engine::FileNotifications> notifications;
    game_test::CampaignWorld w;
    w.CreateControllers();
    ASSERT_EQ(notifications->scheduled().size(), 1u);  // at start-up
    // As a headless run's input file carries them: one change a frame, in order.
    auto timeline = engine::InputTimeline::Parse(
        R"([{"time":0,"type":"focus","on":true},{"time":0,"type":"focus","on":false}])", "focus.json");
    ASSERT_TRUE(timeline);
    engine::Input::Play(std::move(*timeline));
    w.Step();
    EXPECT_EQ(notifications->scheduled().size(), 0u);  // back in front: the service starts over
    w.Step();
    ASSERT_EQ(notifications->scheduled().size(), 1u);  // gone: tomorrow's reminder is set
    EXPECT_EQ(notifications->scheduled()[0].notification.title, "Don't let the Alien King Win!");
    // With the timeline used up nothing changes: the reminder is neither repeated nor lost in a
    // later frame.
    w.Step();
    EXPECT_EQ(notifications->scheduled().size(), 1u);
}

}  // namespace
