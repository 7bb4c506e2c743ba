#include "engine/services/PersistentData.h"

#include <cstdlib>
#include <optional>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {

namespace {

struct FolderState {
    std::optional<std::filesystem::path> folder;  // empty: take the default on next use
    bool prepared = false;
};

FolderState& State() {
    static FolderState state;
    return state;
}

std::string& AppFolderName() {
    static std::string name = "app";
    return name;
}

// An environment variable that names an absolute path; relative values are ignored, as XDG asks.
std::optional<std::filesystem::path> AbsoluteFromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    std::filesystem::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

std::filesystem::path WithoutTrailingSeparator(std::filesystem::path path) {
    path = path.lexically_normal();
    if (!path.has_filename() && path.has_parent_path() && path != path.root_path()) path = path.parent_path();
    return path;
}

}  // namespace

std::filesystem::path PersistentData::DefaultFolder() {
    const std::string& name = AppFolderName();
    if (auto xdg = AbsoluteFromEnv("XDG_DATA_HOME")) return *xdg / name;
    if (auto home = AbsoluteFromEnv("HOME")) return *home / ".local" / "share" / name;
    return std::filesystem::path(name + "-data");
}

void PersistentData::SetAppFolderName(std::string name) {
    const std::filesystem::path path(name);
    if (name.empty() || name == "." || name == ".." || path.has_parent_path() || path.has_root_path()) {
        Log::Error("the data folder name '{}' is not a plain folder name; keeping '{}'", name,
                   AppFolderName());
        return;
    }
    AppFolderName() = std::move(name);
}

const std::string& PersistentData::appFolderName() {
    return AppFolderName();
}

const std::filesystem::path& PersistentData::Folder() {
    auto& state = State();
    if (!state.folder) {
        state.folder = WithoutTrailingSeparator(DefaultFolder());
        if (state.folder->is_relative())
            Log::Warning("neither XDG_DATA_HOME nor HOME names a folder; keeping data in {}",
                         state.folder->string());
    }
    if (!state.prepared) {
        state.prepared = true;
        std::error_code error;
        std::filesystem::create_directories(*state.folder, error);
        if (error || !std::filesystem::is_directory(*state.folder, error))
            Log::Error("cannot create the data folder {}: {}", state.folder->string(),
                       error ? error.message() : "a file of that name is in the way");
    }
    return *state.folder;
}

std::string PersistentData::Path() {
    return Folder().string();
}

void PersistentData::SetFolder(std::filesystem::path folder) {
    State() = {WithoutTrailingSeparator(std::move(folder)), false};
}

void PersistentData::UseDefaultFolder() {
    State() = {};
}

bool PersistentData::Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace engine
