#pragma once
// Analytics kept on the device: each event is one JSON line appended to analytics.jsonl in the
// persistent-data folder.
//   {"event":"custom","name":"CrossPromoTapped","backEnd":"gameplay"}
//   {"event":"level","status":"complete","level":4}
#include "engine/services/Analytics.h"

namespace engine {

class FileAnalytics : public Analytics {
  public:
    static constexpr const char* fileName = "analytics.jsonl";

    void CustomEvent(std::string_view name, BackEnd backEnd) override;
    void LevelEvent(LevelStatus status, int levelNumber) override;
};

}  // namespace engine
