#include "game/triggers/TriggerPlayerPlank.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/services/Haptics.h"
#include "game/flow/GameControl.h"
#include "game/level/AudioManager.h"
#include "game/level/LevelControl.h"
#include "game/level/PlayerCharacter.h"
#include "game/triggers/TriggerEffects.h"
#include "game/ui/UIControl.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TriggerPlayerPlank);

namespace {
constexpr float kShakeSeconds = 0.5f;

engine::Transform* Rig() {
    const LevelControl* level = GameControl::CurrentLevel();
    PlayerCharacter* player = level ? level->levelPlayer.Get() : nullptr;
    return player ? &player->transform() : nullptr;
}

engine::Ref<UITransition> BackgroundPanel() {
    const UIControl* ui = UIControl::inst.Get();
    return ui ? ui->backgroundPanel : engine::Ref<UITransition>();
}
}  // namespace

void TriggerPlayerPlank::VisitFields(engine::FieldVisitor& v) {
    Triggerable::VisitFields(v);
    v.Field("fallTime", fallTime);
    v.Field("fallPos", fallPos);
    v.Field("splashTimeLerp", splashTimeLerp);
    v.Field("seaColor", seaColor);
    v.Field("xCurve", xCurve);
    v.Field("yCurve", yCurve);
    v.Field("falling", falling);
}

void TriggerPlayerPlank::Trigger() {
    if (!falling) StartRoutine(FallCR());
}

void TriggerPlayerPlank::ResetTrigger() {
    Trigger();
}

engine::Routine TriggerPlayerPlank::FallCR() {
    falling = true;
    engine::Transform* rig = Rig();
    if (!rig) {
        engine::Log::Error("{0}: no level player to throw overboard", name());
        co_return;
    }
    const glm::vec3 start = rig->position();
    ShakeLevelCamera(kShakeSeconds);
    engine::Haptics::HeavyImpact();
    bool splashed = false;
    for (float elapsed = 0.0f; elapsed < fallTime; elapsed += engine::Time::deltaTime()) {
        const float p = elapsed / fallTime;
        if ((rig = Rig()))
            rig->SetPosition({start.x + (fallPos.x - start.x) * xCurve.Evaluate(p),
                              start.y + (fallPos.y - start.y) * yCurve.Evaluate(p),
                              start.z + (fallPos.z - start.z) * std::clamp(p, 0.0f, 1.0f)});
        if (!splashed && p > splashTimeLerp) {
            splashed = true;
            UIControl::SetBackgroundColor(seaColor);
            UIControl::ShowUIElement(BackgroundPanel());
            PlayManagerSound(&AudioManager::waterImpactSFX);
            ShakeLevelCamera(kShakeSeconds);
            engine::Haptics::HeavyImpact();
        }
        co_await engine::NextFrame();
    }
    UIControl::HideUIElement(BackgroundPanel());
    if ((rig = Rig())) rig->SetPosition(fallPos);
}

}  // namespace game
