#include "game/scripted/SAHorsebackEscape.h"

#include "engine/base/Log.h"
#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/services/Haptics.h"
#include "game/characters/Character.h"
#include "game/triggers/TriggerEffects.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SAHorsebackEscape);

engine::Routine SAHorsebackEscape::RunScriptedAction(engine::Ref<Character> person) {
    engine::Ref<SAHorsebackEscape> self(this);
    Status verdict = Status::stop;
    co_await StandardPreamble(person, verdict);
    if (verdict != Status::run) co_return;

    if (smokeBomb) smokeBomb->SetActive(true);
    engine::Haptics::MediumImpact();
    ShakeActiveCamera(kShakeTime);
    co_await engine::WaitSeconds(smokeBombWait);
    if (!self || !person) co_return;

    if (!horseGO || !horseParent) {
        engine::Log::Error("{0}: horseGO or horseParent is not set", gameObject().name());
        co_return;
    }
    horseGO->SetActive(true);
    engine::Transform& t = person->transform();
    t.SetParent(&horseParent->transform(), true);
    t.SetLocalPosition(horseOffsetPos);
    t.SetLocalRotation(engine::Euler(horseOffsetEuler));
    person->SetAnim(CharacterAnim::Horse_Lance, false);
}

void SAHorsebackEscape::VisitFields(engine::FieldVisitor& v) {
    ScriptedAction::VisitFields(v);
    v.Field("smokeBomb", smokeBomb);
    v.Field("smokeBombWait", smokeBombWait);
    v.Field("horseGO", horseGO);
    v.Field("horseParent", horseParent);
    v.Field("horseOffsetPos", horseOffsetPos);
    v.Field("horseOffsetEuler", horseOffsetEuler);
}

}  // namespace game
