/*
 * Checks how InputTimeline reads a JSON list of timed input events, from a string or a file, and
 * hands them out by time. Bad input gives no timeline and one log line, whose wording is compared,
 * so a message changed in the parser has to be changed here too. Good input is taken entry by
 * entry with TakeDue until finished() turns true.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/input/InputTimeline.h"
#include "support/LogCapture.h"

using namespace engine;
using testing_support::LogCapture;

// InputTest.cpp has a suite of the same name, so a new test needs a name that neither file uses.
TEST(InputTimelineTest, BadFilesAreRefusedWithOneLineNamingTheEntry) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Entries are counted from 1 in the messages. The rules go beyond types: times must not run
    // backwards, a down needs a free touch and an up a held one, 0 does not stand for false, and
    // 1e300 is refused as a position although it is a valid JSON number.
    const Case cases[] = {
        {R"({"time":0})", "input timeline t.json: expected a JSON array of entries"},
        {R"([{"time":0,"type":"down","x":1,"y":1}, 3])",
         "input timeline t.json: entry 2 of 2: expected an object with \"time\" and \"type\""},
        {R"([{"type":"down","x":1,"y":1}])",
         "input timeline t.json: entry 1 of 1: \"time\" must be a number of seconds at or above 0"},
        {R"([{"time":"1","type":"down","x":1,"y":1}])",
         "input timeline t.json: entry 1 of 1: \"time\" must be a number of seconds at or above 0"},
        {R"([{"time":-0.5,"type":"down","x":1,"y":1}])",
         "input timeline t.json: entry 1 of 1: \"time\" must be a number of seconds at or above 0"},
        {R"([{"time":1,"type":"move","x":1,"y":1},{"time":0.5,"type":"move","x":1,"y":1}])",
         "input timeline t.json: entry 2 of 2: \"time\" 0.5 is before the previous entry's 1"},
        {R"([{"time":0,"type":"tap","x":1,"y":1}])",
         "input timeline t.json: entry 1 of 1: \"type\" must be \"down\", \"move\", \"up\", \"back\" or "
         "\"focus\""},
        {R"([{"time":0,"type":"focus"}])",
         "input timeline t.json: entry 1 of 1: \"on\" must be true (the app comes to the front) or false (it "
         "leaves)"},
        {R"([{"time":0,"type":"focus","on":0}])",
         "input timeline t.json: entry 1 of 1: \"on\" must be true (the app comes to the front) or false (it "
         "leaves)"},
        {R"([{"time":0,"type":"down","x":1}])",
         "input timeline t.json: entry 1 of 1: \"x\" and \"y\" must be numbers of pixels"},
        {R"([{"time":0,"type":"down","x":1e300,"y":1}])",
         "input timeline t.json: entry 1 of 1: \"x\" and \"y\" must be numbers of pixels"},
        {R"([{"time":0,"type":"down","x":1,"y":1},{"time":1,"type":"down","x":1,"y":1}])",
         "input timeline t.json: entry 2 of 2: \"down\" while the touch is already down"},
        {R"([{"time":0,"type":"up","x":1,"y":1}])",
         "input timeline t.json: entry 1 of 1: \"up\" while the touch is not down"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        LogCapture log;
        EXPECT_FALSE(InputTimeline::Parse(c.json, "t.json"));
        // This has to be an ASSERT: lines[0] is read next and would not exist in an empty log.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(log.HasError(c.error)) << log.lines[0].text;
    }

    // An unfinished text, a number too large for a double, and 100000 nested arrays, which must be
    // refused without running out of stack.
    for (const std::string& broken : {std::string("[{\"time\": 1,"), std::string("[{\"time\": 1e999}]"),
                                      std::string(100000, '[') + std::string(100000, ']')}) {
        LogCapture log;
        EXPECT_FALSE(InputTimeline::Parse(broken, "t.json"));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].text.rfind("input timeline t.json: not valid JSON: ", 0), 0u)
            << log.lines[0].text;
    }
}

TEST(InputTimelineTest, LoadsAFileAndHandsOutEntriesWhenDue) {
    const auto path =
        std::filesystem::temp_directory_path() / ("pellowick-input-" + std::to_string(getpid()) + ".json");
    // The temporary stream closes at the end of the statement, so the file is complete before Load
    // reads it.
    std::ofstream(path) << R"([{"time":0.5,"type":"down","x":10,"y":20},{"time":0.5,"type":"back"},
                               {"time":1,"type":"up","x":11,"y":21}])";
    auto timeline = InputTimeline::Load(path);
    // Removed before the ASSERT so that a failure leaves no file behind, and so that the second
    // Load further down finds nothing.
    std::filesystem::remove(path);
    ASSERT_TRUE(timeline);
    ASSERT_EQ(timeline->entries().size(), 3u);
    EXPECT_EQ(timeline->TakeDue(0.4), nullptr);
    const InputEvent* e = timeline->TakeDue(0.5);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->type, InputEventType::Down);
    EXPECT_EQ(e->position, Vector2(10, 20));
    // Two entries share the time 0.5 and a call hands out one, so a caller has to ask again until
    // it gets nullptr.
    ASSERT_NE(timeline->TakeDue(0.5), nullptr);
    EXPECT_EQ(timeline->TakeDue(0.5), nullptr);
    EXPECT_FALSE(timeline->finished());
    // 2 is past the last entry's time of 1: an entry whose time was skipped over is still handed
    // out.
    ASSERT_NE(timeline->TakeDue(2), nullptr);
    EXPECT_TRUE(timeline->finished());

    LogCapture log;
    EXPECT_FALSE(InputTimeline::Load(path));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "a missing file is one line, from the reader";
}
