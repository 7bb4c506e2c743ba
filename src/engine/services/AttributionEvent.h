#pragma once
// One attribution event: the token the attribution service issued for it and the callback
// parameters sent along, in the order they were added.
#include <string>
#include <utility>
#include <vector>

namespace engine {

class AttributionEvent {
  public:
    explicit AttributionEvent(std::string eventToken) : eventToken_(std::move(eventToken)) {}

    void AddCallbackParameter(std::string key, std::string value) {
        callbackParameters_.emplace_back(std::move(key), std::move(value));
    }

    const std::string& eventToken() const { return eventToken_; }
    const std::vector<std::pair<std::string, std::string>>& callbackParameters() const {
        return callbackParameters_;
    }

  private:
    std::string eventToken_;
    std::vector<std::pair<std::string, std::string>> callbackParameters_;
};

}  // namespace engine
