#include "game/flow/SaveManager.h"

#include <optional>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/services/Application.h"
#include "engine/services/PersistentData.h"
#include "game/flow/GameControl.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SaveFile.h"
#include "game/flow/SkinManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SaveManager);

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
    save.WriteTo(SavePath());  // a failed write has logged its line; the old file stays
}

void SaveManager::LoadSettings() {
    const std::optional<SaveFile> save = SaveFile::ReadFrom(SavePath());
    if (!save) return;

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
