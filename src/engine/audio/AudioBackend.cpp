#include "engine/audio/AudioBackend.h"

#include "engine/audio/HeadlessAudio.h"
#include "engine/services/ServiceSlot.h"

namespace engine {

namespace {
using Slot = ServiceSlot<AudioBackend, HeadlessAudio>;
}

AudioBackend& AudioBackend::Get() {
    return Slot::Get();
}

std::unique_ptr<AudioBackend> AudioBackend::Set(std::unique_ptr<AudioBackend> backend) {
    return Slot::Set(std::move(backend));
}

}  // namespace engine
