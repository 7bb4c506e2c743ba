#include "engine/services/FileAttribution.h"

#include "engine/services/JsonLines.h"
#include "engine/services/PersistentData.h"

namespace engine {

void FileAttribution::TrackEvent(const AttributionEvent& event) {
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    for (const auto& [key, value] : event.callbackParameters()) parameters[key] = value;

    nlohmann::ordered_json record;
    record["event"] = "track";
    record["token"] = event.eventToken();
    record["callbackParameters"] = std::move(parameters);
    AppendJsonLine(PersistentData::Folder() / fileName, record);
}

}  // namespace engine
