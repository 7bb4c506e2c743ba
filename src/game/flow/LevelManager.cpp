#include "game/flow/LevelManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "game/flow/GameControl.h"
#include "game/level/LevelControl.h"

namespace game {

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

int LevelManager::CurrentSceneNo() const {
    const LevelFunnel* f = ChosenLevelFunnel();
    if (!f) {
        engine::Log::Error("funnel {0} not found", chosenFunnel);
        return -1;
    }
    const int n = f->levelCount();
    if (currentLevelNo >= 0 && currentLevelNo < n) return f->sceneNumbers[static_cast<size_t>(currentLevelNo)] + 1;
    engine::Log::Error("levelNo {0} is out of range", currentLevelNo);
    // Level 1's scene stands in; a funnel too short even for that has no scene to give.
    return n > 1 ? f->sceneNumbers[1] + 1 : -1;
}

bool LevelManager::AllLevelsAttempted() const {
    const LevelFunnel* f = ChosenLevelFunnel();
    return f && highestLevelCompleted >= f->levelCount();
}

void LevelManager::SectionCompleted() {
    LevelControl* level = GameControl::CurrentLevel();
    int last = level ? static_cast<int>(level->sections.size()) - 1 : 0;
    levelSectionsCompleted = std::min(levelSectionsCompleted + 1, last);
}

void LevelManager::VisitFields(engine::FieldVisitor& v) {
    v.Field("currentLevelNo", currentLevelNo);
    v.Field("levelSectionsCompleted", levelSectionsCompleted);
    v.Field("highestLevelCompleted", highestLevelCompleted);
    v.Field("collectedCrystals", collectedCrystals);
    v.Field("levelFunnels", levelFunnels);
    v.Field("chosenFunnel", chosenFunnel);
}

}  // namespace game
