#include "engine/services/Attribution.h"

#include "engine/services/FileAttribution.h"
#include "engine/services/ServiceSlot.h"

namespace engine {

namespace {
using Slot = ServiceSlot<Attribution, FileAttribution>;
}

Attribution& Attribution::Get() {
    return Slot::Get();
}
std::unique_ptr<Attribution> Attribution::Set(std::unique_ptr<Attribution> attribution) {
    return Slot::Set(std::move(attribution));
}

}  // namespace engine
