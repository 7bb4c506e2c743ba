// The end of a level: the victory and failure sequences and the skin claim a victory may offer.
#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/input/Input.h"
#include "engine/services/Analytics.h"
#include "engine/services/Haptics.h"
#include "game/flow/GameControl.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SkinManager.h"
#include "game/level/AudioManager.h"
#include "game/level/LevelControl.h"
#include "game/ui/DisplayReward.h"
#include "game/ui/MapControl.h"
#include "game/ui/RatingRequest.h"
#include "game/ui/UIControl.h"
#include "game/ui/UINumberUpdateAndAnim.h"
#include "game/ui/UITransition.h"

namespace game {

namespace {

using PanelField = engine::Ref<UITransition> UIControl::*;

// A panel of the interface, or null without one (shown and hidden as "ui is null", taking no time).
engine::Ref<UITransition> Panel(PanelField field) {
    UIControl* ui = UIControl::inst.Get();
    return ui ? ui->*field : engine::Ref<UITransition>();
}

float Show(PanelField field) {
    return UIControl::ShowUIElement(Panel(field));
}

void ShowTotalRescued(int total) {
    UIControl* ui = UIControl::inst.Get();
    if (UINumberUpdateAndAnim* number = ui ? ui->totalRescuedNumber.Get() : nullptr)
        number->UpdateText(total);
}
float Hide(PanelField field) {
    return UIControl::HideUIElement(Panel(field));
}

void PlayOnce(AudioClipInfo AudioManager::*clip) {
    AudioManager* audio = AudioManager::inst.Get();
    AudioManager::PlaySingleSound(audio ? &(audio->*clip) : nullptr);
}

// The level was stopped after a section rather than finished: its section index is still inside it.
bool StoppedAfterSection(const LevelControl* level) {
    return level && level->currentSection() < static_cast<int>(level->sections.size());
}

// The skin the current level offers, if the player does not own it yet; (0, 0) for none.
glm::ivec2 OfferedSkin() {
    const glm::ivec2 none(0, 0);
    LevelManager* manager = GameControl::levelManager.Get();
    const LevelFunnel* funnel = manager ? manager->ChosenLevelFunnel() : nullptr;
    if (!funnel) return none;
    const glm::ivec2 offer = funnel->IsOfferSkin(manager->currentLevelNo);
    SkinManager* skins = GameControl::skinManager.Get();
    if (offer == none || !skins) return none;
    const Skin* skin = skins->GetSkin(static_cast<SkinType>(offer.x), offer.y);
    if (!skin) {
        engine::Log::Error("Offer ({0}, {1}) names no skin", offer.x, offer.y);
        return none;
    }
    return skin->claimed ? none : offer;
}

}  // namespace

// Frame by frame, from the frame of the outcome (F0):
//   F0: level-complete event and one more level on the zone row (with a manager); wait 1 s.
//   F0+1 s: loops stop, the stinger plays, heavy impact, alien counter and crystal counter gone.
//     The top panel shows and its show time is waited; on a scan level an unclaimed offered skin
//     runs the claim, waited to its end. An action level with a map: the district name, TopActionA
//     (show time waited), the map set up for the end of a zone and its presentation started, 3 s;
//     the rescued total from the earlier zones, TopActionB (show time waited), one step up per
//     abductee rescued here, 2 s; after the last zone the "Completed with" event. Then the closing
//     panel (Restart after the map's last zone, Continue while the level was stopped inside, else
//     Next Level), its show time waited. minimalUI has no closing panel.
//   Tap: read in the frame the last wait ends, then every frame.
//   Stopped inside: the panels hide, their longest hide time is waited, and the next section's
//     ride starts in that frame, in the same scene.
//   Finished: the panels hide (not waited); after level index 3 not yet rated, 0.5 s and the
//     rating request, waited to its end. The cover shows and its show time is waited, then the
//     manager loads the next level; without one the game stays on the cover.
engine::Routine GameControl::Victory() {
    if (LevelManager* manager = levelManager.Get()) {
        const int levelNo = manager->currentLevelNo;
        engine::Analytics::Get().LevelEvent(engine::Analytics::LevelStatus::Complete, levelNo + 1);
        const int zone = levelNo / LevelManager::levelsPerZone;
        UIControl::SetProgressIndicators(levelNo - zone * LevelManager::levelsPerZone + 1, zone);
    }
    co_await engine::WaitSeconds(1.0f);

    AudioManager::StopAllLoops();
    PlayOnce(&AudioManager::levelSuccessStinger);
    engine::Haptics::HeavyImpact();
    UIControl::SetAlienCounter(0);
    Hide(&UIControl::gemCountUI_Small);

    std::vector<engine::Ref<UITransition>> shown;  // in order; an action level shows Next Level twice
    auto showAndRemember = [&shown](PanelField field) {
        shown.push_back(Panel(field));
        return UIControl::ShowUIElement(shown.back());
    };

    const LevelControl* level = CurrentLevel();
    const bool actionLevel = level && level->isActionLevel;
    if (minimalUI) {
        co_await engine::WaitSeconds(showAndRemember(&UIControl::winRewardUI_MinTopProgress));
    } else if (!actionLevel) {
        co_await engine::WaitSeconds(showAndRemember(&UIControl::winRewardUI_TopProgress));
        if (const glm::ivec2 offer = OfferedSkin(); offer != glm::ivec2(0, 0)) co_await ClaimSkin(offer);
    } else if (engine::Ref<MapControl> map = level->mapControl; map) {
        if (UIControl* ui = UIControl::inst.Get()) ui->UpdateDistrictName(map->CurrentTileName());
        co_await engine::WaitSeconds(showAndRemember(&UIControl::winRewardUI_TopActionA));
        if (MapControl* m = map.Get()) {
            m->SetUpMap(true);
            m->EndofZoneMap();
        }
        co_await engine::WaitSeconds(3.0f);
        const int rescuedBefore = map ? map->RescuedAtStart() : 0;
        ShowTotalRescued(rescuedBefore);
        co_await engine::WaitSeconds(showAndRemember(&UIControl::winRewardUI_TopActionB));
        // The counter animates towards the latest value it is given.
        const LevelControl* won = CurrentLevel();
        for (int i = 1; won && i <= won->rescueCounter; ++i) ShowTotalRescued(rescuedBefore + i);
        co_await engine::WaitSeconds(2.0f);
        if (map && map->isLastLevel())
            engine::Analytics::Get().CustomEvent(
                fmt::format("Completed with {0}", CountCollectedPowerCrystals()),
                engine::Analytics::BackEnd::Gameplay);
    } else {
        co_await engine::WaitSeconds(showAndRemember(&UIControl::winRewardUI_NextLevel));
    }

    const bool stopped = StoppedAfterSection(CurrentLevel());
    const LevelControl* closing = CurrentLevel();
    const MapControl* closingMap = closing ? closing->mapControl.Get() : nullptr;
    if (!minimalUI)
        co_await engine::WaitSeconds(showAndRemember(closingMap && closingMap->isLastLevel()
                                                         ? &UIControl::winRewardUI_Restart
                                                     : stopped ? &UIControl::winRewardUI_Continue
                                                               : &UIControl::winRewardUI_NextLevel));

    while (!engine::Input::PrimaryDown()) co_await engine::NextFrame();

    if (stopped) {
        float longest = 0.0f;
        for (const auto& panel : shown) longest = std::max(longest, UIControl::HideUIElement(panel));
        co_await engine::WaitSeconds(longest);
        // No section progress is recorded on this path: losing the next section replays this one.
        StartRoutine(RunLevelCR(0.0f));
        co_return;
    }

    for (const auto& panel : shown) UIControl::HideUIElement(panel);
    if (RatingRequest::IsDue()) {
        co_await engine::WaitSeconds(RatingRequest::delayAfterVictory);
        co_await RatingRequest::AndroidRateUs();
    }
    co_await engine::WaitSeconds(Show(&UIControl::foregroundPanel));
    if (LevelManager* manager = levelManager.Get()) manager->LoadNextScene();
}

// Frame by frame, from the frame Victory reaches the offer (C0):
//   C0: the answer flags cleared, the stands' overlay camera on; wait 0.5 s.
//   C0+0.5 s: the chest opens, waited to its end.
//   Then: the claim panel shows (not waited), the demonstration set of the skin's kind and the
//     skin itself grow in on the victory stand; the grow time is waited, and in that frame the
//     model starts its demonstration. The answer is read in that frame, then every frame, until
//     a button sets one.
//   Answer frame: the panel hides. Accepted: the skin is claimed and chosen, the happy reaction
//     plays, then 4.5 s pass before Victory goes on. Rejected: unlocked only, and Victory goes on
//     in this frame.
// Without a reward display the offer is still made, with nothing shown on the stands.
engine::Routine GameControl::ClaimSkin(glm::ivec2 offerCode) {
    rewardAccepted_ = false;
    rewardRejected_ = false;
    const SkinType type = static_cast<SkinType>(offerCode.x);
    const LevelControl* level = CurrentLevel();
    // Re-read after every wait: the display goes with its level.
    const engine::Ref<DisplayReward> display = level ? level->displayReward : engine::Ref<DisplayReward>();
    if (!display) engine::Log::Warning("No reward display in this level: the offered skin is not shown");
    if (DisplayReward* d = display.Get())
        if (engine::GameObject* overlay = d->overlayCamera.Get()) overlay->SetActive(true);
    co_await engine::WaitSeconds(0.5f);

    if (DisplayReward* d = display.Get()) co_await d->StartRoutine(d->OpenChest());

    Show(&UIControl::winRewardUI_ClaimNoAds);
    if (DisplayReward* d = display.Get()) {
        d->StartRoutine(d->DemoObjectsCR(true, type, true));
        SkinManager* skins = skinManager.Get();
        const float grow = d->ShowReward(true, skins ? skins->GetSkin(type, offerCode.y) : nullptr, type);
        if (grow > 0.0f) co_await engine::WaitSeconds(grow);
    }
    if (DisplayReward* d = display.Get()) d->PreviewReward(true);

    while (!rewardAccepted_ && !rewardRejected_) co_await engine::NextFrame();
    Hide(&UIControl::winRewardUI_ClaimNoAds);

    const bool accepted = rewardAccepted_;
    if (SkinManager* skins = skinManager.Get()) skins->UnlockClaimSkin(offerCode, accepted);
    if (!accepted) co_return;
    if (DisplayReward* d = display.Get()) d->ReactToDecision(true, true, type);
    co_await engine::WaitSeconds(4.5f);
}

// Frame by frame, from the frame of the outcome (F0):
//   F0: level-fail event (with a manager); the tutorial and rescue panels hide; wait 2 s.
//   F0+2 s: the fail stinger plays, then loops stop; heavy impact; alien counter and crystal
//     counter gone; the lose panel shows and its show time is waited.
//   Tap: read in the frame that wait ends, then every frame. The lose panel hides, the cover
//     shows and its show time is waited, then the manager reloads the level, which resumes at
//     the section it was lost in; without one the game stays on the cover.
engine::Routine GameControl::Fail() {
    if (LevelManager* manager = levelManager.Get())
        engine::Analytics::Get().LevelEvent(engine::Analytics::LevelStatus::Fail,
                                            manager->currentLevelNo + 1);
    Hide(&UIControl::zapUI);
    Hide(&UIControl::findUI);
    Hide(&UIControl::rescueUI);
    co_await engine::WaitSeconds(2.0f);

    PlayOnce(&AudioManager::levelFailStinger);
    AudioManager::StopAllLoops();
    engine::Haptics::HeavyImpact();
    UIControl::SetAlienCounter(0);
    Hide(&UIControl::gemCountUI_Small);

    const PanelField losePanel = minimalUI ? &UIControl::minLoseUI : &UIControl::loseUI;
    co_await engine::WaitSeconds(Show(losePanel));

    while (!engine::Input::PrimaryDown()) co_await engine::NextFrame();

    Hide(losePanel);
    co_await engine::WaitSeconds(Show(&UIControl::foregroundPanel));
    if (LevelManager* manager = levelManager.Get()) manager->ReloadScene();
}

}  // namespace game
