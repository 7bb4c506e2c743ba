#pragma once
// Writes the save file from the live objects and reads it back at start-up. The file sits in the
// persistent-data folder; a file that cannot be decoded is moved aside and play starts from the
// authored defaults; one that cannot be written leaves the old file and play goes on.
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
};

}  // namespace game
