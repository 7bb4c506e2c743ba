#pragma once
// The one long-lived controller: the game mode, the level being played and its section-by-
// section flow, trigger firing, and the power crystals collected over the whole game.
#include <glm/vec2.hpp>
#include <string>

#include "engine/base/OwnedEvent.h"
#include "engine/base/Subscription.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/common/GameMode.h"
#include "game/common/InteractPlayer.h"
#include "game/common/StopAfterSection.h"

namespace game {

class LevelControl;
class LevelManager;
class PlayerInput;
class SkinManager;
class CameraControl;
struct Section;

class GameControl : public engine::Behaviour {
    ENGINE_COMPONENT(GameControl)
  public:
    using GameMode = game::GameMode;
    using StopAfterSection = game::StopAfterSection;
    using VictoryEvent = engine::OwnedEvent<GameControl>;  // raised by LevelOutcome only

    // One per process; they read as null once their objects are gone.
    static engine::Ref<GameControl> inst;
    static engine::Ref<LevelManager> levelManager;  // absent when a level scene runs on its own
    static engine::Ref<PlayerInput> playerInput;
    static engine::Ref<SkinManager> skinManager;
    static VictoryEvent OnVictory;   // raised when a level (or a section stop) is won
    static bool LastTouchOfSection;  // cleared at every level load; nothing reads it

    bool minimalUI = false;
    StopAfterSection stopAfterSection = StopAfterSection::Never;
    std::string googlePlayBundleID;
    std::string iosAppID;
    engine::Ref<CameraControl> defaultCamera;
    engine::Ref<engine::GameObject> defaultLighting;
    int totalRescued = 0;
    bool alreadyRated = false;  // saved

    // Static operations act on inst; without one they read as Finished, null, false or 0.
    static GameMode CurrentMode();
    static void SetMode(GameMode newMode);
    static LevelControl* CurrentLevel();
    // The current level's current section; null without a level or once its last section is done.
    static Section* CurrentSection();
    static bool InitialTouch();
    static void SetInitialTouch(bool value);
    // true marks the offered reward accepted, false rejected; neither is cleared here.
    static void SetRewardAccepted(bool value);
    static void LevelOutcome(bool victory);
    // Fires the trigger now, or after its delay on inst; a missing record or trigger does nothing.
    static void Interact(const InteractPlayer* interaction);
    static void CollectPowerCrystal();
    static bool CheckPowerCrystalCollected();
    static int CountCollectedPowerCrystals();
    // Crystals of the funnel's levels lo <= i < hi, where lo and hi are the range's ends in any order.
    static int CountCollectedPowerCrystals(glm::ivec2 levelRange);

    CameraControl* activeCamera() const;
    engine::GameObject* activeLighting() const;
    bool rewardAccepted() const { return rewardAccepted_; }
    bool rewardRejected() const { return rewardRejected_; }

    void StartLevel(LevelControl* newLevel);
    engine::Routine LoadLevel();
    void RunLevel(float delay);
    engine::Routine RunLevelCR(float delay);
    engine::Routine InteractAfterDelay(InteractPlayer interaction);

    // The outcome sequences, started by LevelOutcome: the result, a tap, then the next section,
    // the next level or the lost level again.
    engine::Routine Victory();
    engine::Routine Fail();
    // offerCode = (skin type, skin number); waits for the claim panel's answer. Started by Victory.
    engine::Routine ClaimSkin(glm::ivec2 offerCode);

    // Back in front: the notification service starts again; leaving: the daily reminder is set.
    void OnApplicationFocus(bool hasFocus);

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;

  private:
    engine::Ref<CameraControl> savedActiveCamera;
    engine::Ref<engine::GameObject> savedActiveLighting;
    engine::Ref<LevelControl> thisLevel;
    GameMode gameMode = GameMode::Finished;
    bool initialTouch = false;
    bool rewardRejected_ = false;
    bool rewardAccepted_ = false;
    engine::Subscription focus_;
};

}  // namespace game
