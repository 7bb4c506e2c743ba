#pragma once
// Remote configuration read from remote-config.json in the persistent-data folder, a JSON object
// of keys and values: {"test_name": "colours", "test_id": 7}. Strings give their text, other
// values their JSON text ("7", "true"); null gives empty text.
// The file is read once, at the first question. No file: not fetched. A file that is not such an
// object: one error line, not fetched.
#include <map>
#include <string>

#include "engine/services/RemoteConfig.h"

namespace engine {

class FileRemoteConfig : public RemoteConfig {
  public:
    static constexpr const char* fileName = "remote-config.json";

    std::string GetValue(std::string_view key) override;
    bool IsFetched() override;

  private:
    void FetchOnce();

    bool tried_ = false;
    bool fetched_ = false;
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine
