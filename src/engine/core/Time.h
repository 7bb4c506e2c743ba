#pragma once
// Read-only view of the current runtime's clock.
#include <cstdint>

#include "engine/core/Runtime.h"

namespace engine {

struct Time {
    static float time() { return static_cast<float>(Runtime::Current().time()); }
    static double timeAsDouble() { return Runtime::Current().time(); }
    static float deltaTime() { return Runtime::Current().deltaTime(); }
    static uint64_t frameCount() { return Runtime::Current().frameCount(); }
    static float realtimeSinceStartup() {
        return static_cast<float>(Runtime::Current().realtimeSinceStartup());
    }
    static int targetFrameRate() { return Runtime::Current().targetFrameRate; }
    static void SetTargetFrameRate(int fps) { Runtime::Current().targetFrameRate = fps; }
    static constexpr float fixedDeltaTime = Runtime::fixedDeltaTime;
};

}  // namespace engine
