#pragma once
// `pellowick run --headless`: the game without a window, on a fixed step, reproducible from its seed.
#include <cstdint>
#include <string>

namespace app {

struct HeadlessOptions {
    int frames = 600;
    uint32_t seed = 1;
    double dt = 1.0 / 60.0;
    std::string inputFile;
};

int RunHeadless(const HeadlessOptions& options);

}  // namespace app
