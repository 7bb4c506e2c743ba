#pragma once
// SaveFile: the record the save file holds, as the .NET binary formatter writes it (class
// "SaveFile" in the game's code module), plus its JSON form for the command line. It lives only
// while a save is being written or read; SaveManager fills it from the live objects and back.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct LoadedSave;

struct SaveFile {
    // The members in file order. Defaults are those of a new record: zero, false and null.
    std::optional<std::string> versionOnSave;
    std::int32_t lastFunnelNo = 0;
    std::int32_t highestLevel = 0;
    std::int32_t totalLevelsCompleted = 0;
    std::int32_t levelSectionsCompleted = 0;
    std::optional<std::vector<bool>> alienSkinsUnlocked;
    std::optional<std::vector<bool>> alienSkinsClaimed;
    std::optional<std::vector<bool>> gunSkinsUnlocked;
    std::optional<std::vector<bool>> gunSkinsClaimed;
    std::optional<std::vector<bool>> scannerSkinsUnlocked;
    std::optional<std::vector<bool>> scannerSkinsClaimed;
    std::optional<std::vector<std::int32_t>> nextReward;
    std::optional<std::vector<std::int32_t>> progressToNextReward;
    std::optional<std::vector<std::int32_t>> chosenSkins;
    std::optional<std::vector<std::int32_t>> collectedCrystals;
    bool alreadyRated = false;

    bool operator==(const SaveFile&) const = default;

    // The code module named in the files we write.
    static constexpr std::string_view libraryName =
        "Pellowick, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

    // The file's bytes; the same record always gives the same bytes.
    std::string Encode() const;
    // Reads a record written by any version: members are found by name, whatever the code module;
    // a member the file lacks keeps its default. Returns nullopt and sets `error` when the bytes
    // are not a SaveFile or a member has another type.
    static std::optional<SaveFile> Decode(std::string_view bytes, std::string* error);

    // An object with every member, by name, in file order.
    std::string ToJson() const;
    // Needs exactly the members ToJson writes, each of its type (arrays and the version may be null).
    static std::optional<SaveFile> FromJson(std::string_view text, std::string* error);

    // Writes the file safely (see engine::WriteFileAtomic): on failure one error line, false,
    // and the old file stays.
    bool WriteTo(const std::filesystem::path& path) const;
    // A save is under a kilobyte; anything much larger is not one.
    static constexpr std::size_t maxFileBytes = std::size_t{1} << 20;

    // The saved record; nothing, without a word, when there is no file. A file that is not a
    // save (not a regular file, too large, undecodable) is moved aside to "<path>.corrupt-<n>"
    // (the first free n from 1), with one error line naming both files, so a fresh save never
    // overwrites it. A file that cannot be read (permissions, I/O), or cannot be moved aside,
    // gives one error line and mustNotOverwrite.
    static LoadedSave Load(const std::filesystem::path& path);
    // Load's record alone.
    static std::optional<SaveFile> ReadFrom(const std::filesystem::path& path);
};

struct LoadedSave {
    std::optional<SaveFile> save;
    // A file is there that could not be read and stays where it is: writing a fresh save would
    // destroy the progress it may hold.
    bool mustNotOverwrite = false;
};

}  // namespace game
