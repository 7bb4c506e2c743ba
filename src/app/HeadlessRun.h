#pragma once
// `pellowick run --headless`: the game without a window, on a fixed step, reproducible from its seed.
#include <algorithm>
#include <cstdint>
#include <string>

namespace app {

struct HeadlessOptions {
    long frames = 600;
    uint32_t seed = 1;
    double dt = 1.0 / 60.0;
    std::string inputFile;
    std::string contentDir;  // empty: found beside the executable (ContentFolder.h)
    // The autoplay player makes the touches (after any timeline's).
    bool autoplay = false;
    bool declineOffers = false;  // the autoplay player turns skin offers down
    // Where to write the JSON summary of the run; empty: none.
    std::string reportFile;
    // Above 0: end the run once this many levels are won and the next one is loaded (and saved);
    // a run that ends before that fails.
    int levels = 0;
};

// The fixed step a run accepts: a step outside would hang the fixed-step loop or stall time.
constexpr double kMinStep = 0.0001;
constexpr double kMaxStep = 1.0;

// Frames a run of the autoplay player may take without --frames: twenty minutes of game time.
constexpr long kLevelsFrameCap = 60 * 60 * 20;
// The same for a `--levels` run: five minutes of game time a level, at least twenty in all.
constexpr long LevelsFrameCap(int levels) {
    return std::max(kLevelsFrameCap, 60L * 60 * 5 * levels);
}

int RunHeadless(const HeadlessOptions& options);

}  // namespace app
