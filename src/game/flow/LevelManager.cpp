#include "game/flow/LevelManager.h"

#include <algorithm>
#include <limits>

#include "engine/base/Log.h"
#include "engine/content/SceneManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "game/flow/GameControl.h"
#include "game/flow/SaveManager.h"
#include "game/level/LevelControl.h"
#include "game/ui/UIControl.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LevelManager);

namespace {

constexpr int kMainScene = 1;
constexpr int kFirstLevelScene = 2;

float ShowLoadingMessage() {
    UIControl* ui = UIControl::inst.Get();
    return UIControl::ShowUIElement(ui ? ui->loadingMessage : nullptr);
}

void HideLoadingMessage() {
    UIControl* ui = UIControl::inst.Get();
    UIControl::HideUIElement(ui ? ui->loadingMessage : nullptr);
}

// Makes a finished load's scene active. False when it did not load; the engine has said why.
bool Activate(const engine::AsyncOperation& load) {
    engine::Scene* scene = load.scene();
    return scene && engine::SceneManager::SetActiveScene(scene);
}

}  // namespace

bool LevelManager::SceneLoaded() {
    LevelManager* m = GameControl::levelManager.Get();
    return m && m->sceneLoaded;
}

const LevelFunnel* LevelManager::ChosenLevelFunnel() const {
    if (chosenFunnel < 0 || chosenFunnel >= static_cast<int>(levelFunnels.size())) return nullptr;
    return &levelFunnels[static_cast<size_t>(chosenFunnel)];
}

engine::GameObject* LevelManager::CampaignMap() const {
    const LevelFunnel* f = ChosenLevelFunnel();
    return f ? f->mapGO.Get() : nullptr;
}

int LevelManager::FunnelLength() const {
    const LevelFunnel* f = ChosenLevelFunnel();
    return f ? f->levelCount() : 0;
}

glm::ivec3 LevelManager::LevelSaveInfo() const {
    return {totalLevelsCompleted, levelSectionsCompleted, highestLevelCompleted};
}

void LevelManager::SetLevelSaveInfo(glm::ivec3 info) {
    totalLevelsCompleted = info.x;
    levelSectionsCompleted = info.y;
    highestLevelCompleted = info.z;
    if (info.z < FunnelLength()) totalLevelsCompleted = std::min(info.x, info.z);
}

void LevelManager::SetChosenFunnel(int value) {
    if (value < 0 || value >= static_cast<int>(levelFunnels.size())) {
        chosenFunnel = 0;
        return;
    }
    chosenFunnel = value;
    loadedFromSave = true;
}

int LevelManager::CurrentSceneNo() const {
    const LevelFunnel* f = ChosenLevelFunnel();
    if (!f) {
        engine::Log::Error("funnel {0} not found", chosenFunnel);
        return -1;
    }
    return f->GetSceneNo(currentLevelNo);
}

bool LevelManager::AllLevelsAttempted() const {
    const LevelFunnel* f = ChosenLevelFunnel();
    return f && highestLevelCompleted >= f->levelCount();
}

int LevelManager::LevelIndexOf(int total) const {
    const int n = FunnelLength();
    if (n <= 0) return 0;
    const int rest = total % n;  // total - floor(total / n) * n, without overflow at the ends
    return rest < 0 ? rest + n : rest;
}

int LevelManager::LevelSceneNo() const {
    const int s = CurrentSceneNo();
    if (s < kFirstLevelScene || s >= engine::SceneManager::sceneCountInBuildSettings()) {
        engine::Log::Warning("SceneNo out of range {0}", s);
        return kFirstLevelScene;
    }
    return s;
}

void LevelManager::SectionCompleted() {
    LevelControl* level = GameControl::CurrentLevel();
    int last = level ? static_cast<int>(level->sections.size()) - 1 : 0;
    // min(sections + 1, last), without overflow for any authored value.
    levelSectionsCompleted = std::min(levelSectionsCompleted, last - 1) + 1;
    SaveManager::SaveSettings();
}

void LevelManager::ReloadScene() {
    StartRoutine(ReloadSceneCR());
}

void LevelManager::LoadNextScene() {
    StartRoutine(LoadNextSceneCR());
}

