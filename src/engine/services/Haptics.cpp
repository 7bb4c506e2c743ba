#include "engine/services/Haptics.h"

#include "engine/services/RecordingHaptics.h"
#include "engine/services/ServiceSlot.h"

namespace engine {

namespace {
using Slot = ServiceSlot<Haptics, RecordingHaptics>;
bool active = true;
}  // namespace

void Haptics::SetActive(bool on) {
    active = on;
}
bool Haptics::IsActive() {
    return active;
}

Haptics& Haptics::Get() {
    return Slot::Get();
}
std::unique_ptr<Haptics> Haptics::Set(std::unique_ptr<Haptics> haptics) {
    return Slot::Set(std::move(haptics));
}

void Haptics::Send(Type type) {
    if (active) Get().Play(type);
}

}  // namespace engine
