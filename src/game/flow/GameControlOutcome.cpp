// The end of a level: the victory and failure sequences and the skin claim a victory may offer.
#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/services/Analytics.h"
#include "engine/services/Haptics.h"
#include "game/flow/GameControl.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SkinManager.h"
#include "game/level/AudioManager.h"
#include "game/level/LevelControl.h"
#include "game/ui/UIControl.h"
#include "game/ui/UITransition.h"

namespace game {

namespace {

using PanelField = engine::Ref<UITransition> UIControl::*;

// A panel of the interface, or null without one (shown and hidden as "ui is null", taking no time).
engine::Ref<UITransition> Panel(PanelField field) {
    UIControl* ui = UIControl::inst.Get();
    return ui ? ui->*field : engine::Ref<UITransition>();
}

float Show(PanelField field) { return UIControl::ShowUIElement(Panel(field)); }
float Hide(PanelField field) { return UIControl::HideUIElement(Panel(field)); }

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
//     runs the claim, waited to its end. Then the closing panel (Continue while the level was
//     stopped inside, else Next Level), its show time waited. minimalUI has no closing panel.
//   Tap: read in the frame the last wait ends, then every frame.
//   Stopped inside: the panels hide, their longest hide time is waited, and the next section's
//     ride starts in that frame, in the same scene.
//   Finished: the panels hide (not waited), the cover shows and its show time is waited, then the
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
    } else {
        co_await engine::WaitSeconds(showAndRemember(&UIControl::winRewardUI_NextLevel));
    }

    const bool stopped = StoppedAfterSection(CurrentLevel());
    if (!minimalUI)
        co_await engine::WaitSeconds(
            showAndRemember(stopped ? &UIControl::winRewardUI_Continue : &UIControl::winRewardUI_NextLevel));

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
    co_await engine::WaitSeconds(Show(&UIControl::foregroundPanel));
    if (LevelManager* manager = levelManager.Get()) manager->LoadNextScene();
}

// Frame by frame, from the frame Victory reaches the offer (C0):
//   C0: the answer flags cleared; wait 0.5 s.
//   C0+0.5 s: the claim panel shows (not waited); the answer is read in this frame, then every
//     frame, until a button sets one.
//   Answer frame: the panel hides. Accepted: the skin is claimed and chosen, then 4.5 s pass
//     before Victory goes on. Rejected: unlocked only, and Victory goes on in this frame.
engine::Routine GameControl::ClaimSkin(glm::ivec2 offerCode) {
    rewardAccepted_ = false;
    rewardRejected_ = false;
    co_await engine::WaitSeconds(0.5f);

    Show(&UIControl::winRewardUI_ClaimNoAds);
    while (!rewardAccepted_ && !rewardRejected_) co_await engine::NextFrame();
    Hide(&UIControl::winRewardUI_ClaimNoAds);

    const bool accepted = rewardAccepted_;
    if (SkinManager* skins = skinManager.Get()) skins->UnlockClaimSkin(offerCode, accepted);
    if (accepted) co_await engine::WaitSeconds(4.5f);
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
        engine::Analytics::Get().LevelEvent(engine::Analytics::LevelStatus::Fail, manager->currentLevelNo + 1);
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
