#pragma once
// The containment of the Alien King: the power crystals collected over the game shut the cell's
// bolts one crystal each, then light the device's battery cells one each; the full device subdues
// the King. With too few crystals he breaks out at the point where they run out.
#include <glm/vec2.hpp>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "engine/render/MaterialRef.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "game/characters/Dialogue.h"
#include "game/common/ScriptedAction.h"

namespace game {

class TriggerWhiteScreen;
class TriggerParticle;
class TriggerActivateGameObject;

class SAAlienKingContainment : public ScriptedAction {
    ENGINE_COMPONENT(SAAlienKingContainment)
  public:
    static constexpr int kMaxLitCells = 20;  // 4 battery antennas of 5 cells
    static constexpr int kBatteryAntennas = 4;
    static constexpr int kCellsPerAntenna = 5;

    int powerCrystalCount = 40;  // replaced at the start by the game's count when a level manager exists
    engine::Ref<engine::GameObject> doorGO;
    std::vector<engine::Ref<engine::GameObject>> boltGOs;  // one crystal each
    float boltSlamTime = 0.25f;
    glm::vec2 boltSlamDelay{0.0f, 0.0f};  // pause after a bolt, from the first to the second value
    engine::AnimationCurve boltSlamDelayCurve;
    std::vector<engine::Ref<engine::ParticleSystem>> boltParticles;    // one per bolt
    std::vector<engine::Ref<engine::Renderer>> batteryPowerRenderers;  // lit in order; at least 20
    glm::vec2 batteryPowerDelay{0.0f, 0.0f};
    engine::AnimationCurve batteryPowerDelayCurve;
    std::vector<engine::Ref<engine::GameObject>> antennaCentral;               // not used by the sequence
    std::vector<engine::Ref<engine::ParticleSystem>> antennaCentralParticles;  // 2
    glm::vec2 centralParticleSize{0.5f, 4.0f};
    std::vector<engine::Ref<engine::GameObject>> antennaBattery;               // not used by the sequence
    std::vector<engine::Ref<engine::ParticleSystem>> antennaBatteryParticles;  // 4
    glm::vec2 batteryParticleSize{0.25f, 0.75f};
    engine::Ref<engine::ParticleSystem> airSparks;
    glm::vec2 airSparksEmission{0.0f, 0.0f};  // rate at no crystals spent and at 50 spent
    engine::Ref<engine::ParticleSystem> insideSparks;
    float boltCloseMoveRightDistance = 0.45f;  // metres along the bolt's own right axis
    engine::MaterialRef batteryEmptyMaterial;  // not used by the sequence
    engine::MaterialRef batteryFullMaterial;
    engine::Ref<engine::GameObject> escapeParticleParent;
    engine::Ref<engine::GameObject> brokenDoor;
    engine::Ref<engine::GameObject> escapePos;
    std::vector<Dialogue> captureRant;
    std::vector<Dialogue> escapeRant;
    std::vector<engine::Ref<ScriptedAction>> escapeSA;  // run in status Dead after the break-out
    engine::Ref<TriggerWhiteScreen> whiteOutTrigger;
    engine::Ref<engine::GameObject> subduedPos;
    engine::Ref<engine::Text> akcuText;
    engine::Ref<engine::Text> powerLeftText;
    engine::Ref<engine::Text> insufficientPowerText;
    engine::Ref<engine::Text> alienKingContainedText;
    engine::Ref<TriggerParticle> confettiTrigger;
    engine::Ref<TriggerActivateGameObject> goodEnding;  // fired 10 s after containment
    engine::Ref<TriggerActivateGameObject> badEnding;   // fired 10 s after the break-out

    // No start delay and no readiness check.
    engine::Routine RunScriptedAction(engine::Ref<Character> person) override;
    // The break-out, from wherever the crystals ran out.
    engine::Routine KingEscape(engine::Ref<Character> person);
    // A short rant in the dialogue box; the speaker name stays what the King's rant set.
    engine::Routine ExtraRant(engine::Ref<Character> person, std::vector<Dialogue> inRant);

    // "05", "50", "100": the device shows at least two digits, halves rounded to even.
    static int Percent(int done, int total);

    void VisitFields(engine::FieldVisitor& v) override;

  private:
    void SetPowerText(const char* stage, int percent) const;
    void ShowSpentCrystals(int spent) const;
    void SetAirSparkRate(int spent) const;
    void StopAllSparks() const;
};

}  // namespace game
