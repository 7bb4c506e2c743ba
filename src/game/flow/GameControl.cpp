#include "game/flow/GameControl.h"

#include <algorithm>
#include <string>

#include "engine/base/EnumInfo.h"
#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/Analytics.h"
#include "engine/services/Application.h"
#include "engine/services/Haptics.h"
#include "engine/services/LocalNotifications.h"
#include "game/common/Constants.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SaveManager.h"
#include "game/flow/SkinManager.h"
#include "game/level/CameraControl.h"
#include "game/level/LevelControl.h"
#include "game/level/PlayerCharacter.h"
#include "game/level/PlayerInput.h"
#include "game/tools/ChangeTool.h"
#include "game/ui/ExperimentForwarding.h"
#include "game/ui/ReturnNotification.h"
#include "game/ui/ServiceSettings.h"
#include "game/ui/UIControl.h"
#include "game/ui/UINumberUpdateAndAnim.h"
#include "game/ui/UITransition.h"

namespace game {

ENGINE_REGISTER_COMPONENT(GameControl);

engine::Ref<GameControl> GameControl::inst;
engine::Ref<LevelManager> GameControl::levelManager;
engine::Ref<PlayerInput> GameControl::playerInput;
engine::Ref<SkinManager> GameControl::skinManager;
GameControl::VictoryEvent GameControl::OnVictory;
bool GameControl::LastTouchOfSection = false;

namespace {

// The component on `self`, else the first in the loaded scenes (templates excluded).
template <typename T>
T* FindBesideOrInScenes(const engine::GameObject& self) {
    if (T* t = self.GetComponent<T>()) return t;
    for (const auto& scene : engine::Runtime::Current().scenes()) {
        if (scene->inert()) continue;
        for (const auto& object : scene->objects())
            if (T* t = object->GetComponent<T>()) return t;
    }
    return nullptr;
}

void UpdateSmallCrystalCounter(int crystals) {
    UIControl* ui = UIControl::inst.Get();
    if (UINumberUpdateAndAnim* text = ui ? ui->gemCountUIText_Small.Get() : nullptr)
        text->UpdateText(crystals);
}

}  // namespace

void GameControl::Awake() {
    if (inst && inst.Get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    inst = this;
    if (!playerInput) {
        playerInput = FindBesideOrInScenes<PlayerInput>(gameObject());
        if (!playerInput) engine::Log::Error("Player Input Script not found");
    }
    if (!skinManager) {
        skinManager = FindBesideOrInScenes<SkinManager>(gameObject());
        if (!skinManager) engine::Log::Error("Skin Manager Script not found");
    }
    if (!engine::Application::isEditor) {
        minimalUI = false;
        engine::Haptics::SetActive(true);
        engine::Time::SetTargetFrameRate(60);
        engine::Input::backButtonLeavesApp = true;
    }
    if (!levelManager) levelManager = FindBesideOrInScenes<LevelManager>(gameObject());
    if (levelManager) {
        ReturnNotification::SendNotification(totalRescued);
        SaveManager::LoadSettings();
        // A skin declined after a victory is the player's from the next start on.
        if (SkinManager* skins = skinManager.Get()) skins->ClaimUnlockedSkins();
        SaveManager::SaveSettings();
    }
    StartRoutine(
        ExperimentForwarding::SendFirebaseInfoToAdjust(ServiceSettings::Current().attributionEventToken));
    if (UIControl* ui = UIControl::inst.Get()) ui->UpdateChosenSkins();
    focus_ = engine::Input::OnApplicationFocus().Subscribe([this](bool on) { OnApplicationFocus(on); });
}

void GameControl::OnApplicationFocus(bool hasFocus) {
    if (hasFocus)
        engine::LocalNotifications::Get().Initialize();
    else
        ReturnNotification::SendNotification(totalRescued);
}

GameMode GameControl::CurrentMode() {
    GameControl* gc = inst.Get();
    return gc ? gc->gameMode : GameMode::Finished;
}

void GameControl::SetMode(GameMode newMode) {
    GameControl* gc = inst.Get();
    if (!gc) return;
    if (gc->gameMode != newMode) engine::Log::Info("mode {0}", engine::EnumName(newMode));
    gc->gameMode = newMode;
}

LevelControl* GameControl::CurrentLevel() {
    GameControl* gc = inst.Get();
    return gc ? gc->thisLevel.Get() : nullptr;
}

Section* GameControl::CurrentSection() {
    LevelControl* level = CurrentLevel();
    if (!level) return nullptr;
    const int i = level->currentSection();
    if (i < 0 || i >= static_cast<int>(level->sections.size())) return nullptr;
    return &level->sections[static_cast<size_t>(i)];
}

bool GameControl::InitialTouch() {
    GameControl* gc = inst.Get();
    return gc && gc->initialTouch;
}

void GameControl::SetInitialTouch(bool value) {
    if (GameControl* gc = inst.Get()) gc->initialTouch = value;
}

void GameControl::SetRewardAccepted(bool value) {
    GameControl* gc = inst.Get();
    if (!gc) return;
    if (value)
        gc->rewardAccepted_ = true;
    else
        gc->rewardRejected_ = true;
}

CameraControl* GameControl::activeCamera() const {
    return savedActiveCamera ? savedActiveCamera.Get() : defaultCamera.Get();
}

engine::GameObject* GameControl::activeLighting() const {
    return savedActiveLighting ? savedActiveLighting.Get() : defaultLighting.Get();
}

void GameControl::StartLevel(LevelControl* newLevel) {
    thisLevel = newLevel;
    if (!newLevel) {
        engine::Log::Error("Trying to start a null level");
        return;
    }
    savedActiveCamera = newLevel->levelCamera ? newLevel->levelCamera : defaultCamera;
    if (!activeCamera()) {
        engine::Log::Error("Active Camera is null");
        return;
    }
    if (CameraControl* camera = defaultCamera.Get()) camera->gameObject().SetActive(false);
    savedActiveLighting = newLevel->levelLighting ? newLevel->levelLighting : defaultLighting;
    if (!activeLighting()) {
        engine::Log::Error("Active Lighting is null");
        return;
    }
    if (engine::GameObject* lighting = defaultLighting.Get()) lighting->SetActive(false);
    StartRoutine(LoadLevel());
}

// Frame by frame:
//   F0: StopControls, touches cleared; waits for the interface if it is not there yet.
//   Without a manager: one frame. With one: every frame until the scene is marked loaded
//     (checked at once), the zone progress set, then one frame.
//   Next frame: the rig placed and the section set up, loading screens hidden; the start
//     panel shows once the cover's hide time has passed.
engine::Routine GameControl::LoadLevel() {
    SetMode(GameMode::StopControls);
    initialTouch = false;
    LastTouchOfSection = false;
    while (!UIControl::inst) co_await engine::NextFrame();
    UIControl::SetAlienCounter(0);
    UIControl::HideUIElement(UIControl::inst->gemCountUI_Small);

    if (!levelManager) {
        co_await engine::NextFrame();
    } else {
        while (!LevelManager::SceneLoaded()) co_await engine::NextFrame();
        if (LevelManager* manager = levelManager.Get()) {
            const int levelNo = manager->currentLevelNo;
            const int zone = levelNo / LevelManager::levelsPerZone;
            UIControl::SetProgressIndicators(levelNo - zone * LevelManager::levelsPerZone, zone);
        }
        co_await engine::NextFrame();
    }

    LevelControl* level = thisLevel.Get();
    if (!level) co_return;  // the level scene went away while loading
    if (PlayerCharacter* player = level->levelPlayer.Get()) player->SetStartingPos();
    level->SetUpSection();

    UIControl* ui = UIControl::inst.Get();
    UIControl::HideUIElement(ui ? ui->loadingMessage : nullptr);
    co_await engine::WaitSeconds(UIControl::HideUIElement(ui ? ui->foregroundPanel : nullptr));

    ui = UIControl::inst.Get();
    if (minimalUI) {
        UIControl::ShowUIElement(ui ? ui->minLevelStartUI : nullptr);
    } else {
        LevelManager* manager = levelManager.Get();
        if (manager && manager->AllLevelsAttempted())
            UIControl::ShowUIElement(ui ? ui->selectTimeZoneButton : nullptr);
        UIControl::ShowUIElement(ui ? ui->levelStartUI : nullptr);
        if (ui) ui->CheckForNewSkins();
    }
}

void GameControl::RunLevel(float delay) {
    StartRoutine(RunLevelCR(delay));
}

// Frame by frame:
//   F0: with delay 0 the tools come out and the ride starts in this very frame; otherwise both
//       wait `delay` seconds.
//   The ride runs on the rig; the frame it ends, the tutorial panel shows and the play mode is
//   set. Input is read at the start of a frame, so a touch that went down in that frame went
//   down during the ride: the first tap is looked for from the next frame on.
engine::Routine GameControl::RunLevelCR(float delay) {
    UpdateSmallCrystalCounter(CountCollectedPowerCrystals());
    if (delay > 0.0f) co_await engine::WaitSeconds(delay);

    LevelControl* level = thisLevel.Get();
    if (!level) co_return;
    if (ChangeTool* tools = level->changeTool.Get()) {
        if (!tools->isActiveAndEnabled())
            tools->gameObject().SetActive(true);
        else if (!level->isActionLevel)
            tools->StartRoutine(tools->SwapTools(true));
    }

    if (PlayerCharacter* player = level->levelPlayer.Get()) {
        Section* section = CurrentSection();
        engine::Log::Info("section {0} of {1}: riding", level->currentSection() + 1, level->sections.size());
        co_await player->StartRoutine(player->MoveRoute(section ? &section->waypoints : nullptr));
    }

    level = thisLevel.Get();
    if (!level) co_return;
    UIControl* ui = UIControl::inst.Get();
    engine::Ref<UITransition> panel;
    if (!minimalUI) {
        if (level->isActionLevel) {
            panel = ui ? ui->zapUI : nullptr;
        } else {
            panel = ui ? ui->findUI : nullptr;
            UIControl::SetAlienCounter(level->CountAliensLeft(true));
        }
        UIControl::ShowUIElement(panel);
    }
    if (level->isActionLevel) {
        SetMode(GameMode::Shooting);
        if (!minimalUI) UIControl::HideUIElement(ui ? ui->gemCountUI_Small : nullptr);
    } else {
        SetMode(GameMode::Scanning);
        if (!minimalUI) UIControl::ShowUIElement(ui ? ui->gemCountUI_Small : nullptr);
    }

    do co_await engine::NextFrame();
    while (!engine::Input::PrimaryDown());
    initialTouch = true;
    UIControl::HideUIElement(panel);
    if (LevelManager* manager = levelManager.Get())
        engine::Analytics::Get().LevelEvent(engine::Analytics::LevelStatus::Start,
                                            manager->currentLevelNo + 1);
}

void GameControl::LevelOutcome(bool victory) {
    if (LevelControl* level = CurrentLevel())
        if (ChangeTool* tools = level->changeTool.Get(); tools && tools->isActiveAndEnabled())
            tools->HideAll(1.0f);
    if (victory) OnVictory.Invoke();
    GameControl* gc = inst.Get();
    if (!gc) return;
    gc->StartRoutine(victory ? gc->Victory() : gc->Fail());
}

namespace {

void Fire(const InteractPlayer& interaction) {
    Triggerable* t = interaction.triggerable.Get();
    if (!t) return;
    if (interaction.resetTrigger)
        t->ResetTrigger();
    else
        t->Trigger();
}

}  // namespace

void GameControl::Interact(const InteractPlayer* interaction) {
    if (!interaction || !interaction->triggerable) return;
    if (interaction->triggerDelay > 0.0f) {
        GameControl* gc = inst.Get();
        if (!gc) {
            engine::Log::Error("{0}: delayed trigger needs a GameControl", interaction->triggerable->name());
            return;
        }
        gc->StartRoutine(gc->InteractAfterDelay(*interaction));
        return;
    }
    Fire(*interaction);
}

// The record is a copy, so the firing survives changes to the list it came from. A trigger
// destroyed during the wait reads as missing and is skipped.
engine::Routine GameControl::InteractAfterDelay(InteractPlayer interaction) {
    co_await engine::WaitSeconds(interaction.triggerDelay);
    Fire(interaction);
}

void GameControl::CollectPowerCrystal() {
    LevelManager* manager = levelManager.Get();
    if (!manager) return;
    const LevelFunnel* funnel = manager->ChosenLevelFunnel();
    const int levelNo = manager->currentLevelNo;
    if (!funnel || levelNo < 0 || levelNo >= funnel->levelCount()) {
        engine::Log::Error("levelNo {0} is out of range", levelNo);
        return;
    }
    const int s = funnel->sceneNumbers[static_cast<size_t>(levelNo)];
    auto& list = manager->collectedCrystals;
    if (std::find(list.begin(), list.end(), s) != list.end()) return;
    engine::Log::Info("Crystal Collected {0} => {1}", levelNo, s);
    list.push_back(s);
    engine::Analytics::Get().CustomEvent(
        std::string(Constants::gaCollectableSTring) + std::to_string(manager->CurrentSceneNo()),
        engine::Analytics::BackEnd::Gameplay);
    UpdateSmallCrystalCounter(static_cast<int>(list.size()));
    SaveManager::SaveSettings();
}

bool GameControl::CheckPowerCrystalCollected() {
    LevelManager* manager = levelManager.Get();
    if (!manager) return false;
    const LevelFunnel* funnel = manager->ChosenLevelFunnel();
    const int levelNo = manager->currentLevelNo;
    if (!funnel || levelNo < 0 || levelNo >= funnel->levelCount()) return false;
    const int s = funnel->sceneNumbers[static_cast<size_t>(levelNo)];
    const auto& list = manager->collectedCrystals;
    return std::find(list.begin(), list.end(), s) != list.end();
}

int GameControl::CountCollectedPowerCrystals() {
    LevelManager* manager = levelManager.Get();
    return manager ? static_cast<int>(manager->collectedCrystals.size()) : 0;
}

int GameControl::CountCollectedPowerCrystals(glm::ivec2 levelRange) {
    const int lo = std::min(levelRange.x, levelRange.y), hi = std::max(levelRange.x, levelRange.y);
    LevelManager* manager = levelManager.Get();
    // Without a manager every zone reads as full; an empty range holds nothing.
    if (!manager) return std::max(hi - lo - 1, 0);
    const LevelFunnel* funnel = manager->ChosenLevelFunnel();
    if (!funnel) return 0;
    const int from = std::max(lo, 0), to = std::min(hi, funnel->levelCount());
    int n = 0;
    for (int entry : manager->collectedCrystals) {
        for (int i = from; i < to; ++i)
            if (funnel->sceneNumbers[static_cast<size_t>(i)] == entry) {
                ++n;
                break;
            }
    }
    return n;
}

void GameControl::VisitFields(engine::FieldVisitor& v) {
    v.Field("minimalUI", minimalUI);
    v.Field("stopAfterSection", stopAfterSection);
    v.Field("googlePlayBundleID", googlePlayBundleID);
    v.Field("iosAppID", iosAppID);
    v.Field("defaultCamera", defaultCamera);
    v.Field("defaultLighting", defaultLighting);
    v.Field("totalRescued", totalRescued);
    v.Field("alreadyRated", alreadyRated);
}

}  // namespace game
