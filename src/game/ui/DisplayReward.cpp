#include "game/ui/DisplayReward.h"

#include "engine/base/Log.h"
#include "engine/base/MathUtil.h"
#include "engine/content/Instantiate.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Destroy.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Text.h"
#include "game/characters/Character.h"
#include "game/flow/Skin.h"
#include "game/level/AudioManager.h"
#include "game/ui/BouncyNumberUpdate.h"
#include "game/ui/Reward.h"
#include "game/ui/UIControl.h"
#include "game/ui/UITalkText.h"

namespace game {

ENGINE_REGISTER_COMPONENT(DisplayReward);

namespace {

constexpr float kChestGrowTime = 0.5f;  // seconds; the chest grows in and shrinks away at twice this rate
constexpr float kChestOpenHold = 0.5f;  // seconds the open chest stays before it shrinks
constexpr float kLootboxSoundDelay = 1.0f;

void SetScale(const engine::Ref<engine::GameObject>& object, const glm::vec3& scale) {
    if (engine::GameObject* o = object.Get()) o->transform().SetLocalScale(scale);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

engine::Transform* TransformOf(const engine::Ref<engine::GameObject>& object) {
    engine::GameObject* o = object.Get();
    return o ? &o->transform() : nullptr;
}

}  // namespace

void DisplayReward::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("overlayCamera", overlayCamera);
    v.Field("victorySkinStand", victorySkinStand);
    v.Field("victorySkinParticles", victorySkinParticles);
    v.Field("victoryGlow", victoryGlow);
    v.Field("victoryGlowRays", victoryGlowRays);
    v.Field("victoryConfetti", victoryConfetti);
    v.Field("menuSkinStand", menuSkinStand);
    v.Field("menuGlow", menuGlow);
    v.Field("menuGlowRays", menuGlowRays);
    v.Field("displayedReward", displayedReward);
    v.Field("rewardScript", rewardScript);
    v.Field("glowScaleVictory", glowScaleVictory);
    v.Field("rayScaleVictory", rayScaleVictory);
    v.Field("glowScaleMenu", glowScaleMenu);
    v.Field("rayScaleMenu", rayScaleMenu);
    v.Field("bouncyProgressNumber", bouncyProgressNumber);
    v.Field("showRewardTime", showRewardTime);
    v.Field("reactUnlockProgressTime", reactUnlockProgressTime);
    v.Field("demoObjects_Menu", demoObjects_Menu);
    v.Field("demoObjects_Victory", demoObjects_Victory);
    v.Field("demoGunTargetDummy_Menu", demoGunTargetDummy_Menu);
    v.Field("demoGunTargetDummyResetGO_Menu", demoGunTargetDummyResetGO_Menu);
    v.Field("demoGunTargetDummy_Victory", demoGunTargetDummy_Victory);
    v.Field("chestParent", chestParent);
    v.Field("chestLid", chestLid);
    v.Field("chestScaleCurve", chestScaleCurve);
    v.Field("chestRotation", chestRotation);
    v.Field("chestOpenRotation", chestOpenRotation);
    v.Field("lidOpenRotation", lidOpenRotation);
    v.Field("chestOpenTime", chestOpenTime);
    v.Field("chestParticles", chestParticles);
}

float DisplayReward::Progress(float timer) const {
    return showRewardTime > 0.0f ? engine::Clamp01(timer / showRewardTime) : 1.0f;
}

float DisplayReward::ShowReward(bool victory, const Skin* showSkin, SkinType skinType) {
    engine::GameObject* prefab = showSkin ? showSkin->unlockPrefab.Get() : nullptr;
    if (!prefab) {
        engine::Log::Warning("no skin found");
        return 0.0f;
    }
    engine::Transform* stand = TransformOf(victory ? victorySkinStand : menuSkinStand);
    engine::GameObject* model = engine::Instantiate(*prefab, stand);
    if (!model) return 0.0f;  // the copy has already said why
    displayedReward = model;
    Reward* reward = model->GetComponent<Reward>();
    rewardScript = reward;
    if (reward) {
        reward->SetDisplay(this);
        reward->InitReward(victory);
        if (skinType == SkinType::Gun)
            reward->targetDummy = victory ? demoGunTargetDummy_Victory : demoGunTargetDummy_Menu;
    }
    engine::GameObject* particles = nullptr;
    if (victory)
        if (engine::GameObject* source = victorySkinParticles.Get())
            particles = engine::Instantiate(*source, stand);
    StartRoutine(
        ScaleDisplayedReward(glm::vec3(0.0f), model->transform().localScale(), false, true, victory));
    if (particles) particles->SetActive(true);
    return showRewardTime;
}

// Frame by frame: the first step of the scale lands in the calling frame; at 0.25 s and 60
// frames per second the model is at its target on about the 15th frame. A shrinking model is
// destroyed in the frame after that (and removed at that frame's end).
engine::Routine DisplayReward::ScaleDisplayedReward(glm::vec3 startScale, glm::vec3 targetScale, bool destroy,
                                                    bool appearing, bool victory) {
    // The model this run was started for: a model shown later is never scaled or destroyed here.
    const engine::Ref<engine::GameObject> model = displayedReward;
    if (!model) co_return;
    if (victory && appearing)
        if (BouncyNumberUpdate* number = bouncyProgressNumber.Get()) {
            engine::Text* label = number->number.Get();
            (label ? label->transform() : number->transform()).SetLocalScale(glm::vec3(0.0f));
            number->gameObject().SetActive(true);
        }
    for (float timer = 0.0f; timer < showRewardTime; co_await engine::NextFrame()) {
        timer += engine::Time::deltaTime();
        if (engine::GameObject* m = model.Get())
            m->transform().SetLocalScale(startScale + (targetScale - startScale) * Progress(timer));
    }
    if (destroy)
        if (engine::GameObject* m = model.Get()) engine::Destroy(m);
}

float DisplayReward::HideReward(bool victory) {
    engine::GameObject* model = displayedReward.Get();
    if (!model) return 0.0f;
    StartRoutine(
        ScaleDisplayedReward(model->transform().localScale(), glm::vec3(0.0f), true, false, victory));
    StartRoutine(ScaleGlow(false, victory));
    StartRoutine(ScaleRays(false, victory));
    if (BouncyNumberUpdate* number = bouncyProgressNumber.Get()) number->SetShowNumber(false);
    SetActive(victoryConfetti, false);
    AudioManager::StopAllLoops();
    return showRewardTime;
}

engine::Routine DisplayReward::ScaleGlow(bool show, bool victory) {
    return ScaleBackdrop(victory ? victoryGlow : menuGlow, victory ? glowScaleVictory : glowScaleMenu, show);
}

engine::Routine DisplayReward::ScaleRays(bool show, bool victory) {
    return ScaleBackdrop(victory ? victoryGlowRays : menuGlowRays, victory ? rayScaleVictory : rayScaleMenu,
                         show);
}

engine::Routine DisplayReward::ScaleBackdrop(engine::Ref<engine::GameObject> object, glm::vec3 fullScale,
                                             bool show) {
    if (!object) co_return;
    if (show) {
        object->transform().SetLocalScale(glm::vec3(0.0f));
        object->SetActive(true);
    }
    for (float timer = 0.0f; timer < showRewardTime; co_await engine::NextFrame()) {
        timer += engine::Time::deltaTime();
        const float t = Progress(timer);
        SetScale(object, show ? fullScale * t : fullScale * (1.0f - t));
    }
    if (show)
        SetScale(object, fullScale);
    else
        SetActive(object, false);
}

float DisplayReward::ReactToDecision(bool happyReaction, bool victory, SkinType skinType) {
    if (happyReaction) {
        SetActive(victoryConfetti, true);
        if (victory) StartRoutine(ScaleGlow(true, true));
    }
    StartRoutine(ScaleRays(happyReaction, victory));
    if (victory) {
        StartRoutine(DemoObjectsCR(false, skinType, true));
        if (Reward* reward = rewardScript.Get()) reward->Preview(false);
    } else {
        StartRoutine(ScaleGlow(true, false));
    }
    return reactUnlockProgressTime;
}

void DisplayReward::PreviewReward(bool demonstrate) {
    if (Reward* reward = rewardScript.Get()) reward->Preview(demonstrate);
}

// The scale follows the timer, which runs up from 0 (showing) or down from showRewardTime
// (hiding) by a frame's time each frame, the first step in the calling frame.
engine::Routine DisplayReward::DemoObjectsCR(bool show, SkinType skinType, bool victory) {
    const auto& set = victory ? demoObjects_Victory : demoObjects_Menu;
    const auto index = static_cast<size_t>(skinType);
    const engine::Ref<engine::GameObject> object =
        index < set.size() ? set[index] : engine::Ref<engine::GameObject>();
    if (!object) co_return;
    object->SetActive(true);
    float timer = show ? 0.0f : showRewardTime;
    while (timer >= 0.0f && timer <= showRewardTime) {
        timer += show ? engine::Time::deltaTime() : -engine::Time::deltaTime();
        // Clamped: the last step overshoots, and a negative scale would mirror the set.
        SetScale(object, glm::vec3(Progress(timer)));
        co_await engine::NextFrame();
    }
    if (show)
        SetScale(object, glm::vec3(1.0f));
    else
        SetActive(object, false);
}

// Frame by frame, from the frame the claim starts it (O0):
//   O0: the dialogue box (speaker "Chest") shows; its show time is waited.
//   Then: the line types out, the chest and the victory particles switch on, and the chest grows
//     in over 0.5 s (the first step in that frame).
//   Next frame: the chest particles switch on and the loot-box sound is due 1 s later; the lid
//     opens over chestOpenTime, by the curves.
//   Then 0.5 s open; the dialogue box hides and the chest shrinks away over 0.5 s; in the frame
//     after, its particles switch off and the caller goes on.
engine::Routine DisplayReward::OpenChest() {
    if (!chestParent) engine::Log::Warning("{0}: the reward chest is missing", gameObject().name());
    UIControl* ui = UIControl::inst.Get();
    if (ui)
        if (engine::Text* name = ui->talkNameText.Get()) name->text = "Chest";
    co_await engine::WaitSeconds(
        UIControl::ShowUIElement(ui ? ui->alienKingUI : engine::Ref<UITransition>()));

    ui = UIControl::inst.Get();
    if (UITalkText* talk = ui ? ui->alienKingTalkText.Get() : nullptr)
        talk->SpeakNewText("This will help you blend in!");
    SetActive(chestParent, true);
    SetActive(victorySkinParticles, true);

    for (float timer = 0.0f; timer < kChestGrowTime; co_await engine::NextFrame()) {
        timer += engine::Time::deltaTime();
        SetScale(chestParent, glm::vec3(engine::Clamp01(2.0f * timer)));
    }

    engine::Transform* chest = TransformOf(chestParent);
    engine::Transform* lid = TransformOf(chestLid);
    const glm::quat chestFrom = chest ? chest->localRotation() : glm::quat(1, 0, 0, 0);
    const glm::quat lidFrom = lid ? lid->localRotation() : glm::quat(1, 0, 0, 0);
    const glm::quat chestTo = engine::Euler(chestOpenRotation);
    const glm::quat lidTo = engine::Euler(lidOpenRotation);
    SetActive(chestParticles, true);
    StartRoutine(DelayLootboxSFX());

    for (float timer = 0.0f; timer < chestOpenTime; co_await engine::NextFrame()) {
        timer += engine::Time::deltaTime();
        const float p = timer / chestOpenTime;
        const float turn = chestRotation.Evaluate(p);
        if ((chest = TransformOf(chestParent))) {
            chest->SetLocalScale(glm::vec3(chestScaleCurve.Evaluate(p)));
            chest->SetLocalRotation(engine::Lerp(chestFrom, chestTo, turn));
        }
        if ((lid = TransformOf(chestLid))) lid->SetLocalRotation(engine::Lerp(lidFrom, lidTo, turn));
    }

    co_await engine::WaitSeconds(kChestOpenHold);

    ui = UIControl::inst.Get();
    UIControl::HideUIElement(ui ? ui->alienKingUI : engine::Ref<UITransition>());
    for (float timer = 0.0f; timer < kChestGrowTime; co_await engine::NextFrame()) {
        timer += engine::Time::deltaTime();
        SetScale(chestParent, glm::vec3(1.0f - engine::Clamp01(2.0f * timer)));
    }
    SetActive(chestParticles, false);  // the chest itself stays, at scale zero
}

engine::Routine DisplayReward::DelayLootboxSFX() {
    co_await engine::WaitSeconds(kLootboxSoundDelay);
    AudioManager* audio = AudioManager::inst.Get();
    AudioManager::PlaySingleSound(audio ? &audio->openLootBoxSFX : nullptr);
    engine::Haptics::HeavyImpact();
}

}  // namespace game
