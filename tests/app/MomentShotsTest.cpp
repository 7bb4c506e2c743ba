/*
 * Notes moments by name and asks for the next shot at chosen times, checking the picture's path,
 * the log line and the failure once the time cap has passed.
 */
#include <gtest/gtest.h>

#include "app/Autoplay.h"
#include "app/MomentShots.h"
#include "support/LogCapture.h"

TEST(MomentShots, EachNamedMomentIsOnePictureAndARunThatNeverEndsFails) {
    testing_support::LogCapture log;
    app::MomentShots shots("/tmp/shots", 100.0);
    const app::Autoplay player;
    EXPECT_TRUE(shots.Next(player, 1.0).path.empty()) << "no moment: the frame is not drawn";
    shots.Note("start panel");
    shots.Note("a zap");  // the same frame: its picture is the first moment's
    auto shot = shots.Next(player, 2.0);
    EXPECT_EQ(shot.path, "/tmp/shots/01-start-panel.png");
    EXPECT_FALSE(shot.quit);
    EXPECT_TRUE(log.HasInfo("Shot /tmp/shots/01-start-panel.png: start panel at 2.00 s"));
    // The second note of the shared frame was dropped, not kept for a later picture. The next
    // number is therefore 02, although three moments have been noted by then.
    EXPECT_TRUE(shots.Next(player, 2.1).path.empty());
    shots.Note("a wrong zap");
    EXPECT_EQ(shots.Next(player, 3.0).path, "/tmp/shots/02-a-wrong-zap.png");

    shot = shots.Next(player, 100.5);
    EXPECT_TRUE(shot.quit && shot.failed) << "still in its first level after the cap";
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.back().text, "shots: the level was still running after 100 s");
}
