/*
 * Raises a GL error on purpose and checks that CheckErrors reports it in one log line, with its
 * name, code and the given pass; with NDEBUG defined the test skips itself.
 */
#include <gtest/gtest.h>

#include "GlFixture.h"
#include "engine/gl/GlApi.h"

using namespace window_testing;

using GlErrors = GlFixture;

TEST_F(GlErrors, ADebugBuildNamesThePassThatRaisedAnError) {
#ifdef NDEBUG
    GTEST_SKIP() << "release builds do not check";
#else
    Draw();
    testing_support::LogCapture log;
    EXPECT_TRUE(engine::gl::CheckErrors("a clean frame")) << "drawing leaves no error behind";
    glEnable(0xFFFF);  // not a capability
    EXPECT_FALSE(engine::gl::CheckErrors("the test pass"));
    EXPECT_TRUE(log.HasError("OpenGL invalid enum (0x0500) in the test pass"))
        << (log.lines.empty() ? "" : log.lines.front().text);
    EXPECT_EQ(log.lines.size(), 1u);
#endif
}
