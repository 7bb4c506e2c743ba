#pragma once
// Writes the save file from the live objects and reads it back at start-up. The file sits in the
// persistent-data folder; a file that cannot be decoded is moved aside and play starts from the
// authored defaults; one that cannot be read at all stays, and the run plays on without saving;
// one that cannot be written leaves the old file and play goes on. Values from the file are
// outside input: each is brought into its range on load, with one line per value changed.
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"

namespace game {

class SaveManager : public engine::Behaviour {
    ENGINE_COMPONENT(SaveManager)
  public:
    static constexpr std::string_view saveFileString = "/Pellowick.sav";

    // PersistentData::Path() followed by saveFileString.
    static std::string SavePath();
    // The whole file, from GameControl, its LevelManager and its SkinManager. Without a level
    // or skin manager nothing is written (one error line), so a stray save never wipes progress.
    static void SaveSettings();
    // Reads the file, if there is one, into the same objects.
    static void LoadSettings();

    // Saves that failed (or were held back to keep an unreadable file) since the last load.
    static int FailedSaves();

    // What a campaign can sensibly hold; values beyond are brought back within on load.
    static constexpr int maxLevels = 1000000;
    static constexpr int maxSections = 1000;
};

}  // namespace game
