#include "engine/services/JsonLines.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "engine/base/Log.h"

namespace engine {

bool AppendJsonLine(const std::filesystem::path& file, const nlohmann::ordered_json& record,
                    std::uintmax_t rotateBytes) {
    std::string line = record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    line += '\n';

    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (!ec && size > 0 && size + line.size() > rotateBytes) {
        std::filesystem::path older = file;
        older += ".1";
        std::filesystem::rename(file, older, ec);
        if (ec) Log::Warning("cannot rotate {}: {}; appending to it", file.string(), ec.message());
    }

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file.c_str(), "ab"), std::fclose);
    if (!out) {
        Log::Error("cannot append to {}: {}", file.string(), std::strerror(errno));
        return false;
    }
    if (std::fwrite(line.data(), 1, line.size(), out.get()) != line.size() || std::fflush(out.get()) != 0) {
        Log::Error("cannot append to {}: {}", file.string(), std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace engine
