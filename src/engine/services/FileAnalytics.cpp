#include "engine/services/FileAnalytics.h"

#include "engine/services/JsonLines.h"
#include "engine/services/PersistentData.h"

namespace engine {

void FileAnalytics::CustomEvent(std::string_view name, BackEnd backEnd) {
    nlohmann::ordered_json record;
    record["event"] = "custom";
    record["name"] = name;
    record["backEnd"] = ToString(backEnd);
    AppendJsonLine(PersistentData::Folder() / fileName, record);
}

void FileAnalytics::LevelEvent(LevelStatus status, int levelNumber) {
    nlohmann::ordered_json record;
    record["event"] = "level";
    record["status"] = ToString(status);
    record["level"] = levelNumber;
    AppendJsonLine(PersistentData::Folder() / fileName, record);
}

}  // namespace engine
