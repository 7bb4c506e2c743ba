#pragma once
// The folder that keeps the player's data between runs: the save file and the services' files.
// Default $XDG_DATA_HOME/pellowick, else $HOME/.local/share/pellowick; created on first use.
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
    // Goes back to the folder the environment names, read again on next use.
    static void UseDefaultFolder();
    // The folder the environment names right now.
    static std::filesystem::path DefaultFolder();

    // True for an existing regular file (a folder of that name does not count); never throws.
    static bool Exists(const std::filesystem::path& path);
};

}  // namespace engine