void LevelManager::LoadTimeZone(int zoneNo) {
    totalLevelsCompleted = FunnelLength() + levelsPerZone * zoneNo - 1;
    StartRoutine(LoadNextSceneCR());
}

void LevelManager::Start() {
    StartRoutine(StartCR());
}

// The save has been read by GameControl's creation by now.
//   F0: progress settled, the level's load requested, the loading message shown.
//   Once its show time has passed: every frame until the load is done, then the level scene
//   is made active and marked loaded (the loading message stays up for GameControl.LoadLevel).
engine::Routine LevelManager::StartCR() {
    sceneLoaded = false;
    totalLevelsCompleted = std::max(highestLevelCompleted, totalLevelsCompleted);
    currentLevelNo = LevelIndexOf(totalLevelsCompleted);
    const int s = LevelSceneNo();
    const engine::AsyncOperation load =
        engine::SceneManager::LoadSceneAsync(s, engine::LoadSceneMode::Additive);
    co_await engine::WaitSeconds(ShowLoadingMessage());
    while (!load.isDone()) co_await engine::NextFrame();
    sceneLoaded = Activate(load);
}

// After a failure: the same level again, from the section where it was lost.
//   F0: the level scene's unload requested, the loading message shown.
//   After its show time, every frame until the unload is done; in that frame the load is
//   requested, then every frame until it is done: message hidden, scene active and loaded.
engine::Routine LevelManager::ReloadSceneCR() {
    sceneLoaded = false;
    const int s = LevelSceneNo();
    const engine::AsyncOperation unload = engine::SceneManager::UnloadSceneAsync(s);
    co_await engine::WaitSeconds(ShowLoadingMessage());
    while (!unload.isDone()) co_await engine::NextFrame();
    const engine::AsyncOperation load =
        engine::SceneManager::LoadSceneAsync(s, engine::LoadSceneMode::Additive);
    while (!load.isDone()) co_await engine::NextFrame();
    HideLoadingMessage();
    sceneLoaded = Activate(load);
}

// After a victory (and for a zone jump): progress first, then the old level's unload; once it
// is gone the new level index is known and saved before the next scene starts loading.
engine::Routine LevelManager::LoadNextSceneCR() {
    if (totalLevelsCompleted < std::numeric_limits<int>::max()) totalLevelsCompleted += 1;
    levelSectionsCompleted = 0;
    sceneLoaded = false;
    highestLevelCompleted = std::min(totalLevelsCompleted, FunnelLength());
    if (engine::Scene* main = engine::SceneManager::GetSceneByBuildIndex(kMainScene))
        engine::SceneManager::SetActiveScene(main);
    const engine::AsyncOperation unload = engine::SceneManager::UnloadSceneAsync(LevelSceneNo());
    co_await engine::WaitSeconds(ShowLoadingMessage());
    while (!unload.isDone()) co_await engine::NextFrame();

    currentLevelNo = LevelIndexOf(totalLevelsCompleted);
    SaveManager::SaveSettings();
    const engine::AsyncOperation load =
        engine::SceneManager::LoadSceneAsync(LevelSceneNo(), engine::LoadSceneMode::Additive);
    while (!load.isDone()) co_await engine::NextFrame();
    HideLoadingMessage();
    sceneLoaded = Activate(load);
}

void LevelManager::VisitFields(engine::FieldVisitor& v) {
    v.Field("receivedFromGA", receivedFromGA);
    v.Field("showABIndicator", showABIndicator);
    v.Field("loadedFromSave", loadedFromSave);
    v.Field("abIndicatorString", abIndicatorString);
    v.Field("currentLevelNo", currentLevelNo);
    v.Field("totalLevelsCompleted", totalLevelsCompleted);
    v.Field("levelSectionsCompleted", levelSectionsCompleted);
    v.Field("highestLevelCompleted", highestLevelCompleted);
    v.Field("collectedCrystals", collectedCrystals);
    v.Field("chosenFunnel", chosenFunnel);
    v.Field("levelFunnels", levelFunnels);
    v.Field("sceneLoaded", sceneLoaded);
}

}  // namespace game
