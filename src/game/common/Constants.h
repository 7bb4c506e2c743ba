#pragma once
// Values shared by the whole game. The layer numbers, animator parameter names and material
// property names are a contract with the authored content.
#include <array>
#include <glm/vec3.hpp>
#include <string_view>

namespace game {

struct Constants {
    // Layers. 13 (collectables, found by the scanner's sphere casts) has no constant.
    static constexpr int layerShow = 0;         // drawn in the normal view and through the scanner screen
    static constexpr int layerInside = 6;       // drawn only through the scanner screen
    static constexpr int layerOutside = 7;      // drawn in the normal view only
    static constexpr int layerOverlay = 8;      // unused
    static constexpr int layerToolChange = 9;   // the tool-change tap area
    static constexpr int layerZappable = 10;    // hit colliders of people and shootable objects
    static constexpr int layerZapBlocker = 11;  // colliders that block a zap
    static constexpr int layerHide = 12;        // drawn by no camera

    // Eye height of the player above the rig's origin.
    static constexpr glm::vec3 playerCamHeight{0.0f, 1.8f, 0.0f};

    // Analytics.
    static constexpr std::string_view gaCollectableSTring = "Crystal Collected ";
    static constexpr std::string_view gaLevelString = "Level ";  // unused

    // Remote-configuration keys forwarded to the attribution service.
    static constexpr std::string_view firebaseRemoteConfig_test_name = "test_name";
    static constexpr std::string_view firebaseRemoteConfig_test_id = "test_id";
    static constexpr std::string_view firebaseRemoteConfig_test_parameter = "test_parameter";
    static constexpr std::string_view firebaseRemoteConfig_is_baseline = "is_baseline";
    static constexpr std::string_view firebaseRemoteConfig_test_value = "test_value";

    // Animator parameters.
    static constexpr std::string_view animAnimIntID = "AnimInt";         // int: the CharacterAnim shown
    static constexpr std::string_view animSpeedFloatID = "Speed";        // float
    static constexpr std::string_view animOffsetFloatID = "Offset";      // float: start offset
    static constexpr std::string_view animTrigger_AID = "Trigger_A";     // trigger
    static constexpr std::string_view animTrigger_BID = "Trigger_B";     // trigger
    static constexpr std::string_view animForceRunBoolID = "Force Run";  // bool
    // Animal states 1 to 5 by bool; state k sets entry k and clears the others. Entry 0 is unused.
    static constexpr std::array<std::string_view, 6> animalAnimIDs = {
        "", "isWalking", "isEating", "isAttacking", "isRunning", "isDead"};

    // Material float properties of the shaders supplied with the art.
    static constexpr std::string_view screenOnFloatID = "Vector1_51e77377b684463597764c291d5c68a3";
    static constexpr std::string_view lowHeightID = "Vector1_ed0e710b57934315be9018b8df65e4e5";
    static constexpr std::string_view topHeightID = "Vector1_c451bb9a799f4040bbb24e8b555e9946";
    static constexpr std::string_view progressID = "Vector1_b46798b1e9774799b45997d02370b5a3";
};

}  // namespace game
