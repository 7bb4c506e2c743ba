#include "engine/content/FileProblems.h"

#include "engine/base/Log.h"

namespace engine::content {

void FileProblems::Add(std::string_view object, std::string_view field, std::string_view message) {
    ++count_;
    std::string line = file_ + ":";
    if (!object.empty()) line += fmt::format(" object '{}'", object);
    if (!field.empty()) line += fmt::format("{} field '{}'", object.empty() ? "" : ",", field);
    line += fmt::format("{} {}", object.empty() && field.empty() ? "" : ":", message);
    Log::Error("{}", line);
}

}  // namespace engine::content
