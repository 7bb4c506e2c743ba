#pragma once
// Which level is played, over the chosen funnel, and the loading of its scene on top of the main
// scene. Progress: the total of levels completed (it grows past the funnel's length; play wraps
// round), the sections done in the current level, the furthest level reached, the crystals.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/flow/LevelFunnel.h"

namespace game {

class LevelManager : public engine::Behaviour {
    ENGINE_COMPONENT(LevelManager)
  public:
    static constexpr int levelsPerZone = 6;

    bool receivedFromGA = false;    // not read by the game
    bool showABIndicator = false;   // not read by the game
    bool loadedFromSave = false;    // the chosen funnel came from the save file
    std::string abIndicatorString;  // not read by the game
    int currentLevelNo = 0;         // index of the current level in the chosen funnel
    int totalLevelsCompleted = 0;
    int levelSectionsCompleted = 0;      // the current level's resume section
    int highestLevelCompleted = 0;       // capped at the funnel's length
    std::vector<int> collectedCrystals;  // scene numbers whose crystal was collected
    int chosenFunnel = 0;
    std::vector<LevelFunnel> levelFunnels;
    bool sceneLoaded = false;  // a level scene is loaded and active; false while scenes change

    // GameControl::levelManager's sceneLoaded; false without a manager.
    static bool SceneLoaded();

    // The chosen funnel, or null when chosenFunnel is not a valid index.
    const LevelFunnel* ChosenLevelFunnel() const;
    // The chosen funnel's map template, or null.
    engine::GameObject* CampaignMap() const;
    // (total, sections, highest). Setting caps the total at the highest level until the whole
    // funnel has been played once.
    glm::ivec3 LevelSaveInfo() const;
    void SetLevelSaveInfo(glm::ivec3 info);
    int ChosenFunnel() const { return chosenFunnel; }
    // An invalid index chooses funnel 0; a valid one also marks the funnel as taken from the save.
    void SetChosenFunnel(int value);
    // Load index of the current level, or -1 (with an error line) without a valid funnel.
    int CurrentSceneNo() const;
    bool AllLevelsAttempted() const;
    // The level index a total of completed levels comes to, wrapping round the funnel.
    int LevelIndexOf(int total) const;

    // One more completed section, capped at the current level's last section; saves.
    void SectionCompleted();
    void ReloadScene();
    void LoadNextScene();
    // Jumps to the first level of a zone: the next level loaded is level 6 * zoneNo.
    void LoadTimeZone(int zoneNo);

    engine::Routine StartCR();
    engine::Routine ReloadSceneCR();
    engine::Routine LoadNextSceneCR();

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;

  private:
    int FunnelLength() const;
    // The current level's load index, or scene 2 (with a warning) when that is not a level scene.
    int LevelSceneNo() const;
};

}  // namespace game
