#include "engine/services/FileRemoteConfig.h"

#include <nlohmann/json.hpp>

#include "engine/base/FileIO.h"
#include "engine/base/JsonText.h"
#include "engine/base/Log.h"
#include "engine/services/PersistentData.h"

namespace engine {

std::string FileRemoteConfig::GetValue(std::string_view key) {
    FetchOnce();
    auto found = values_.find(key);
    return found == values_.end() ? std::string() : found->second;
}

bool FileRemoteConfig::IsFetched() {
    FetchOnce();
    return fetched_;
}

void FileRemoteConfig::FetchOnce() {
    if (tried_) return;
    tried_ = true;

    const auto path = PersistentData::Folder() / fileName;
    if (!PersistentData::Exists(path)) return;
    auto text = ReadFile(path);
    if (!text) return;  // ReadFile has said why
    std::string problem;
    std::optional<nlohmann::json> parsed = ParseJson(*text, problem);
    if (!parsed) {
        Log::Error("remote configuration {} is not valid JSON ({}); ignored", path.string(), problem);
        return;
    }
    const nlohmann::json& config = *parsed;
    if (!config.is_object()) {
        Log::Error("remote configuration {} is not a JSON object of keys and values", path.string());
        return;
    }
    for (const auto& [key, value] : config.items()) {
        if (value.is_string())
            values_[key] = value.get<std::string>();
        else if (!value.is_null())
            values_[key] = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    fetched_ = true;
}

}  // namespace engine
