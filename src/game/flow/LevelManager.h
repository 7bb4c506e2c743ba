#pragma once
// Scene sequencing over the chosen funnel.
// Partial: the progress, crystals and funnel data the level flow reads, with the small read-outs
// built on them. Loading, reloading and changing scenes, the zone choice and saving the section
// progress are not built yet.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/flow/LevelFunnel.h"

namespace game {

class LevelManager : public engine::Behaviour {
    ENGINE_COMPONENT(LevelManager)
public:
    static constexpr int levelsPerZone = 6;

    int currentLevelNo = 0;
    int levelSectionsCompleted = 0;
    int highestLevelCompleted = 0;
    std::vector<int> collectedCrystals;  // scene numbers whose crystal was collected
    std::vector<LevelFunnel> levelFunnels;
    int chosenFunnel = 0;
    bool sceneLoaded = false;

    // GameControl::levelManager's sceneLoaded; false without a manager.
    static bool SceneLoaded();

    // The chosen funnel, or null when chosenFunnel is not a valid index.
    const LevelFunnel* ChosenLevelFunnel() const;
    // The chosen funnel's map template, or null.
    engine::GameObject* CampaignMap() const;
    // Load index of the current level, or -1 (with an error line) without a valid funnel.
    int CurrentSceneNo() const;
    bool AllLevelsAttempted() const;
    // One more completed section, capped at the current level's last section.
    void SectionCompleted();

    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
