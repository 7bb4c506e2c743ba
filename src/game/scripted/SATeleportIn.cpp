#include "game/scripted/SATeleportIn.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/characters/Character.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SATeleportIn);

engine::Routine SATeleportIn::RunScriptedAction(engine::Ref<Character> person) {
    engine::Ref<SATeleportIn> self(this);
    Status verdict = Status::stop;
    co_await StandardPreamble(person, verdict);
    if (verdict != Status::run) co_return;

    const bool withEffect = static_cast<bool>(teleportGO);
    if (withEffect) {
        teleportGO->SetActive(true);
        co_await engine::WaitSeconds(kEffectLead);
        if (!self || !person) co_return;
    }
    person->SetAnim(CharacterAnim::Idle, false);
    person->transform().SetPosition(transform().position());
    person->transform().SetRotation(transform().rotation());

    if (withEffect) {
        co_await engine::WaitSeconds(kEffectTail);
        if (!self || !person) co_return;
    }
    if (useStartAnimAfterTeleport) person->SetAnim(person->startAnim, false);
}

void SATeleportIn::VisitFields(engine::FieldVisitor& v) {
    ScriptedAction::VisitFields(v);
    v.Field("teleportGO", teleportGO);
    v.Field("useStartAnimAfterTeleport", useStartAnimAfterTeleport);
}

}  // namespace game
