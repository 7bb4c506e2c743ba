#pragma once
// Read-only view of the current runtime's clock. The bodies live in Time.cpp, so the many
// behaviours that read the clock do not compile the runtime's header.
#include <cstdint>

namespace engine {

struct Time {
    static float time();
    static double timeAsDouble();
    static float deltaTime();
    static uint64_t frameCount();
    static float realtimeSinceStartup();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static constexpr float fixedDeltaTime = 0.02f;
};

}  // namespace engine
