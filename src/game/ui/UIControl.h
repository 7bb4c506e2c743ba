#pragma once
// The single controller of the screen-space interface: every panel and widget, the
// show/hide helpers whose durations callers wait, the aliens-left counter, the zone
// progress row and the start-panel buttons.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/common/SkinType.h"

namespace engine {
class GameObject;
class RectTransform;
class Image;
class Text;
class FieldVisitor;
}  // namespace engine

namespace game {

class UITransition;
class UINumberUpdateAndAnim;
class UITalkText;
class UIProgressIndicator;

// One position of the aliens-left counter.
struct AlienCounter {
    engine::Ref<UITransition> alien;
    engine::Ref<UITransition> check;
    int checkOrder = 0;

    AlienCounter() = default;
    AlienCounter(engine::Ref<UITransition> a, engine::Ref<UITransition> c, int order)
        : alien(a), check(c), checkOrder(order) {}
    void VisitFields(engine::FieldVisitor& v);
};

class UIControl : public engine::Behaviour {
    ENGINE_COMPONENT(UIControl)
  public:
    // The single instance; set when the first controller is created.
    static engine::Ref<UIControl> inst;
    static constexpr std::string_view crossPromoEvent = "CrossPromoTapped";

    engine::Ref<engine::RectTransform> rect;
    engine::Ref<UITransition> loadingMessage;

    // Toasts
    float popUpDuration = 0.0f;

    // Panel used to blackout everything
    engine::Ref<UITransition> foregroundPanel;
    engine::Ref<UITransition> foregroundWhitePanel;

    // Panel used to blackout the background
    engine::Ref<UITransition> backgroundPanel;
    engine::Ref<engine::Image> backGroundImage;

    // Panel shown on level start
    engine::Ref<UITransition> levelStartUI;
    engine::Ref<UITransition> minLevelStartUI;
    engine::Ref<UITransition> selectTimeZoneButton;
    engine::Ref<engine::GameObject> newIndicatorGun;
    engine::Ref<engine::GameObject> newIndicatorScanner;

    // Level Select UI
    engine::Ref<UITransition> selectTimeZoneUI;
    engine::Ref<engine::Text> selectLevelText;
    int targetLevel = 0;

    // Skin Menu
    engine::Ref<UITransition> skinMenuUI;

    // UI to show on win
    engine::Ref<UITransition> winRewardUI_TopProgress;
    engine::Ref<UITransition> winRewardUI_MinTopProgress;
    engine::Ref<UITransition> winRewardUI_TopActionA;
    engine::Ref<UITransition> winRewardUI_TopActionB;
    engine::Ref<UITransition> winRewardUI_NextLevel;
    engine::Ref<UITransition> winRewardUI_ClaimNoAds;
    engine::Ref<UITransition> winRewardUI_Restart;
    engine::Ref<UITransition> winRewardUI_Continue;

    // UI to show on lose
    engine::Ref<UITransition> loseUI;
    engine::Ref<UITransition> minLoseUI;

    // Starting tutorial
    engine::Ref<UITransition> findUI;

    // Zap tutorial
    engine::Ref<UITransition> zapUI;
    engine::Ref<engine::Text> zapTutorialText;

    // Rescue counter
    engine::Ref<UITransition> rescueUI;

    // Text to update to display Score
    engine::Ref<UINumberUpdateAndAnim> rescueNumberUpdate;

    // Text and numbers for displaying with map
    engine::Ref<UINumberUpdateAndAnim> totalRescuedNumber;
    engine::Ref<engine::Text> districtNameText;

    // UI and buttons for encouraging rating
    engine::Ref<UITransition> ratingUI_A;
    engine::Ref<UITransition> ratingUI_B;
    std::vector<engine::Ref<engine::Image>> stars = std::vector<engine::Ref<engine::Image>>(5);

    // Dialogue Box
    engine::Ref<UITransition> alienKingUI;
    engine::Ref<UITalkText> alienKingTalkText;
    engine::Ref<engine::Text> talkNameText;

    // Portal Text
    engine::Ref<UITransition> destinationUI;
    engine::Ref<UITalkText> destinationTalkText;

    // Zone Progress Indicators
    std::vector<engine::Ref<UIProgressIndicator>> uiProgressIndicators;
    std::vector<engine::Ref<engine::Image>> currentZone;
    std::vector<engine::Ref<engine::Image>> nextZone;
    std::vector<engine::Ref<engine::GameObject>> nextZoneGlow;
    std::vector<std::string> zones;  // one badge sprite per zone, by zone number

