/*
 * Feeds short series of frame times to a new app::FrameStats per case and compares its count,
 * mean, 99th percentile and worst frame with values worked out by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/FrameStats.h"

namespace {

struct StatsCase {
    const char* name;
    std::vector<double> ms;  // frames 1, 2, ...
    double mean, p99, max;
    uint64_t maxFrame;
};

TEST(FrameStats, MeanPercentileAndWorstFrame) {
    std::vector<double> hitch(200, 1.0);
    hitch[149] = 40.0;  // one hitch in 200 frames stays above the 99th percentile
    std::vector<double> twoHitches(100, 2.0);
    twoHitches[9] = twoHitches[89] = 30.0;  // two in 100 reach it; the first is the max
    const StatsCase cases[] = {
        {"empty", {}, 0, 0, 0, 0},
        {"one frame", {3.5}, 3.5, 3.5, 3.5, 1},
        {"one hitch in 200", hitch, (199 + 40) / 200.0, 1.0, 40.0, 150},
        {"two hitches in 100", twoHitches, (98 * 2 + 60) / 100.0, 30.0, 30.0, 10},
    };
    for (const StatsCase& c : cases) {
        app::FrameStats s;
        // Frames are numbered from 1, so the hitch at index 149 is reported as frame 150, and a
        // worst frame of 0 is left to mean that none was added.
        for (size_t i = 0; i < c.ms.size(); ++i) s.Add(i + 1, c.ms[i]);
        EXPECT_EQ(s.count(), c.ms.size()) << c.name;
        EXPECT_NEAR(s.meanMs(), c.mean, 1e-9) << c.name;
        EXPECT_FLOAT_EQ(s.p99Ms(), c.p99) << c.name;
        EXPECT_FLOAT_EQ(s.maxMs(), c.max) << c.name;
        EXPECT_EQ(s.maxFrame(), c.maxFrame) << c.name;
    }
}

}  // namespace
