/*
 * Feeds made-up frame times to a FrameBudget and checks when it gives up multisampling and then
 * shrinks the scene. No clock or GL context is involved: Add takes one frame's milliseconds, and
 * its result tells whether that frame brought a change. The tests sum those results, so they check
 * the number of changes as well as the final state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/gl/FrameBudget.h"

using engine::FrameBudget;

namespace {

// The frames needed before a first verdict can fall: the warm-up, which is not judged, and then
// one full window.
constexpr size_t kJudged = FrameBudget::kWarmUpFrames + FrameBudget::kWindowFrames;

struct Case {
    std::string what;
    std::function<double(size_t)> frameMs;  // by frame number
    size_t frames;
    bool keeps;
};

}  // namespace

TEST(FrameBudget, GivesUpMultisamplingOnlyWhenFramesStaySlow) {
    // The hitch case averages (10 x 200 + 50 x 16.7) / 60 = 47 ms, more than the steady 40 ms that
    // does lose multisampling, yet it must be kept, so a plain mean would fail here. The two 80 ms
    // cases differ by a single frame and pin down the moment of the verdict.
    const Case cases[] = {
        {"frames at 60 a second", [](size_t) { return 16.7; }, 10 * kJudged, true},
        {"frames just over the budget, as a paced loop gives", [](size_t) { return 18.0; }, 10 * kJudged,
         true},
        {"slow frames while loading only",
         [](size_t i) { return i < FrameBudget::kWarmUpFrames ? 500.0 : 16.7; }, 10 * kJudged, true},
        {"a hitch of ten frames in every window", [](size_t i) { return i % 60 < 10 ? 200.0 : 16.7; },
         10 * kJudged, true},
        {"slow frames, not yet a whole window of them", [](size_t) { return 80.0; }, kJudged - 1, true},
        {"slow frames for a whole window", [](size_t) { return 80.0; }, kJudged, false},
        {"slow frames from the second window on", [](size_t i) { return i < kJudged ? 16.7 : 40.0; },
         2 * kJudged, false},
    };
    for (const Case& c : cases) {
        FrameBudget budget;
        int changes = 0;
        // A true result adds one, so a second report of the same drop would show up as 2.
        for (size_t i = 0; i < c.frames; ++i) changes += budget.Add(c.frameMs(i));
        EXPECT_EQ(budget.multisample(), c.keeps) << c.what;
        EXPECT_EQ(changes, c.keeps ? 0 : 1) << c.what << ": given up once";
        if (!c.keeps) {
            EXPECT_GT(budget.droppedAtMs(), FrameBudget::kDropOverMs) << c.what;
        }
    }
}

TEST(FrameBudget, FastFramesAfterwardsDoNotBringItBack) {
    FrameBudget budget;
    for (size_t i = 0; i < kJudged; ++i) budget.Add(100.0);
    ASSERT_FALSE(budget.multisample());
    // Without multisampling the frames are fast; turning it on again would only make them slow.
    for (size_t i = 0; i < 10 * kJudged; ++i) EXPECT_FALSE(budget.Add(5.0));
    EXPECT_FALSE(budget.multisample());
}

TEST(FrameBudget, SlowFramesWithoutMultisamplingShrinkTheSceneStepByStep) {
    const struct {
        std::string what;
        double first, then;  // ms a frame in the first judged window, then in every later one
        size_t windows;      // judged windows in all
        bool multisample;
        float scale;
    } cases[] = {
        {"fast all along", 10.0, 10.0, 10, true, 1.0f},
        {"slow once, then at 60 a second as a paced loop gives", 40.0, 17.0, 10, false, 1.0f},
        {"slow once, then a little slow", 40.0, 18.5, 2, false, FrameBudget::kScales[1]},
        {"slow once, then a little slow for longer", 40.0, 18.5, 10, false, FrameBudget::kScales.back()},
        {"slow for good", 80.0, 80.0, 10, false, FrameBudget::kScales.back()},
        {"a little slow with multisampling: kept", 18.5, 18.5, 10, true, 1.0f},
    };
    for (const auto& c : cases) {
        FrameBudget budget;
        // Very slow warm-up frames come first in every case, so the fast case would fail if they
        // were judged.
        for (size_t i = 0; i < FrameBudget::kWarmUpFrames; ++i) budget.Add(500.0);
        int changes = 0;
        for (size_t w = 0; w < c.windows; ++w)
            for (size_t i = 0; i < FrameBudget::kWindowFrames; ++i)
                changes += budget.Add(w == 0 ? c.first : c.then);
        EXPECT_EQ(budget.multisample(), c.multisample) << c.what;
        EXPECT_EQ(budget.scale(), c.scale) << c.what;
        // One change a step, never one back.
        size_t steps = c.multisample ? 0 : 1;
        // Adds one for every reduced scale down to the final one. Ending at kScales[1] gives 1 for
        // multisampling plus 1, so two changes; a final scale of 1 adds nothing here.
        for (size_t k = 1; k < FrameBudget::kScales.size(); ++k) steps += c.scale <= FrameBudget::kScales[k];
        EXPECT_EQ(changes, static_cast<int>(steps)) << c.what;
    }
}
