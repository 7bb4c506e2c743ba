#pragma once
// The remote-configuration service: values of keys, as text, once the configuration has arrived.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class RemoteConfig {
  public:
    virtual ~RemoteConfig() = default;

    // The key's value as text; empty when the key has no value or nothing has been fetched.
    virtual std::string GetValue(std::string_view key) = 0;
    // True once a configuration has arrived.
    virtual bool IsFetched() = 0;

    // The service: a FileRemoteConfig until another is set; null restores that default.
    static RemoteConfig& Get();
    static std::unique_ptr<RemoteConfig> Set(std::unique_ptr<RemoteConfig> remoteConfig);
};

}  // namespace engine
