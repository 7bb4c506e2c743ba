/*
 * Repeats an egg-laying cycle for as long as laying is set: squash down, place a hidden egg,
 * reveal it with a splash, rise again, then idle. The body's scale and the egg layer's position
 * are blended together by Blend, which the routine calls with different end points in each stage.
 * KeepEgg limits how many eggs exist at once by destroying the oldest.
 */
#include "game/props/LayEgg.h"

#include "engine/base/MathUtil.h"
#include "engine/base/Random.h"
#include "engine/content/Instantiate.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Destroy.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/flow/GameControl.h"
#include "game/level/AudioManager.h"
#include "game/level/LevelControl.h"
#include "game/triggers/TriggerEffects.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LayEgg);

namespace {
constexpr float kSplashPitch = 0.05f;
}

void LayEgg::Trigger() {
    laying = true;
    // A cycle that is still finishing sees laying set again and carries on, so a second routine
    // must not start beside it and fight over the same scale.
    if (cycleRunning_) return;
    StartRoutine(LayCR());
}

// Sets the pose for progress p. A null fromPos leaves the egg layer where it is; otherwise toPos
// and moveCurve must be set too, as they are used unchecked.
void LayEgg::Blend(const engine::Vector3& fromScale, const engine::Vector3& toScale,
                   const engine::AnimationCurve& scaleCurve, const engine::Vector3* fromPos,
                   const engine::Vector3* toPos, const engine::AnimationCurve* moveCurve, float p) {
    transform().SetLocalScale(engine::Lerp(fromScale, toScale, scaleCurve.Evaluate(p)));
    if (engine::GameObject* layer = eggLayerGO.Get(); layer && fromPos)
        layer->transform().SetLocalPosition(engine::Lerp(*fromPos, *toPos, moveCurve->Evaluate(p)));
}

void LayEgg::KeepEgg(engine::GameObject& egg) {
    // Eggs destroyed elsewhere are dropped first so that they do not count towards the limit.
    std::erase_if(eggs_, [](const engine::Ref<engine::GameObject>& e) { return !e; });
    // Makes room before the new egg is added: with maxEggs 3 and three eggs, the oldest goes and
    // the new one brings the count back to 3. A limit of 0 or less is treated as 1, so the newest
    // egg survives.
    while (!eggs_.empty() && static_cast<int>(eggs_.size()) >= std::max(maxEggs, 1)) {
        if (engine::GameObject* oldest = eggs_.front().Get()) engine::Destroy(oldest);
        eggs_.erase(eggs_.begin());
    }
    eggs_.push_back(&egg);
}

engine::Routine LayEgg::LayCR() {
    cycleRunning_ = true;
    // Tested once per cycle, so clearing laying lets the current cycle run to its end and leaves
    // no half-finished pose.
    while (laying) {
        co_await BlendOver(layTime, [this](float p) {
            Blend(upScale, downScale, scaleCurveLay, &upLocalPos, &downLocalPos, &moveCurveLay, p);
        });
        // Held as a reference, not a pointer, because the egg may be destroyed during the wait
        // below.
        engine::Ref<engine::GameObject> egg;
        if (engine::GameObject* prefab = eggCopy.Get()) {
            const engine::Vector3 at = transform().position() + eggLayOffset;
            const engine::Quaternion turn =
                engine::AngleAxis(engine::Random::Range(-360.0f, 360.0f), {0, 1, 0});
            egg = engine::Instantiate(*prefab, at, turn);
            if (egg) {
                // Stays hidden until layDelay has passed, but already counts towards maxEggs.
                egg->SetActive(false);
                KeepEgg(*egg);
            }
        }
        co_await engine::WaitSeconds(layDelay);
        if (engine::GameObject* e = egg.Get()) e->SetActive(true);
        const LevelControl* level = GameControl::CurrentLevel();
        // The sound and splash are kept to the section being played; eggs are laid in other
        // sections too, silently.
        if (level && level->currentSection() == mySection) {
            PlayManagerSound(&AudioManager::smallSplashSFX, kSplashPitch);
            for (const auto& ref : parts)
                if (engine::ParticleSystem* splash = ref.Get()) splash->Play();
        }
        co_await BlendOver(resetTime, [this](float p) {
            Blend(downScale, upScale, scaleCurveReset, &downLocalPos, &upLocalPos, &moveCurveReset, p);
        });
        // resetDelay is a blend as well as a pause: the scale moves between upScale and waitScale
        // while the layer stays up. The next lay starts from upScale, so a waitCurveReset that
        // does not end near 0 can make the scale jump.
        co_await BlendOver(resetDelay, [this](float p) {
            Blend(upScale, waitScale, waitCurveReset, nullptr, nullptr, nullptr, p);
        });
    }
    cycleRunning_ = false;
}

// cycleRunning_ and eggs_ are left out, as they describe a routine and objects that exist just for
// this run.
void LayEgg::VisitFields(engine::FieldVisitor& v) {
    Triggerable::VisitFields(v);
    v.Field("parts", parts);
    v.Field("mySection", mySection);
    v.Field("layTime", layTime);
    v.Field("resetTime", resetTime);
    v.Field("layDelay", layDelay);
    v.Field("resetDelay", resetDelay);
    v.Field("upScale", upScale);
    v.Field("downScale", downScale);
    v.Field("waitScale", waitScale);
    v.Field("scaleCurveLay", scaleCurveLay);
    v.Field("scaleCurveReset", scaleCurveReset);
    v.Field("eggLayerGO", eggLayerGO);
    v.Field("upLocalPos", upLocalPos);
    v.Field("downLocalPos", downLocalPos);
    v.Field("moveCurveLay", moveCurveLay);
    v.Field("moveCurveReset", moveCurveReset);
    v.Field("waitCurveReset", waitCurveReset);
    v.Field("eggCopy", eggCopy);
    v.Field("eggLayOffset", eggLayOffset);
    v.Field("laying", laying);
    v.Field("maxEggs", maxEggs);
}

}  // namespace game
