#pragma once
// The reward stands of a level: puts a skin's display model on the victory stand (after a won
// level) or the menu stand (in the skin menu), grows it in with glow, rays, confetti and
// particles, shows the demonstration set of its kind, opens the reward chest, reacts to the
// player's decision and shrinks the model away. Its overlay camera draws the stands over the
// interface; the claim sequence and the skin menu switch it on and off.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/common/SkinType.h"

namespace engine {
class FieldVisitor;
}

namespace game {

class BouncyNumberUpdate;
class Character;
class Reward;
struct Skin;

class DisplayReward : public engine::Behaviour {
    ENGINE_COMPONENT(DisplayReward)
  public:
    engine::Ref<engine::GameObject> overlayCamera;
    engine::Ref<engine::GameObject> victorySkinStand;
    engine::Ref<engine::GameObject> victorySkinParticles;  // template spawned under the victory stand
    engine::Ref<engine::GameObject> victoryGlow;
    engine::Ref<engine::GameObject> victoryGlowRays;
    engine::Ref<engine::GameObject> victoryConfetti;
    engine::Ref<engine::GameObject> menuSkinStand;
    engine::Ref<engine::GameObject> menuGlow;
    engine::Ref<engine::GameObject> menuGlowRays;
    engine::Ref<engine::GameObject> displayedReward;  // the model on a stand, or none
    engine::Ref<Reward> rewardScript;                 // its Reward, or none
    glm::vec3 glowScaleVictory{10.0f};
    glm::vec3 rayScaleVictory{0.6f};
    glm::vec3 glowScaleMenu{50.0f};
    glm::vec3 rayScaleMenu{0.4f};
    engine::Ref<BouncyNumberUpdate> bouncyProgressNumber;
    float showRewardTime = 0.25f;  // seconds of every grow, shrink and scale animation here
    float reactUnlockProgressTime = 2.0f;
    // Indexed by SkinType.
    std::vector<engine::Ref<engine::GameObject>> demoObjects_Menu =
        std::vector<engine::Ref<engine::GameObject>>(3);
    std::vector<engine::Ref<engine::GameObject>> demoObjects_Victory =
        std::vector<engine::Ref<engine::GameObject>>(3);
    engine::Ref<Character> demoGunTargetDummy_Menu;
    engine::Ref<engine::GameObject> demoGunTargetDummyResetGO_Menu;  // the pose a dummy is reset to
    engine::Ref<Character> demoGunTargetDummy_Victory;
    engine::Ref<engine::GameObject> chestParent;
    engine::Ref<engine::GameObject> chestLid;
    engine::AnimationCurve chestScaleCurve;          // over the opening's progress 0..1
    engine::AnimationCurve chestRotation;            // rotation progress over the opening's progress
    glm::vec3 chestOpenRotation{24.0f, 0.0f, 0.0f};  // degrees
    glm::vec3 lidOpenRotation{0.0f};                 // degrees
    float chestOpenTime = 1.5f;
    engine::Ref<engine::GameObject> chestParticles;

    void VisitFields(engine::FieldVisitor& v) override;

    // Each returns the seconds the caller waits for it to finish; 0 when nothing was shown.
    // A missing skin or display model logs "no skin found".
    float ShowReward(bool victory, const Skin* showSkin, SkinType skinType);
    float HideReward(bool victory);
    // Always reactUnlockProgressTime.
    float ReactToDecision(bool happyReaction, bool victory, SkinType skinType);
    void PreviewReward(bool demonstrate);

    engine::Routine DemoObjectsCR(bool show, SkinType skinType, bool victory);
    // Runs before the skin is shown; the caller waits for it to end.
    engine::Routine OpenChest();

    engine::Routine ScaleDisplayedReward(glm::vec3 startScale, glm::vec3 targetScale, bool destroy,
                                         bool appearing, bool victory);
    engine::Routine ScaleGlow(bool show, bool victory);
    engine::Routine ScaleRays(bool show, bool victory);
    engine::Routine DelayLootboxSFX();

  private:
    // Grows (show) the object from zero to fullScale or shrinks it away and deactivates it.
    engine::Routine ScaleBackdrop(engine::Ref<engine::GameObject> object, glm::vec3 fullScale, bool show);
    // timer / showRewardTime, clamped to 0..1; 1 when the time is 0.
    float Progress(float timer) const;
};

}  // namespace game
