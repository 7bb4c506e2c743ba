#include "game/flow/SaveManager.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/base/Log.h"
#include "engine/content/SceneManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/services/Application.h"
#include "engine/services/PersistentData.h"
#include "game/flow/GameControl.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SaveFile.h"
#include "game/flow/SkinManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SaveManager);

namespace {

// Set by a load that found a file it could not read and left in place.
bool g_mustNotOverwrite = false;
int g_failedSaves = 0;

int Clamped(const char* name, std::int32_t value, int lo, int hi) {
    const int sane = std::clamp(value, lo, hi);
    if (sane != value)
        engine::Log::Warning("save file: {0} {1} is out of range {2}..{3}; using {4}", name, value, lo, hi,
                             sane);
    return sane;
}

// The one place save values are checked: each is brought into what play can handle.
void Sanitise(SaveFile& save) {
    save.highestLevel = Clamped("highestLevel", save.highestLevel, 0, SaveManager::maxLevels);
    save.totalLevelsCompleted =
        Clamped("totalLevelsCompleted", save.totalLevelsCompleted, 0, SaveManager::maxLevels);
    // The level clamps the top to its own last section when it starts.
    save.levelSectionsCompleted =
        Clamped("levelSectionsCompleted", save.levelSectionsCompleted, 0, SaveManager::maxSections);
    if (!save.collectedCrystals) return;
    // Scene numbers of level scenes: load index number + 1 in 2 .. scene count - 1.
    const int lastScene = engine::SceneManager::sceneCountInBuildSettings() - 2;
    std::vector<std::int32_t> kept;
    for (std::int32_t s : *save.collectedCrystals) {
        if (s < 1 || s > lastScene) {
            engine::Log::Warning("save file: dropped crystal of scene {0}, which is not a level scene", s);
        } else if (std::find(kept.begin(), kept.end(), s) != kept.end()) {
            engine::Log::Warning("save file: dropped second crystal of scene {0}", s);
        } else {
            kept.push_back(s);
        }
    }
    *save.collectedCrystals = std::move(kept);
}

}  // namespace

int SaveManager::FailedSaves() {
    return g_failedSaves;
}

std::string SaveManager::SavePath() {
    return engine::PersistentData::Path() + std::string(saveFileString);
}

void SaveManager::SaveSettings() {
    LevelManager* levels = GameControl::levelManager.Get();
    SkinManager* skins = GameControl::skinManager.Get();
    if (!levels || !skins) {
        engine::Log::Error("Not saving: no {0} found", levels ? "SkinManager" : "LevelManager");
        return;
    }
    if (g_mustNotOverwrite) {
        ++g_failedSaves;  // said once, at load
        return;
    }
    GameControl* gc = GameControl::inst.Get();

    SaveFile save;
    save.versionOnSave = engine::Application::version;
    save.lastFunnelNo = levels->chosenFunnel;
    save.highestLevel = levels->highestLevelCompleted;
    save.totalLevelsCompleted = levels->totalLevelsCompleted;
    save.levelSectionsCompleted = levels->levelSectionsCompleted;
    save.alienSkinsUnlocked = skins->SaveUnlocks(SkinType::Alien, true);
    save.alienSkinsClaimed = skins->SaveUnlocks(SkinType::Alien, false);
    save.gunSkinsUnlocked = skins->SaveUnlocks(SkinType::Gun, true);
    save.gunSkinsClaimed = skins->SaveUnlocks(SkinType::Gun, false);
    save.scannerSkinsUnlocked = skins->SaveUnlocks(SkinType::Scanner, true);
    save.scannerSkinsClaimed = skins->SaveUnlocks(SkinType::Scanner, false);
    save.nextReward = std::vector<std::int32_t>{0};
    save.progressToNextReward = std::vector<std::int32_t>{0};
    save.chosenSkins = std::vector<std::int32_t>(skins->chosenSkins.begin(), skins->chosenSkins.end());
    save.collectedCrystals =
        std::vector<std::int32_t>(levels->collectedCrystals.begin(), levels->collectedCrystals.end());
    save.alreadyRated = gc && gc->alreadyRated;
    if (!save.WriteTo(SavePath())) ++g_failedSaves;  // logged there; the old file stays
}

void SaveManager::LoadSettings() {
    LoadedSave loaded = SaveFile::Load(SavePath());
    g_mustNotOverwrite = loaded.mustNotOverwrite;
    g_failedSaves = 0;
    if (!loaded.save) return;
    std::optional<SaveFile>& save = loaded.save;
    Sanitise(*save);

    if (LevelManager* levels = GameControl::levelManager.Get()) {
        // Before the saved funnel is applied: the cap uses the funnel chosen before loading.
        levels->SetLevelSaveInfo(
            {save->totalLevelsCompleted, save->levelSectionsCompleted, save->highestLevel});
        if (save->versionOnSave == engine::Application::version) levels->SetChosenFunnel(save->lastFunnelNo);
        if (save->collectedCrystals)
            levels->collectedCrystals.assign(save->collectedCrystals->begin(),
                                             save->collectedCrystals->end());
    }
    if (SkinManager* skins = GameControl::skinManager.Get()) {
        // A missing array copies nothing, so those skins keep their authored flags.
        auto flags = [](const std::optional<std::vector<bool>>& a) {
            return a.value_or(std::vector<bool>{});
        };
        const std::vector<int> chosen =
            save->chosenSkins ? std::vector<int>(save->chosenSkins->begin(), save->chosenSkins->end())
                              : skins->chosenSkins;
        auto ints = [](const std::optional<std::vector<std::int32_t>>& a) {
            return a ? std::vector<int>(a->begin(), a->end()) : std::vector<int>{};
        };
        skins->LoadRewardsFromSave(
            {flags(save->alienSkinsUnlocked), flags(save->gunSkinsUnlocked),
             flags(save->scannerSkinsUnlocked)},
            {flags(save->alienSkinsClaimed), flags(save->gunSkinsClaimed), flags(save->scannerSkinsClaimed)},
            chosen, ints(save->nextReward), ints(save->progressToNextReward));
    }
    if (GameControl* gc = GameControl::inst.Get()) gc->alreadyRated = save->alreadyRated;
}

}  // namespace game
