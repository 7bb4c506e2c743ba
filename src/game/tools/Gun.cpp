/*
 * Carries out the part of a shot that does not depend on the gun's looks. Each StartShooting sets
 * the aim, plays the sound and starts a virtual shot routine that a derived gun overrides; shots
 * at a person or object also start TrackTarget unless one is already running. The aim fields are
 * shared between these calls and the tracking routine, so they are filled in before either routine
 * starts. A derived gun's Finish can hand a zapped person to FinishZappedPerson, which picks
 * between cure, knock-back and death. Routines that wait look the person up again through the Ref
 * afterwards, because the person may be gone by then.
 */
#include "game/tools/Gun.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterBody.h"
#include "game/characters/Parasite.h"
#include "game/characters/ShootableObject.h"
#include "game/flow/GameControl.h"
#include "game/level/AudioManager.h"
#include "game/level/LevelControl.h"
#include "game/level/PlayerCharacter.h"
#include "game/tools/ZapPin.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Gun);

namespace {

constexpr float kPitchVariation = 0.05f;
constexpr float kKnockBackTime = 1.3f;
constexpr float kAfterKnockBack = 1.7f;
constexpr float kInZoneWait = 3.0f;  // the same 3 s, standing still
constexpr float kKipUpTime = 1.5f;
constexpr double kDeathAnimTime = 2.5;
constexpr double kBeforePoof = 0.5;

// Strictly inside one of the level's no-move zones (x from v.x to v.z, z from v.y to v.w).
bool InNoZapMoveZone(const engine::Vector3& p) {
    const LevelControl* level = GameControl::CurrentLevel();
    if (!level) return false;
    // Each Vector4 holds min x, min z, max x, max z. Zone (0, 1, 4, 5) contains x 2, z 3, but not
    // x 4, z 3, which lies on its edge.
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
    // The offset turns with the object but is not scaled. An unrotated object at (2, 0, 3) with
    // offset (0, 1.5, 0) gives (2, 1.5, 3).
    return t.position() + t.rotation() * pointGunAtOffset;
}

void Gun::AimAtPerson(Character& person, Parasite* parasite) {
    // Object and offset must change together, since the offset only has meaning in that object's
    // frame.
    if (parasite) {
        pointGunAtGO = &parasite->gameObject();
        pointGunAtOffset = parasite->shootOffset;
    } else {
        pointGunAtGO = &person.gameObject();
        pointGunAtOffset = person.shootOffset;
    }
}

void Gun::AimAtObject(ShootableObject& object) {
    pointGunAtGO = &object.gameObject();
    pointGunAtOffset = object.shootOffset;
}

void Gun::StartShooting(Character* targetPerson) {
    // Checked before any side effect, so a refused shot makes no sound and drops nothing.
    if (!targetPerson || !targetPerson->IsZappable()) return;
    Character& person = *targetPerson;
    person.DropCarriedObject();
    person.TriggerReactions();
    // Read before the being-shot routine is started below, so the shot sequence gets the earlier
    // status.
    const CharacterStatus statusAtStart = person.currentStatus;
    PlayFiringSound();

    CharacterBody* inside = person.myInside.Get();
    Parasite* parasite = inside ? inside->parasite.Get() : nullptr;
    // Both conditions are needed: an infected head whose parasite is gone takes the ordinary
    // branch. A hit on the parasite leaves the game mode alone.
    if (person.setInsideType == InsideType::Infected_Head && parasite) {
        person.ChangeInfectedStatus(true);
        AimAtPerson(person, parasite);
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
        AimAtPerson(person, nullptr);
    }
    // Needs the aim set just above. This saved point is what AimPoint falls back on once the
    // target is gone.
    pointGunAtLast = AimPoint();
    person.StartStopTalking(false, false);
    // Started ahead of TrackTarget, because a derived gun's tracking loop can depend on state the
    // shot sets, such as GunBoomer's trackUntil.
    StartRoutine(ShootCharacter(&person, statusAtStart));
    if (!trackingTarget) {
        // Set before the routine starts: the base TrackTarget clears the flag in its body, and
        // setting it afterwards could leave it true and block tracking for later shots.
        trackingTarget = true;
        StartRoutine(TrackTarget());
    }
}

void Gun::StartShooting(ShootableObject* targetObject) {
    if (!targetObject) return;
    PlayFiringSound();
    AimAtObject(*targetObject);
    pointGunAtLast = AimPoint();
    StartRoutine(Shoot(targetObject));
    if (!trackingTarget) {
        trackingTarget = true;
        StartRoutine(TrackTarget());
    }
}

void Gun::StartShooting(engine::Vector3 position) {
    // With no aim object, a tracking routine still running from an earlier shot turns to this
    // point instead.
    pointGunAtGO.Reset();
    pointGunAtLast = position;
    pointGunAtOffset = engine::Vector3(0.0f);
    PlayFiringSound();
    StartRoutine(Shoot(position));
}

// A gun without its own shots shows nothing and finishes nothing.
engine::Routine Gun::ShootCharacter(engine::Ref<Character>, CharacterStatus) {
    co_return;
}
engine::Routine Gun::Finish(engine::Ref<Character>) {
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
engine::Routine Gun::NonFatalHit(engine::Ref<Character> targetPerson, bool stayDown) {
    if (!targetPerson) co_return;
    targetPerson->SetCurrentStatus(CharacterStatus::Recovering);
    if (const LevelControl* level = GameControl::CurrentLevel())
        if (const PlayerCharacter* player = level->levelPlayer.Get()) {
            engine::Transform& t = targetPerson->transform();
            engine::Vector3 look = player->transform().position();
            // Levelling the height makes the person turn without tilting: from (0, 0, 0), a player
            // at (3, 2, 4) is looked at as (3, 0, 4).
            look.y = t.position().y;
            t.LookAt(look);
        }
    targetPerson->SetAnim(CharacterAnim::Knock_Back, false);

    if (!targetPerson->quickDeath) {
        if (InNoZapMoveZone(targetPerson->transform().position())) {
            co_await engine::WaitSeconds(kInZoneWait);
        } else {
            // The last step may run past the limit: with frames of 0.5 s, steps happen at 0, 0.5
            // and 1.0, and the loop ends at 1.5.
            for (float elapsed = 0.0f; elapsed < kKnockBackTime;) {
                Character* person = targetPerson.Get();
                if (!person) co_return;
                const float dt = engine::Time::deltaTime();
                engine::Transform& t = person->transform();
                // The person faces the player, so stepping against forward moves away from them.
                // Speed 2 and a 0.02 s frame give 0.04 units.
                t.SetPosition(t.position() - t.forward() * (person->knockBackSpeed * dt));
                elapsed += dt;
                co_await engine::NextFrame();
            }
            co_await engine::WaitSeconds(kAfterKnockBack);
        }
        Character* person = targetPerson.Get();
        if (!person) co_return;
        person->ChangeExpression(FacialExpressions::Frowning);
    }

    Character* person = targetPerson.Get();
    if (!person) co_return;
    if (stayDown) {
        // Awaited, and then the routine ends, so the Default status below is not set on someone
        // who stays down.
        co_await person->StartRoutine(person->SetStatusDead());
        co_return;
    }
    person->SetAnim(CharacterAnim::Kip_Up, false);
    co_await engine::WaitSeconds(kKipUpTime);
    if (Character* p = targetPerson.Get()) p->SetCurrentStatus(CharacterStatus::Default);
}

engine::Routine Gun::FinishZappedPerson(engine::Ref<Character> targetPerson, CharacterAnim deathAnim) {
    if (!targetPerson) co_return;
    Character& person = *targetPerson;
    // Tested ahead of RemoveHP, so curing an infected person costs them no hit point.
    if (Parasite* parasite = ZapPin::ParasiteOf(person)) {
        person.StartRoutine(person.DestroyOtherWithPoof(&parasite->gameObject()));
        // Without the link, the next StartShooting treats this person as an ordinary target.
        person.myInside->parasite.Reset();
        person.ChangeInfectedStatus(false);
        co_return;
    }
    // The call both takes the point and reports the result, so it must run once per zap; false
    // means the person survives.
    if (!person.RemoveHP()) {
        StartRoutine(NonFatalHit(&person, false));
        co_return;
    }
    if (person.alienKingScript) {
        StartRoutine(NonFatalHit(&person, true));
        co_return;
    }
    if (!person.quickDeath) {
        person.SetAnim(deathAnim, false);
        co_await engine::WaitSeconds(kDeathAnimTime);
    }
    // Waiting for the death routine keeps the poof behind it. From here on the person is reached
    // through the Ref, as the reference above may no longer be valid.
    if (Character* p = targetPerson.Get()) co_await p->StartRoutine(p->SetStatusDead());
    if (!targetPerson) co_return;
    if (!targetPerson->quickDeath) co_await engine::WaitSeconds(kBeforePoof);
    if (Character* p = targetPerson.Get()) p->StartRoutine(p->DestroyWithPoof());
}

void Gun::VisitFields(engine::FieldVisitor& v) {
    v.Field("barrelOffset", barrelOffset);
    VisitPoseFields(v);
    v.Field("gunFiringSound", gunFiringSound);
    v.Field("pointGunAtGO", pointGunAtGO);
    v.Field("pointGunAtOffset", pointGunAtOffset);
    v.Field("pointGunAtLast", pointGunAtLast);
    v.Field("trackingTarget", trackingTarget);
    v.Field("wielded", wielded);
}

}  // namespace game
