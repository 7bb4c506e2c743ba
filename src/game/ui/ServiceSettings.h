#pragma once
// Identifiers the outside services issued for this game, built into the app. The app's own store
// identifier is authored on the game controller (googlePlayBundleID); these are the others.
#include <string>
#include <string_view>

namespace game {

struct ServiceSettings {
    // Store identifier of the companion game that the start panel promotes.
    std::string companionGooglePlayBundleID = "com.pellowick.companion";
    // Token the attribution service issued for the experiment event: six letters and digits.
    std::string attributionEventToken = "pw7k2q";

    // The settings in use; the front end or a test may change them.
    static ServiceSettings& Current();

    static bool IsValidEventToken(std::string_view token);
};

}  // namespace game
