/*
 * Runs the whole windowed program loop with a hidden window and checks what it leaves behind: its
 * return value, its log lines and the PNG files it writes. The tests steer it through the
 * callbacks in the options, one that builds the world and one that is asked after each frame
 * whether to take a picture or stop. Tests that need a display probe for one first, while the
 * failure case starts this same program again with no display to reach.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/desktop/RunWindowed.h"
#include "engine/desktop/Window.h"
#include "engine/gl/GlFixture.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

using namespace engine;
using namespace window_testing;

namespace {

// The reason for a failure is dropped, since callers need just a yes or no.
bool DisplayOpens() {
    WindowOptions o;
    o.visible = false;
    std::string why;
    return OpenTestWindow(o, why) != nullptr;
}

}  // namespace

TEST(RunWindowed, WritesTheScreenshotAtItsGameTimeAndEnds) {
    if (!DisplayOpens()) {
        // Both branches end the test here. A machine that is meant to have a display fails, so
        // that a missing one cannot pass as a skip.
        if (DisplayRequired()) FAIL() << "PELLOWICK_REQUIRE_DISPLAY is set but no window opens";
        GTEST_SKIP() << "no display to open a window on";
    }
    testing_support::TempFolder folder("pellowick-shot");
    WindowOptions o;
    o.visible = false;
    o.sound = false;
    o.screenshotPath = (folder.path() / "shot.png").string();
    o.screenshotAt = 0.5;
    double builtAt = -1;
    DemoScene scene;
    // Runs inside RunWindowed and writes to locals of this test, which outlive the call. The time
    // is noted to show that the world is built before the clock moves.
    o.buildWorld = [&](Runtime& rt) {
        scene = BuildDemoScene(rt);
        scene.SetScreenAmount(1.0f);
        builtAt = rt.time();
    };
    testing_support::LogCapture log;
    ASSERT_EQ(RunWindowed(o), 0);
    EXPECT_EQ(builtAt, 0.0);
    EXPECT_TRUE(log.HasInfo("Screenshot " + o.screenshotPath + " written at 0.500 s"));

    int w = 0, h = 0, n = 0;
    // The last argument asks for three channels whatever the file holds, so pixel i starts at byte
    // i * 3; n gets the file's own count.
    unsigned char* png = stbi_load(o.screenshotPath.c_str(), &w, &h, &n, 3);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 1170);
    int distinct = 0;
    int last = -1;
    // A width of 540 is not a multiple of 97, so the samples shift sideways from row to row
    // instead of reading the same columns.
    for (int i = 0; i < w * h; i += 97) {
        const int c = (png[i * 3] << 16) | (png[i * 3 + 1] << 8) | png[i * 3 + 2];
        // Counts changes from one sample to the next, not different colours: A, B, A gives 3. The
        // first sample counts too, as a packed colour is not negative, so a one-colour picture
        // gives 1.
        distinct += c != last;
        last = c;
    }
    stbi_image_free(png);
    EXPECT_GT(distinct, 20) << "not blank";
    // The CI check keeps the picture for people to look at.
    if (const char* keep = std::getenv("PELLOWICK_KEEP_SCREENSHOT"); keep && *keep)
        std::filesystem::copy_file(o.screenshotPath, keep, std::filesystem::copy_options::overwrite_existing);
}

TEST(RunWindowed, AShotSourceDrawsOnlyTheFramesItNamesAndEndsTheRun) {
    if (!DisplayOpens()) {
        if (DisplayRequired()) FAIL() << "PELLOWICK_REQUIRE_DISPLAY is set but no window opens";
        GTEST_SKIP() << "no display to open a window on";
    }
    testing_support::TempFolder folder("pellowick-shots");
    WindowOptions o;
    o.visible = false;
    o.sound = false;
    o.width = 270;
    o.height = 585;
    DemoScene scene;
    o.buildWorld = [&](Runtime& rt) { scene = BuildDemoScene(rt); };
    int asked = 0;
    std::vector<double> times;
    o.nextShot = [&] {
        WindowOptions::Shot shot;
        ++asked;
        times.push_back(Runtime::Current().time());
        // The other answers leave the path unset, and those frames must write no file.
        if (asked == 3 || asked == 5) shot.path = (folder.path() / fmt::format("{0}.png", asked)).string();
        shot.quit = asked == 6;
        return shot;
    };
    ASSERT_EQ(RunWindowed(o), 0);
    EXPECT_EQ(asked, 6) << "asked after every frame until it says the run is over";
    ASSERT_EQ(times.size(), 6u);
    // Six readings have five steps between them, so 5/60 of a second.
    EXPECT_NEAR(times[5] - times[0], 5.0 / 60, 1e-9) << "on the fixed step";
    std::vector<std::string> written;
    for (const auto& e : std::filesystem::directory_iterator(folder.path()))
        written.push_back(e.path().filename().string());
    // A directory is listed in no set order. The whole folder is compared, so an extra picture
    // fails as well.
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"3.png", "5.png"}));
    int w = 0, h = 0, n = 0;
    unsigned char* png = stbi_load((folder.path() / "3.png").string().c_str(), &w, &h, &n, 3);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, 270);
    EXPECT_EQ(h, 585);
    stbi_image_free(png);
}

// GLFW stays started once a window opened, so the check runs in a fresh copy of this program.
TEST(RunWindowed, WithoutADisplayItSaysSoInOneLineAndReturnsNoWindow) {
    // The variable marks the child process; without it the child would start another copy of
    // itself in turn.
    if (!std::getenv("PELLOWICK_NO_DISPLAY_CHILD")) {
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        const std::string command =
            "env DISPLAY=:987 WAYLAND_DISPLAY= PELLOWICK_NO_DISPLAY_CHILD=1 '" + self +
            "' --gtest_filter=RunWindowed.WithoutADisplayItSaysSoInOneLineAndReturnsNoWindow"
            " > /dev/null 2>&1";
        // The result is a wait status, not the exit code itself, so it has to be unpacked. A test
        // program exits with 0 when its tests pass.
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the check failed in the child; run it with "
               "PELLOWICK_NO_DISPLAY_CHILD=1 to see why";
        return;
    }
    testing_support::LogCapture log;
    WindowOptions o;
    bool built = false;
    o.buildWorld = [&](Runtime&) { built = true; };
    EXPECT_EQ(RunWindowed(o), kNoWindow);
    // The window comes first, so without one the world builder must not run.
    EXPECT_FALSE(built);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Error);
    // Searching backwards from position 0 can match just at the start, which makes this a prefix
    // test.
    EXPECT_EQ(log.lines[0].text.rfind("Could not open a window: ", 0), 0u) << log.lines[0].text;
}
