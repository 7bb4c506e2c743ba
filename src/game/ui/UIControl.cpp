#include "game/ui/UIControl.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Screen.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Destroy.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/services/Analytics.h"
#include "engine/services/StoreLinks.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameControl.h"
#include "game/flow/LevelManager.h"
#include "game/level/LevelControl.h"
#include "game/level/Pools.h"
#include "game/ui/MapControl.h"
#include "game/ui/ScoreRiser.h"
#include "game/ui/ServiceSettings.h"
#include "game/ui/TimeZone.h"
#include "game/ui/UINumberUpdateAndAnim.h"
#include "game/ui/UIProgressIndicator.h"
#include "game/ui/UITalkText.h"
#include "game/ui/UITransition.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UIControl);

engine::Ref<UIControl> UIControl::inst;

void AlienCounter::VisitFields(engine::FieldVisitor& v) {
    v.Field("alien", alien);
    v.Field("check", check);
    v.Field("checkOrder", checkOrder);
}

void UIControl::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("rect", rect);
    v.Field("loadingMessage", loadingMessage);
    v.Field("popUpDuration", popUpDuration);
    v.Field("foregroundPanel", foregroundPanel);
    v.Field("foregroundWhitePanel", foregroundWhitePanel);
    v.Field("backgroundPanel", backgroundPanel);
    v.Field("backGroundImage", backGroundImage);
    v.Field("levelStartUI", levelStartUI);
    v.Field("minLevelStartUI", minLevelStartUI);
    v.Field("selectTimeZoneButton", selectTimeZoneButton);
    v.Field("newIndicatorGun", newIndicatorGun);
    v.Field("newIndicatorScanner", newIndicatorScanner);
    v.Field("selectTimeZoneUI", selectTimeZoneUI);
    v.Field("selectLevelText", selectLevelText);
    v.Field("targetLevel", targetLevel);
    v.Field("skinMenuUI", skinMenuUI);
    v.Field("winRewardUI_TopProgress", winRewardUI_TopProgress);
    v.Field("winRewardUI_MinTopProgress", winRewardUI_MinTopProgress);
    v.Field("winRewardUI_TopActionA", winRewardUI_TopActionA);
    v.Field("winRewardUI_TopActionB", winRewardUI_TopActionB);
    v.Field("winRewardUI_NextLevel", winRewardUI_NextLevel);
    v.Field("winRewardUI_ClaimNoAds", winRewardUI_ClaimNoAds);
    v.Field("winRewardUI_Restart", winRewardUI_Restart);
    v.Field("winRewardUI_Continue", winRewardUI_Continue);
    v.Field("loseUI", loseUI);
    v.Field("minLoseUI", minLoseUI);
    v.Field("findUI", findUI);
    v.Field("zapUI", zapUI);
    v.Field("zapTutorialText", zapTutorialText);
    v.Field("rescueUI", rescueUI);
    v.Field("rescueNumberUpdate", rescueNumberUpdate);
    v.Field("totalRescuedNumber", totalRescuedNumber);
    v.Field("districtNameText", districtNameText);
    v.Field("ratingUI_A", ratingUI_A);
    v.Field("ratingUI_B", ratingUI_B);
    v.Field("stars", stars);
    v.Field("alienKingUI", alienKingUI);
    v.Field("alienKingTalkText", alienKingTalkText);
    v.Field("talkNameText", talkNameText);
    v.Field("destinationUI", destinationUI);
    v.Field("destinationTalkText", destinationTalkText);
    v.Field("uiProgressIndicators", uiProgressIndicators);
    v.Field("currentZone", currentZone);
    v.Field("nextZone", nextZone);
    v.Field("nextZoneGlow", nextZoneGlow);
    v.Field("zones", zones);
    v.Field("skinMenuSelection", skinMenuSelection);
    v.Field("skinMenuImages", skinMenuImages);
    v.Field("skinMenuColors", skinMenuColors);
    v.Field("skinMenuClaimButton", skinMenuClaimButton);
    v.Field("unlockedColor", unlockedColor);
    v.Field("claimedColor", claimedColor);
    v.Field("notRatedColor", notRatedColor);
    v.Field("missingSkinImage", missingSkinImage);
    v.Field("uiManagerIsbusy", uiManagerIsbusy);
    v.Field("currentSkinButton", currentSkinButton);
    v.Field("currentDisplayedSkin", currentDisplayedSkin);
    v.Field("skinMenuType", skinMenuType);
    v.Field("chosenScannerImage", chosenScannerImage);
    v.Field("chosenGunImage", chosenGunImage);
    v.Field("gemCountUI_Small", gemCountUI_Small);
    v.Field("gemCountUIText_Small", gemCountUIText_Small);
    v.Field("gemCountUI_Large", gemCountUI_Large);
    v.Field("gemCountUIText_Large", gemCountUIText_Large);
    v.Field("alienCounters", alienCounters);
    v.Field("counterOrder", counterOrder);
    v.Field("counterParent", counterParent);
    v.Field("rated", rated);
}

