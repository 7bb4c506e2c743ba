#include "app/SaveCommands.h"

#include <cstdio>

#include "engine/base/FileIO.h"
#include "engine/base/Log.h"
#include "game/flow/SaveFile.h"

namespace app {

int SaveDecodeCommand(const std::string& file) {
    std::optional<std::string> bytes = engine::ReadFile(file, game::SaveFile::maxFileBytes);
    if (!bytes) return 1;
    std::string error;
    std::optional<game::SaveFile> save = game::SaveFile::Decode(*bytes, &error);
    if (!save) {
        engine::Log::Error("cannot decode save file {}: {}", file, error);
        return 1;
    }
    std::string text = save->ToJson();
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

int SaveEncodeCommand(const std::string& jsonFile, const std::string& outFile) {
    std::optional<std::string> text = engine::ReadFile(jsonFile);
    if (!text) return 1;
    std::string error;
    std::optional<game::SaveFile> save = game::SaveFile::FromJson(*text, &error);
    if (!save) {
        engine::Log::Error("{}: {}", jsonFile, error);
        return 1;
    }
    return save->WriteTo(outFile) ? 0 : 1;
}

}  // namespace app
