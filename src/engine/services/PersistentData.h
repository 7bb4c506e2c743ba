#pragma once
// The folder that keeps the player's data between runs: the save file and the services' files.
// Default $XDG_DATA_HOME/<app>, else $HOME/.local/share/<app>, where <app> is the folder name the
// front end gives (SetAppFolderName; "app" until it does); created on first use.
#include <filesystem>
#include <string>

namespace engine {

class PersistentData {
  public:
    // The folder, created if missing (a failure is logged once per folder setting).
    static const std::filesystem::path& Folder();
    // The folder as text, without a trailing separator; the game appends "/Pellowick.sav".
    static std::string Path();

    // Overrides the folder (the --data-dir flag); it is created on next use.
    static void SetFolder(std::filesystem::path folder);
    // The app's folder name under the data home; the front end sets it at start-up. A name that is
    // not one plain folder name (empty, ".", "..", a separator) is refused with an error line.
    static void SetAppFolderName(std::string name);
    static const std::string& appFolderName();

    // Goes back to the folder the environment names, read again on next use.
    static void UseDefaultFolder();
    // The folder the environment names right now.
    static std::filesystem::path DefaultFolder();

    // True for an existing regular file (a folder of that name does not count); never throws.
    static bool Exists(const std::filesystem::path& path);
};

}  // namespace engine