void UIControl::Awake() {
    if (inst && inst.Get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    inst = this;
    if (auto* own = GetComponent<engine::RectTransform>()) rect = own;
}

float UIControl::ShowUIElement(const engine::Ref<UITransition>& showUI) {
    UITransition* e = showUI.Get();
    if (!e) {
        engine::Log::Warning("ui is null");
        return 0.0f;
    }
    // Activating a hidden element starts its show by itself.
    if (e->gameObject().activeInHierarchy())
        e->ShowUIElement();
    else
        e->gameObject().SetActive(true);
    return e->TotalTransitionTime(true);
}

float UIControl::HideUIElement(const engine::Ref<UITransition>& hideUI) {
    UITransition* e = hideUI.Get();
    if (!e) {
        engine::Log::Warning("ui is null");
        return 0.0f;
    }
    e->HideUIElement();
    return e->TotalTransitionTime(false);
}

float UIControl::HideUIElementAfterFrame(const engine::Ref<UITransition>& hideUI) {
    UITransition* e = hideUI.Get();
    if (!e) {
        engine::Log::Warning("ui is null");
        return 0.0f;
    }
    if (UIControl* ui = inst.Get()) ui->StartRoutine(ui->HideAfterFrameCR(hideUI));
    return e->TotalTransitionTime(false) + engine::Time::deltaTime();
}

engine::Routine UIControl::HideAfterFrameCR(engine::Ref<UITransition> hideUI) {
    co_await engine::NextFrame();
    if (UITransition* e = hideUI.Get()) e->HideUIElement();
}

void UIControl::PopUpTransition(const engine::Ref<UITransition>& popUpUI) {
    if (UIControl* ui = inst.Get()) ui->StartRoutine(ui->PopUpTransitionCR(popUpUI));
}

engine::Routine UIControl::PopUpTransitionCR(engine::Ref<UITransition> popUpUI) {
    ShowUIElement(popUpUI);
    co_await engine::WaitSeconds(popUpDuration);
    HideUIElement(popUpUI);
}

void UIControl::SetAlienCounter(int aliens) {
    UIControl* ui = inst.Get();
    if (!ui) return;
    if (engine::GameObject* parent = ui->counterParent.Get()) parent->SetActive(true);
    std::vector<AlienCounter>& counters = ui->alienCounters;
    for (size_t i = 0; i < counters.size(); ++i) {
        if (static_cast<int>(i) < aliens) {
            if (UITransition* a = counters[i].alien.Get()) a->gameObject().SetActive(true);
            if (UITransition* c = counters[i].check.Get()) c->gameObject().SetActive(false);
        } else {
            HideUIElement(counters[i].alien);
        }
    }
    // Check marks appear in ascending checkOrder. Only the icons just laid out count: an
    // icon still animating away is active, but it must not take a check mark.
    const size_t slots = aliens > 0 ? std::min(static_cast<size_t>(aliens), counters.size()) : 0;
    ui->counterOrder.clear();
    int previous = -1;
    for (size_t k = 0; k < slots; ++k) {
        int chosen = -1;
        for (size_t i = 0; i < slots; ++i) {
            UITransition* a = counters[i].alien.Get();
            if (!a || !a->isActiveAndEnabled()) continue;
            const int order = counters[i].checkOrder;
            if (order > previous && (chosen < 0 || order <= counters[chosen].checkOrder))
                chosen = static_cast<int>(i);
        }
        // Fewer distinct orders than slots: the remaining slots stay unfilled.
        if (chosen < 0) break;
        ui->counterOrder.push_back(chosen);
        previous = counters[chosen].checkOrder;
    }
}

void UIControl::UpdateAlienCounter(int aliensLeft) {
    UIControl* ui = inst.Get();
    if (!ui) return;
    for (size_t k = 0; k < ui->counterOrder.size(); ++k) {
        const size_t index = static_cast<size_t>(ui->counterOrder[k]);
        if (index >= ui->alienCounters.size()) continue;
        if (UITransition* c = ui->alienCounters[index].check.Get())
            c->gameObject().SetActive(static_cast<int>(k) >= aliensLeft);
    }
}

void UIControl::SetProgressIndicators(int progress, int zone) {
    UIControl* ui = inst.Get();
    if (!ui) return;
    for (const auto& indicator : ui->uiProgressIndicators)
        if (UIProgressIndicator* p = indicator.Get()) p->currentPosition = progress;
    for (const auto& glow : ui->nextZoneGlow)
        if (engine::GameObject* g = glow.Get()) g->SetActive(progress > 5);
    const int badges = static_cast<int>(ui->zones.size());
    auto badge = [&](int index, int fallback) -> const std::string& {
        static const std::string none;
        const int i = index >= 0 && index < badges ? index : fallback;
        return i < badges ? ui->zones[static_cast<size_t>(i)] : none;
    };
    for (const auto& image : ui->currentZone)
        if (engine::Image* i = image.Get()) i->sprite = badge(zone, 0);
    for (const auto& image : ui->nextZone)
        if (engine::Image* i = image.Get()) i->sprite = badge(zone + 1, 1);
}

void UIControl::SetBackgroundColor(const glm::vec4& newColor) {
    UIControl* ui = inst.Get();
    if (!ui) return;
    if (engine::Image* image = ui->backGroundImage.Get()) image->color = newColor;
}

void UIControl::MissRiser(glm::vec2 screenPos) {
    if (!Pools::missRiserPool) return;
    ScoreRiser* riser = Pools::missRiserPool->Get();
    if (!riser) return;
    const engine::RectTransform* r = rect.Get();
    const engine::Rect area = r ? r->rect() : engine::RectTransform::RectOf(gameObject());
    const glm::vec2 position{screenPos.x * area.width / static_cast<float>(engine::Screen::width()),
                             screenPos.y * area.height / static_cast<float>(engine::Screen::height())};
    riser->InitializeRiser(position, "Miss", 64.0f);
}

void UIControl::UpdateDistrictName(const std::string& districtName) {
    if (engine::Text* label = districtNameText.Get()) label->text = districtName;
}

void UIControl::StartLevel() {
    if (uiManagerIsbusy) return;
    StartRoutine(StartLevelCR());
}

// Frame 0: panels start hiding; the wait is levelStartUI's full hide time. The busy flag is
// cleared before the run starts, so the run's own panels are not held up by it.
engine::Routine UIControl::StartLevelCR() {
    uiManagerIsbusy = true;
    HideUIElement(selectTimeZoneButton);
    HideUIElement(minLevelStartUI);
    co_await engine::WaitSeconds(HideUIElement(levelStartUI));
    uiManagerIsbusy = false;
    if (GameControl* game = GameControl::inst.Get()) game->RunLevel(0.0f);
}

void UIControl::SetTargetLevel(int value) {
    targetLevel = value;
    // A zone the map does not hold (a drag past either end) leaves the caption as it was.
    const LevelControl* level = GameControl::CurrentLevel();
    const MapControl* map = level ? level->mapControl.Get() : nullptr;
    const TimeZone* zone = map ? map->Zone(value) : nullptr;
    engine::Text* caption = selectLevelText.Get();
    if (zone && caption) caption->text = "Go to " + zone->tileName;
}

namespace {

MapControl* CurrentMap() {
    const LevelControl* level = GameControl::CurrentLevel();
    return level ? level->mapControl.Get() : nullptr;
}

}  // namespace

void UIControl::SelectTimeZoneUI(bool show) {
    if (uiManagerIsbusy) return;
    StartRoutine(SelectTimeZoneUICR(show));
}

// Opening, frame by frame: the start panels start hiding and levelStartUI's hide time is waited;
// then the map is set up and grows in while the time-zone panel shows; once that show time has
// passed, spinning is on (ChoosingLevel). Closing: input stops at once and the map collapses;
// the panel's hide time is waited, then the start panel's show time.
engine::Routine UIControl::SelectTimeZoneUICR(bool show) {
    uiManagerIsbusy = true;
    if (show) {
        HideUIElement(selectTimeZoneButton);
        HideUIElement(minLevelStartUI);
        co_await engine::WaitSeconds(HideUIElement(levelStartUI));
        if (MapControl* map = CurrentMap()) map->SetUpMap(false);
        co_await engine::WaitSeconds(ShowUIElement(selectTimeZoneUI));
        GameControl::SetMode(GameMode::ChoosingLevel);
    } else {
        GameControl::SetMode(GameMode::StopControls);
        if (MapControl* map = CurrentMap()) map->HideMap();
        co_await engine::WaitSeconds(HideUIElement(selectTimeZoneUI));
        ShowUIElement(selectTimeZoneButton);
        co_await engine::WaitSeconds(ShowUIElement(levelStartUI));
    }
    uiManagerIsbusy = false;
}

void UIControl::SelectTimeZone() {
    if (!GameControl::levelManager) return;
    StartRoutine(SelectTimeZoneCR());
}

engine::Routine UIControl::SelectTimeZoneCR() {
    uiManagerIsbusy = true;  // taken even while busy: the go-to button wins
    GameControl::SetMode(GameMode::StopControls);
    co_await engine::WaitSeconds(HideUIElement(selectTimeZoneUI));
    co_await engine::WaitSeconds(ShowUIElement(foregroundPanel));
    uiManagerIsbusy = false;
    if (LevelManager* manager = GameControl::levelManager.Get()) manager->LoadTimeZone(targetLevel);
}

void UIControl::RewardAccepted() {
    GameControl::SetRewardAccepted(true);
}

void UIControl::RewardRejected() {
    GameControl::SetRewardAccepted(false);
}

void UIControl::RatingButtons(int rating) {
    for (size_t i = 0; i < stars.size(); ++i)
        if (engine::Image* star = stars[i].Get())
            star->color = static_cast<int>(i) < rating ? unlockedColor : notRatedColor;
    rated = rating;
}

void UIControl::CrossPromotion() {
    engine::Analytics::Get().CustomEvent(crossPromoEvent, engine::Analytics::BackEnd::Gameplay);
    engine::Analytics::Get().CustomEvent(crossPromoEvent, engine::Analytics::BackEnd::App);
    engine::StoreLinks::OpenLink(std::string(engine::StoreLinks::linkPrefix) +
                                 ServiceSettings::Current().companionGooglePlayBundleID);
}

}  // namespace game
