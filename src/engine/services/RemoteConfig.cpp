#include "engine/services/RemoteConfig.h"

#include "engine/services/FileRemoteConfig.h"
#include "engine/services/ServiceSlot.h"

namespace engine {

namespace {
using Slot = ServiceSlot<RemoteConfig, FileRemoteConfig>;
}

RemoteConfig& RemoteConfig::Get() {
    return Slot::Get();
}
std::unique_ptr<RemoteConfig> RemoteConfig::Set(std::unique_ptr<RemoteConfig> remoteConfig) {
    return Slot::Set(std::move(remoteConfig));
}

}  // namespace engine
