#include "game/tools/GunLazer.h"

#include "engine/base/Log.h"
#include "engine/base/MathUtil.h"
#include "engine/content/Instantiate.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Destroy.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/characters/Character.h"
#include "game/characters/Parasite.h"
#include "game/characters/ShootableObject.h"
#include "game/common/Constants.h"
#include "game/tools/ZapPin.h"

namespace game {

ENGINE_REGISTER_COMPONENT(GunLazer);

namespace {

constexpr double kFlashStep = 0.25;  // four flashes: one second
constexpr int kFlashes = 4;
constexpr float kMissLength = 5.0f;

}  // namespace

void GunLazer::OnEnable() {
    engine::GameObject* prefab = lazerPrefab.Get();
    if (!prefab) {
        engine::Log::Error("no lazerPrefab");
        return;
    }
    // The beam left by an earlier enabling can never fire again.
    if (engine::GameObject* old = spawnedBeam_.Get()) engine::Destroy(old);
    engine::GameObject* copy = engine::Instantiate(*prefab);
    spawnedBeam_ = copy;
    lazerScript = copy ? copy->GetComponent<LazerScript>() : nullptr;
    if (!lazerScript) engine::Log::Error("no lazerScript");
}

void GunLazer::OnDestroy() {
    if (engine::GameObject* beam = spawnedBeam_.Get()) engine::Destroy(beam);
}

bool GunLazer::BeamFiring() const {
    const LazerScript* beam = lazerScript.Get();
    return beam && beam->firing();
}

// Frame by frame, from the zap's frame (F0):
//   F0: beam fired; the shaking body pinned; flash 1 (inside shown, outside hidden), first shake.
//   0.25 s, 0.5 s, 0.75 s: flashes 2 to 4, each flipping which body shows, each a new shake.
//   1 s: the person ends seen from the inside, is put in the death pose and Finish starts.
engine::Routine GunLazer::ShootCharacter(engine::Ref<Character> targetPerson,
                                         CharacterStatus /*statusAtStart*/) {
    if (!targetPerson) co_return;
    Character& person = *targetPerson;
    if (LazerScript* beam = lazerScript.Get()) {
        if (Parasite* parasite = ZapPin::ParasiteOf(person))
            beam->FireLazer(&gameObject(), MuzzleOffset(), &parasite->gameObject(), parasite->shootOffset);
        else
            beam->FireLazer(&gameObject(), MuzzleOffset(), &person.gameObject(), person.shootOffset);
    }
    const ZapPin pin = ZapPin::Pin(person);
    bool insideShown = true;
    for (int i = 0; i < kFlashes; ++i) {
        Character* p = targetPerson.Get();
        if (!p) co_return;
        ZapPin::Flash(*p, insideShown);
        pin.Shake();
        co_await engine::WaitSeconds(kFlashStep);
        insideShown = !insideShown;
    }
    Character* p = targetPerson.Get();
    if (p && pin.Conclude(*p)) StartRoutine(Finish(p));
}

engine::Routine GunLazer::Finish(engine::Ref<Character> targetPerson) {
    co_await FinishZappedPerson(targetPerson, CharacterAnim::Electric_Death);
}

engine::Routine GunLazer::Shoot(ShootableObject* targetObject) {
    const engine::Ref<ShootableObject> targetPerson = targetObject;
    if (!targetObject) co_return;
    if (LazerScript* beam = lazerScript.Get())
        beam->FireLazer(&gameObject(), MuzzleOffset(), &targetObject->gameObject(),
                        targetObject->shootOffset);
    // No shot started (0 s): there is no hit point to take, and the object's own shot takes it.
    const float hold = targetObject->ShootObject();
    if (hold <= 0.0f) co_return;
    co_await engine::WaitSeconds(hold);
    if (ShootableObject* o = targetPerson.Get()) co_await Finish(o);
}

engine::Routine GunLazer::Finish(ShootableObject* targetObject) {
    if (targetObject) targetObject->RemoveHP();
    co_return;
}

// The point only turned the gun: a miss is always a beam of five units straight ahead.
engine::Routine GunLazer::Shoot(engine::Vector3 /*position*/) {
    if (LazerScript* beam = lazerScript.Get()) {
        const engine::Transform& t = transform();
        beam->FireLazer(&gameObject(), MuzzleOffset(), t.position() + t.forward() * kMissLength);
    }
    co_return;
}

engine::Routine GunLazer::TrackTarget() {
    while (BeamFiring()) {
        if (pointGunAtGO) pointGunAtLast = AimPoint();
        transform().LookAt(pointGunAtLast);
        co_await engine::NextFrame();
    }
    trackingTarget = false;
}

void GunLazer::VisitFields(engine::FieldVisitor& v) {
    Gun::VisitFields(v);
    v.Field("lazerPrefab", lazerPrefab);
    v.Field("lazerScript", lazerScript);
}

}  // namespace game
