/*
 * Throws boomerangs off a spinning wheel and bounces them around whatever they hit. Wield loads a
 * boomerang and sets the wheels' target speed, and Update eases the real speed towards it and
 * turns the wheels. The three shot routines share Throw, which waits for the wheel to reach the
 * release angle and then flies the boomerang to its aim point. Hits continue with Bounce and end
 * in Finish, while a shot at a point just removes the boomerang. Overlapping shots share the
 * loaded boomerang, the queue count and the tracking deadline, but each keeps its own thrown
 * boomerang.
 */
#include "game/tools/GunBoomer.h"

#include "engine/base/MathUtil.h"
#include "engine/content/Instantiate.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/characters/Character.h"
#include "game/characters/Parasite.h"
#include "game/characters/ShootableObject.h"
#include "game/level/AudioManager.h"
#include "game/tools/ZapPin.h"

namespace game {

ENGINE_REGISTER_COMPONENT(GunBoomer);

namespace {
constexpr float kTrackTime = 0.5f;
constexpr float kBounceSoundPitch = 0.1f;

// The member pointer lets the caller name a clip before an AudioManager is known to exist; without
// one, nothing plays.
void PlayWoodSound(AudioClipInfo AudioManager::*clip) {
    if (AudioManager* audio = AudioManager::inst.Get())
        AudioManager::PlaySingleSound(&(audio->*clip), kBounceSoundPitch);
}

void Remove(const engine::Ref<Boomerang>& boomerang) {
    if (Boomerang* b = boomerang.Get()) b->RemoveBoomerang();
}
}  // namespace

void GunBoomer::Update() {
    const float dt = engine::Time::deltaTime();
    // Only z decides between slowing and speeding up. With the default values, idle 720 to firing
    // 1440 takes 0.25 s at 2880 per second, and the way back takes 1 s at 720.
    const float rate = spinCurrentSpeed.z > spinTargetSpeed.z ? spinDownSpeed : spinUpSpeed;
    spinCurrentSpeed = engine::MoveTowards(spinCurrentSpeed, spinTargetSpeed, rate * dt);
    if (engine::GameObject* big = bigSpinner.Get())
        big->transform().Rotate(spinCurrentSpeed * dt, engine::Space::Self);
    // At the default idle speed the little wheel turns at 720 * 2.5 = 1800 degrees per second.
    if (engine::GameObject* little = littleSpinner.Get())
        little->transform().Rotate(spinCurrentSpeed * (kLittleSpinnerFactor * dt), engine::Space::Self);
}

Boomerang* GunBoomer::Load() {
    engine::GameObject* prefab = boomerangPrefab.Get();
    engine::GameObject* wheel = bigSpinner.Get();
    if (!prefab || !wheel) return nullptr;
    // As a child of the big wheel, the boomerang is carried round until Throw detaches it. Storing
    // the result is left to the caller.
    engine::GameObject* copy = engine::Instantiate(*prefab, &wheel->transform());
    if (!copy) return nullptr;
    copy->SetActive(true);
    return copy->GetComponent<Boomerang>();
}

void GunBoomer::Wield(bool wield) {
    Gun::Wield(wield);
    if (wield) {
        spinTargetSpeed = idleSpinSpeed;
        // A boomerang that is already loaded is kept, so wielding twice does not stack a second
        // one on the wheel.
        if (!loadedProjectile) loadedProjectile = Load();
    } else {
        spinTargetSpeed = engine::Vector3(0.0f);
        // Removed before the Ref is cleared, since the Ref is what finds it. Boomerangs already
        // taken by Throw are not affected.
        Remove(loadedProjectile);
        loadedProjectile.Reset();
    }
}

// Frame by frame, from the shot (F0):
//   F0: the next boomerang loaded, the wheels head for firing speed; the throw waits for the big
//     wheel to come under the release angle (at once when it already is).
//   Release: detached, spinning; the flight speed is fixed and each frame moves it by at most one
//     step; it ends in the frame it reaches the aim point.
engine::Routine GunBoomer::Throw(engine::Ref<Boomerang>& thrown, engine::Ref<engine::GameObject> target,
                                 engine::Vector3 offset, engine::Vector3 point) {
    // Counted from the shot, not the release, so time spent waiting for the wheel uses up tracking
    // time.
    trackUntil = engine::Time::time() + kTrackTime;
    // thrown belongs to the caller's routine, so callers must co_await Throw to keep it alive. The
    // next boomerang is loaded at once, so another shot can begin during this wait.
    thrown = loadedProjectile;
    loadedProjectile = Load();
    if (!thrown) thrown = Load();
    spinTargetSpeed = spinFiringSpeed;
    ++boomerangsQueued;
    while (engine::GameObject* wheel = bigSpinner.Get()) {
        if (wheel->transform().localEulerAngles().x <= kReleaseAngle) break;
        co_await engine::NextFrame();
    }
    // Only the last waiting throw lets the wheels slow down: with two queued, the first release
    // leaves 1 and keeps firing speed, the second leaves 0. An unwielded gun keeps the speed it
    // was given.
    if (--boomerangsQueued <= 0 && wielded) spinTargetSpeed = idleSpinSpeed;
    Boomerang* b = thrown.Get();
    if (!b) co_return;
    b->transform().SetParent(nullptr, true);
    b->FlyingBoomerRotation();

    // The target may have moved during the wait, so its place is read at release and then stays
    // fixed for the flight. If it is gone, the caller's point is used.
    if (const engine::GameObject* t = target.Get())
        point = t->transform().position() + t->transform().rotation() * offset;
    // With the defaults, 10 units in 0.25 s gives speed 40, while 0.5 units would give 2 and is
    // raised to 4. The tiny divisor avoids dividing by zero.
    const float speed = std::max(minSpeed, glm::length(point - b->transform().position()) /
                                               (approachTime > 0.0f ? approachTime : 1e-6f));
    for (;;) {
        b = thrown.Get();
        if (!b) co_return;
        engine::Transform& bt = b->transform();
        bt.SetPosition(engine::MoveTowards(bt.position(), point, speed * engine::Time::deltaTime()));
        if (engine::SamePosition(bt.position(), point)) co_return;
        co_await engine::NextFrame();
    }
}

engine::Routine GunBoomer::Bounce(engine::Ref<Boomerang> boomerang, engine::Vector3 centre,
                                  engine::Vector3 across, engine::Ref<engine::GameObject> frame, float side) {
    // p starts at 0 and stays below 1, so the curves' end values are not reached. A reboundTime of
    // 0 skips the loop and with it the division.
    for (float elapsed = 0.0f; elapsed < reboundTime; elapsed += engine::Time::deltaTime()) {
        const float p = elapsed / reboundTime;
        const engine::GameObject* f = frame.Get();
        const engine::Vector3 up = f ? f->transform().up() : engine::Vector3(0.0f, 1.0f, 0.0f);
        // If the boomerang is gone the wait goes on, so the person's flashes and animations keep
        // their rhythm.
        if (Boomerang* b = boomerang.Get())
            b->transform().SetPosition(centre +
                                       across * (side * reboundXCurve.Evaluate(p) * reboundXMagnitude) +
                                       up * (reboundYCurve.Evaluate(p) * reboundYMagnitude));
        co_await engine::NextFrame();
    }
}

engine::Routine GunBoomer::ShootCharacter(engine::Ref<Character> targetPerson,
                                          CharacterStatus /*statusAtStart*/) {
    if (!targetPerson) co_return;
    engine::Ref<Boomerang> thrown;
    {
        Parasite* parasite = ZapPin::ParasiteOf(*targetPerson);
        engine::GameObject& aim = parasite ? parasite->gameObject() : targetPerson->gameObject();
        // The person's position is the fallback point if the aim object vanishes before release.
        co_await Throw(thrown, &aim, parasite ? parasite->shootOffset : targetPerson->shootOffset,
                       targetPerson->transform().position());
    }
    Character* person = targetPerson.Get();
    if (!person) {
        Remove(thrown);
        co_return;
    }
    // Pinned only once the boomerang has arrived, so the person is not held during the flight.
    const ZapPin pin = ZapPin::Pin(*person);
    engine::Vector3 centre;
    if (const engine::GameObject* parasite = pin.parasiteZap ? pin.shaker.Get() : nullptr)
        centre = parasite->transform().position();
    else
        centre = person->transform().position() + person->transform().rotation() * person->shootOffset;
    // The sum of two axes, about 1.41 long, so a curve value of 1 swings 1.5 * 1.41, or about 2.1
    // units. Read once, so all bounces keep the same line.
    const engine::Vector3 across = person->transform().forward() + person->transform().right();
    float side = 1.0f;
    for (int i = 0; i < kBounces; ++i) {
        person = targetPerson.Get();
        if (!person) break;
        PlayWoodSound(&AudioManager::woodBulletSmallFX);
        person->SetAnim(side > 0.0f ? CharacterAnim::Boomerang_Bang_Mirror : CharacterAnim::Boomerang_Bang,
                        false);
        ZapPin::Flash(*person, side > 0.0f);
        // Each bounce is awaited before side flips, giving 1, -1, 1, -1. Four bounces of 0.25 s
        // take about one second.
        co_await Bounce(thrown, centre, across, &person->gameObject(), side);
        side = -side;
    }
    PlayWoodSound(&AudioManager::woodBulletLargeFX);
    Remove(thrown);
    person = targetPerson.Get();
    // Finish starts only if the person still exists and the pin's Conclude allows it.
    if (person && pin.Conclude(*person)) StartRoutine(Finish(person));
}

engine::Routine GunBoomer::Finish(engine::Ref<Character> targetPerson) {
    co_await FinishZappedPerson(targetPerson, CharacterAnim::Knock_Back);
}

// The object's own shot sequence never runs: the boomerang only takes a hit point.
engine::Routine GunBoomer::Shoot(ShootableObject* targetObject) {
    // Taken before the first wait, because the raw pointer may not outlive it; later steps go
    // through this Ref.
    const engine::Ref<ShootableObject> targetPerson = targetObject;
    if (!targetObject) co_return;
    engine::Ref<Boomerang> thrown;
    co_await Throw(thrown, &targetObject->gameObject(), targetObject->shootOffset,
                   targetObject->transform().position());
    ShootableObject* object = targetPerson.Get();
    if (!object) {
        Remove(thrown);
        co_return;
    }
    const engine::Transform& t = object->transform();
    const engine::Vector3 centre = t.position() + t.rotation() * object->shootOffset;
    const engine::Vector3 across = t.forward() + t.right();
    float side = 1.0f;
    for (int i = 0; i < kBounces && targetPerson; ++i) {
        co_await Bounce(thrown, centre, across, &targetPerson->gameObject(), side);
        side = -side;
    }
    Remove(thrown);
    if (ShootableObject* o = targetPerson.Get()) co_await Finish(o);
}

engine::Routine GunBoomer::Finish(ShootableObject* targetObject) {
    if (targetObject) targetObject->RemoveHP();
    co_return;
}

engine::Routine GunBoomer::Shoot(engine::Vector3 position) {
    engine::Ref<Boomerang> thrown;
    // Without a target, Throw flies to position exactly as given.
    co_await Throw(thrown, nullptr, engine::Vector3(0.0f), position);
    Remove(thrown);
}

engine::Routine GunBoomer::TrackTarget() {
    // Relies on Throw having set trackUntil first. A later shot pushes the deadline on, so one
    // running loop serves both shots.
    while (engine::Time::time() < trackUntil) {
        // Once the target is gone, the gun holds the last point it aimed at.
        if (pointGunAtGO) pointGunAtLast = AimPoint();
        transform().LookAt(pointGunAtLast);
        co_await engine::NextFrame();
    }
    trackingTarget = false;
}

void GunBoomer::VisitFields(engine::FieldVisitor& v) {
    Gun::VisitFields(v);
    v.Field("bigSpinner", bigSpinner);
    v.Field("littleSpinner", littleSpinner);
    v.Field("boomerangPrefab", boomerangPrefab);
    v.Field("loadedProjectile", loadedProjectile);
    v.Field("idleSpinSpeed", idleSpinSpeed);
    v.Field("spinDownSpeed", spinDownSpeed);
    v.Field("spinUpSpeed", spinUpSpeed);
    v.Field("spinTargetSpeed", spinTargetSpeed);
    v.Field("spinCurrentSpeed", spinCurrentSpeed);
    v.Field("spinFiringSpeed", spinFiringSpeed);
    v.Field("boomerangsQueued", boomerangsQueued);
    v.Field("approachTime", approachTime);
    v.Field("minSpeed", minSpeed);
    v.Field("reboundTime", reboundTime);
    v.Field("reboundYMagnitude", reboundYMagnitude);
    v.Field("reboundYCurve", reboundYCurve);
    v.Field("reboundXMagnitude", reboundXMagnitude);
    v.Field("reboundXCurve", reboundXCurve);
    v.Field("trackUntil", trackUntil);
}

}  // namespace game
