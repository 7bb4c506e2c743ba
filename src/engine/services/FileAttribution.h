#pragma once
// Attribution kept on the device: each tracked event is one JSON line appended to
// attribution.jsonl in the persistent-data folder.
//   {"event":"track","token":"abc123","callbackParameters":{"test_name":"colours","test_id":"7"}}
// A key added twice keeps its first place and its last value.
#include "engine/services/Attribution.h"

namespace engine {

class FileAttribution : public Attribution {
  public:
    static constexpr const char* fileName = "attribution.jsonl";

    void TrackEvent(const AttributionEvent& event) override;
};

}  // namespace engine
