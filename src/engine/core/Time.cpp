/*
 * Forwards each call to whichever Runtime is current and keeps no state of its own.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace engine {

// The header repeats the constant instead of including Runtime.h; this stops the build if the two
// drift apart.
static_assert(Time::fixedDeltaTime == Runtime::fixedDeltaTime);

float Time::time() {
    return static_cast<float>(Runtime::Current().time());
}
double Time::timeAsDouble() {
    return Runtime::Current().time();
}
float Time::deltaTime() {
    return Runtime::Current().deltaTime();
}
uint64_t Time::frameCount() {
    return Runtime::Current().frameCount();
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(Runtime::Current().realtimeSinceStartup());
}
int Time::targetFrameRate() {
    return Runtime::Current().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    Runtime::Current().targetFrameRate = fps;
}

}  // namespace engine
