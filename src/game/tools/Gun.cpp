#include "game/tools/Gun.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "game/characters/Character.h"
#include "game/characters/ShootableObject.h"
#include "game/flow/GameControl.h"
#include "game/level/AudioManager.h"
#include "game/level/LevelControl.h"
#include "game/level/PlayerCharacter.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Gun);

namespace {

constexpr float kPitchVariation = 0.05f;
constexpr float kKnockBackTime = 1.3f;
constexpr float kAfterKnockBack = 1.7f;
constexpr float kInZoneWait = 3.0f;  // the same 3 s, standing still
constexpr float kKipUpTime = 1.5f;

// Strictly inside one of the level's no-move zones (x from v.x to v.z, z from v.y to v.w).
bool InNoZapMoveZone(const engine::Vector3& p) {
    const LevelControl* level = GameControl::CurrentLevel();
    if (!level) return false;
    for (const engine::Vector4& z : level->noZapMoveZone)
        if (p.x > z.x && p.x < z.z && p.z > z.y && p.z < z.w) return true;
    return false;
}

}  // namespace

void Gun::PlayFiringSound() {
    AudioManager::PlaySingleSound(&gunFiringSound, kPitchVariation);
}

engine::Vector3 Gun::AimPoint() const {
    const engine::GameObject* go = pointGunAtGO.Get();
    if (!go) return pointGunAtLast;
    const engine::Transform& t = go->transform();
    return t.position() + t.rotation() * pointGunAtOffset;
}

void Gun::StartShooting(Character* targetPerson) {
    if (!targetPerson || !targetPerson->IsZappable()) return;
    Character& person = *targetPerson;
    person.DropCarriedObject();
    person.TriggerReactions();
    const CharacterStatus statusAtStart = person.currentStatus;
    PlayFiringSound();

    CharacterBody* inside = person.myInside.Get();
    Parasite* parasite = inside ? inside->parasite.Get() : nullptr;
    if (person.setInsideType == InsideType::Infected_Head && parasite) {
        person.ChangeInfectedStatus(true);
        pointGunAtGO = &parasite->gameObject();
        pointGunAtOffset = parasite->shootOffset;
        person.TriggerInvulnerability(1.0f);
    } else {
        person.StartRoutine(person.SetStatusBeingShot());
        if (!person.alwaysInvulnerable) {
            if (person.setInsideType == InsideType::AlienKing || person.setInsideType == InsideType::Alien) {
                if (LevelControl* level = GameControl::CurrentLevel()) level->CheckAliensLeft(true);
            } else if (GameControl::CurrentMode() != GameMode::Finished) {
                GameControl::SetMode(GameMode::Finished);
                GameControl::LevelOutcome(false);
            }
        }
        pointGunAtGO = &person.gameObject();
        pointGunAtOffset = person.shootOffset;
    }
    pointGunAtLast = AimPoint();
    person.StartStopTalking(false, false);
    StartRoutine(ShootCharacter(&person, statusAtStart));
    if (!trackingTarget) {
        trackingTarget = true;
        StartRoutine(TrackTarget());
    }
}

void Gun::StartShooting(ShootableObject* targetObject) {
    if (!targetObject) return;
    PlayFiringSound();
    pointGunAtGO = &targetObject->gameObject();
    pointGunAtOffset = targetObject->shootOffset;
    pointGunAtLast = AimPoint();
    StartRoutine(Shoot(targetObject));
    if (!trackingTarget) {
        trackingTarget = true;
        StartRoutine(TrackTarget());
    }
}

void Gun::StartShooting(engine::Vector3 position) {
    pointGunAtGO.Reset();
    pointGunAtLast = position;
    pointGunAtOffset = engine::Vector3(0.0f);
    PlayFiringSound();
    StartRoutine(Shoot(position));
}

// A gun without its own shots shows nothing and finishes nothing.
engine::Routine Gun::ShootCharacter(Character*, CharacterStatus) {
    co_return;
}
engine::Routine Gun::Finish(Character*) {
    co_return;
}
engine::Routine Gun::Shoot(ShootableObject*) {
    co_return;
}
engine::Routine Gun::Finish(ShootableObject*) {
    co_return;
}
engine::Routine Gun::Shoot(engine::Vector3) {
    co_return;
}

engine::Routine Gun::TrackTarget() {
    trackingTarget = false;
    co_return;
}

void Gun::Wield(bool wield) {
    wielded = wield;
}

// Frame by frame, from the frame of the call:
//   F0: Recovering, turned to the player, knock-back animation; the first backwards step.
//   1.3 s of backwards steps (or 3 s standing still in a no-move zone), then 1.7 s more.
//   3 s: frowning; then either the death sequence (stayDown) or the kip-up and, 1.5 s on, Default.
// A quick-death person skips the knock-back wait and the frown.
engine::Routine Gun::NonFatalHit(Character* targetPerson, bool stayDown) {
    const engine::Ref<Character> ref = targetPerson;
    if (!targetPerson) co_return;
    targetPerson->SetCurrentStatus(CharacterStatus::Recovering);
    if (const LevelControl* level = GameControl::CurrentLevel())
        if (const PlayerCharacter* player = level->levelPlayer.Get()) {
            engine::Transform& t = targetPerson->transform();
            engine::Vector3 look = player->transform().position();
            look.y = t.position().y;
            t.LookAt(look);
        }
    targetPerson->SetAnim(CharacterAnim::Knock_Back, false);

    if (!targetPerson->quickDeath) {
        if (InNoZapMoveZone(targetPerson->transform().position())) {
            co_await engine::WaitSeconds(kInZoneWait);
        } else {
            for (float elapsed = 0.0f; elapsed < kKnockBackTime;) {
                Character* person = ref.Get();
                if (!person) co_return;
                const float dt = engine::Time::deltaTime();
                engine::Transform& t = person->transform();
                t.SetPosition(t.position() - t.forward() * (person->knockBackSpeed * dt));
                elapsed += dt;
                co_await engine::NextFrame();
            }
            co_await engine::WaitSeconds(kAfterKnockBack);
        }
        Character* person = ref.Get();
        if (!person) co_return;
        person->ChangeExpression(FacialExpressions::Frowning);
    }

    Character* person = ref.Get();
    if (!person) co_return;
    if (stayDown) {
        co_await person->StartRoutine(person->SetStatusDead());
        co_return;
    }
    person->SetAnim(CharacterAnim::Kip_Up, false);
    co_await engine::WaitSeconds(kKipUpTime);
    if (Character* p = ref.Get()) p->SetCurrentStatus(CharacterStatus::Default);
}

void Gun::VisitFields(engine::FieldVisitor& v) {
    v.Field("barrelOffset", barrelOffset);
    v.Field("stowPosOffset", stowPosOffset);
    v.Field("stowRotOffset", stowRotOffset);
    v.Field("stowScaleOffset", stowScaleOffset);
    v.Field("wieldPosOffset", wieldPosOffset);
    v.Field("wieldRotOffset", wieldRotOffset);
    v.Field("wieldScaleOffset", wieldScaleOffset);
    v.Field("gunFiringSound", gunFiringSound);
    v.Field("pointGunAtGO", pointGunAtGO);
    v.Field("pointGunAtOffset", pointGunAtOffset);
    v.Field("pointGunAtLast", pointGunAtLast);
    v.Field("trackingTarget", trackingTarget);
    v.Field("wielded", wielded);
}

}  // namespace game
