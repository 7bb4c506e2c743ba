#include <gtest/gtest.h>

#include "engine/render/HeightSweep.h"
#include "engine/render/Material.h"

using namespace engine;

TEST(HeightSweep, TheLineRisesFromTheLowerToTheUpperHeightWithTheProgress) {
    HeightSweep sweep;
    sweep.lowProperty = "low";
    sweep.topProperty = "top";
    sweep.progressProperty = "progress";
    Material m("tile");
    EXPECT_EQ(sweep.LineOf(m), HeightSweep::kNone) << "no progress float: no sweep";
    m.SetFloat("low", 2.0f);
    m.SetFloat("top", 3.0f);
    struct Case {
        float progress, line;
    };
    // Before the sweep starts all of it shows before; once it is through (and at the 2 that
    // marks the end) all of it shows after.
    for (const Case c :
         {Case{-1.0f, -HeightSweep::kNone}, Case{0.0f, -HeightSweep::kNone}, Case{0.25f, 2.25f},
          Case{0.5f, 2.5f}, Case{1.0f, HeightSweep::kNone}, Case{2.0f, HeightSweep::kNone}}) {
        m.SetFloat("progress", c.progress);
        EXPECT_FLOAT_EQ(sweep.LineOf(m), c.line) << "progress " << c.progress;
    }
    EXPECT_EQ(HeightSweep().LineOf(m), HeightSweep::kNone) << "no names handed over: nothing sweeps";
}