    // Skin Menus
    std::vector<engine::Ref<UITransition>> skinMenuSelection;
    std::vector<engine::Ref<engine::Image>> skinMenuImages;
    std::vector<engine::Ref<engine::Image>> skinMenuColors;
    engine::Ref<UITransition> skinMenuClaimButton;
    glm::vec4 unlockedColor{1.0f};
    glm::vec4 claimedColor{1.0f};
    glm::vec4 notRatedColor{1.0f};
    std::string missingSkinImage;  // sprite
    bool uiManagerIsbusy = false;
    int currentSkinButton = 0;
    // Slot of skinMenuType's library standing on the menu stand, or -1 for none.
    int currentDisplayedSkin = -1;
    SkinType skinMenuType = SkinType::Alien;
    engine::Ref<engine::Image> chosenScannerImage;
    engine::Ref<engine::Image> chosenGunImage;

    // Collectables
    engine::Ref<UITransition> gemCountUI_Small;
    engine::Ref<UINumberUpdateAndAnim> gemCountUIText_Small;
    engine::Ref<UITransition> gemCountUI_Large;
    engine::Ref<UINumberUpdateAndAnim> gemCountUIText_Large;

    // Aliens Left
    std::vector<AlienCounter> alienCounters;
    std::vector<int> counterOrder;
    engine::Ref<engine::GameObject> counterParent;

    // Review Request
    int rated = 0;

    void VisitFields(engine::FieldVisitor& v) override;

    // Show or hide an element through its transition; the result is how long that takes, in
    // seconds, so callers can wait it out. A missing element logs "ui is null" and takes 0.
    static float ShowUIElement(const engine::Ref<UITransition>& showUI);
    static float HideUIElement(const engine::Ref<UITransition>& hideUI);
    // Hides one frame later; the result adds this frame's duration.
    static float HideUIElementAfterFrame(const engine::Ref<UITransition>& hideUI);
    // Shows a transient message for popUpDuration seconds, then hides it.
    static void PopUpTransition(const engine::Ref<UITransition>& popUpUI);

    static void SetAlienCounter(int aliens);
    static void UpdateAlienCounter(int aliensLeft);
    static void SetProgressIndicators(int progress, int zone);
    static void SetBackgroundColor(const glm::vec4& newColor);

    // Touch position in screen pixels.
    void MissRiser(glm::vec2 screenPos);
    void UpdateDistrictName(const std::string& districtName);

    // The chosen time zone; setting it also writes "Go to " and the zone's name on the go-to button.
    int TargetLevel() const { return targetLevel; }
    void SetTargetLevel(int value);

    bool UIManagerBusy() const { return uiManagerIsbusy; }
    void SetUIManagerBusy(bool busy) { uiManagerIsbusy = busy; }

    // The chosen gun and scanner pictures of the start panel.
    void UpdateChosenSkins();
    // The new-skin badges: on while a library holds an unlocked skin not yet claimed.
    void CheckForNewSkins();

    // Button actions.
    void StartLevel();
    // The skin menu: open one library's menu, pick a slot, claim the picked skin, leave.
    void OpenSkinMenu(int skinType);
    void SkinSelectButton(int skinNo);
    void SkinMenuClaim();
    void SkinMenuBack();
    // Opens (true) or closes (false) the time-zone panel over the map.
    void SelectTimeZoneUI(bool show);
    // The go-to button: loads the first level of the chosen zone.
    void SelectTimeZone();
    void RewardAccepted();
    void RewardRejected();
    // Colours the stars up to `rating` and answers the rating request with it: 1 to 5 stars,
    // negative for a decline.
    void RatingButtons(int rating);
    // Reports the tap and opens the companion game's store page.
    void CrossPromotion();

  protected:
    void Awake() override;

  private:
    engine::Routine HideAfterFrameCR(engine::Ref<UITransition> hideUI);
    engine::Routine PopUpTransitionCR(engine::Ref<UITransition> popUpUI);
    engine::Routine StartLevelCR();
    engine::Routine SelectTimeZoneUICR(bool show);
    engine::Routine SelectTimeZoneCR();
    engine::Routine OpenSkinMenuCR(SkinType skinType);
    engine::Routine SkinSelectCR(int skinNo);
    engine::Routine SkinMenuClaimCR();
    engine::Routine SkinMenuBackCR();
    void SetUpSkins(SkinType type);
    void SkinSelectInstant(int skinNo);
};

}  // namespace game
