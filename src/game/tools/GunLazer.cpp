#include "game/tools/GunLazer.h"

#include "engine/base/Log.h"
#include "engine/base/MathUtil.h"
#include "engine/base/Random.h"
#include "engine/content/Instantiate.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "game/characters/Character.h"
#include "game/characters/ShootableObject.h"
#include "game/common/Constants.h"

namespace game {

ENGINE_REGISTER_COMPONENT(GunLazer);

namespace {

constexpr double kFlashStep = 0.25;  // four flashes: one second
constexpr int kFlashes = 4;
constexpr double kDeathAnimTime = 2.5;
constexpr double kBeforePoof = 0.5;
constexpr float kMissLength = 5.0f;

// Turns t about `point`; a zero axis leaves it as it is.
void RotateAbout(engine::Transform& t, const engine::Vector3& point, const engine::Vector3& axis,
                 float degrees) {
    const engine::Quaternion q = engine::AngleAxis(degrees, axis);
    t.SetPosition(point + q * (t.position() - point));
    t.SetRotation(q * t.rotation());
}

// The parasite the gun goes for: an infected head's, while its inside body holds one.
Parasite* ParasiteOf(const Character& person) {
    if (person.setInsideType != InsideType::Infected_Head) return nullptr;
    const CharacterBody* inside = person.myInside.Get();
    return inside ? inside->parasite.Get() : nullptr;
}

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
engine::Routine GunLazer::ShootCharacter(Character* targetPerson, CharacterStatus /*statusAtStart*/) {
    const engine::Ref<Character> ref = targetPerson;
    if (!targetPerson) co_return;
    Character& person = *targetPerson;
    const bool infected = person.setInsideType == InsideType::Infected_Head;
    Parasite* parasite = ParasiteOf(person);
    const bool parasiteZap = parasite != nullptr;

    if (LazerScript* beam = lazerScript.Get()) {
        if (parasite)
            beam->FireLazer(&gameObject(), MuzzleOffset(), &parasite->gameObject(), parasite->shootOffset);
        else
            beam->FireLazer(&gameObject(), MuzzleOffset(), &person.gameObject(), person.shootOffset);
    }

    bool insideShown = true;
    engine::Quaternion endRot;
    engine::Vector3 endPos;
    engine::Vector3 shakePos;
    engine::Vector3 shakeOffset;
    engine::Ref<engine::GameObject> shaker;
    engine::Transform* personParent = person.transform().parent();
    if (parasite) {
        // The parasite leaves the head and is shaken on its own, seen by everyone.
        engine::Transform& pt = parasite->transform();
        endRot = pt.rotation();
        endPos = pt.position() + person.transform().rotation() * parasite->zapLocalPosition;
        if (personParent) endPos = personParent->InverseTransformPoint(endPos);
        shakePos = endPos + endRot * parasite->shootOffset;
        pt.SetParent(personParent, true);
        pt.SetLocalPosition(shakePos);
        for (const auto& mesh : parasite->meshGOs)
            if (engine::GameObject* m = mesh.Get()) m->SetLayer(Constants::layerShow);
        shaker = &parasite->gameObject();
        shakeOffset = parasite->shootOffset;
    } else {
        endRot = person.transform().rotation();
        endPos = person.transform().localPosition();
        shakePos = endPos + endRot * person.characterZappedLocalPosition;
        person.SetAnim(CharacterAnim::Electrify, false);
        person.ChangeExpression(FacialExpressions::Zapped);
        shaker = &person.gameObject();
        shakeOffset = person.shootOffset;
    }

    for (const engine::Ref<CharacterBody>* body : {&person.myInside, &person.myOutside})
        if (const CharacterBody* b = body->Get())
            if (ZapAltAnimation* wobble = b->altZapAnim.Get()) wobble->Animate();

    for (int i = 0; i < kFlashes; ++i) {
        Character* p = ref.Get();
        if (!p) co_return;
        if (!p->isExposedAlien && !infected && p->myInside.Get() != p->myOutside.Get()) {
            p->SetMeshLayer(true, insideShown ? Constants::layerShow : Constants::layerHide);
            p->SetMeshLayer(false, insideShown ? Constants::layerHide : Constants::layerShow);
        }
        const engine::Vector3 axis = engine::Random::insideUnitSphere();
        const float angle = engine::Random::Range(-360.0f, 360.0f);
        if (engine::GameObject* s = shaker.Get()) {
            engine::Transform& t = s->transform();
            t.SetLocalPosition(shakePos);
            t.SetRotation(endRot);
            RotateAbout(t, t.position() + t.rotation() * shakeOffset, axis, angle);
        }
        co_await engine::WaitSeconds(kFlashStep);
        insideShown = !insideShown;
    }

    Character* p = ref.Get();
    if (!p) co_return;
    if (!p->isExposedAlien && !infected) {
        p->SetMeshLayer(true, Constants::layerShow);
        p->SetMeshLayer(false, Constants::layerHide);
    }
    if (infected && ParasiteOf(*p)) {
        StartRoutine(Finish(p));
        co_return;
    }
    if (parasiteZap) {
        // The parasite went during the flash (removed by someone else): the person is cured,
        // not killed, and is counted as such.
        if (CharacterBody* inside = p->myInside.Get()) inside->parasite.Reset();
        p->ChangeInfectedStatus(false);
        co_return;
    }

    engine::Transform& t = p->transform();
    if (p->deathInWorldSpace) {
        t.SetParent(nullptr, true);
        t.SetPosition(p->deathPosition);
        t.SetRotation(engine::Euler(p->deathRotation));
    } else {
        t.SetLocalPosition(endPos + endRot * p->deathPosition);
        t.SetLocalRotation(endRot * engine::Euler(p->deathRotation));
    }
    StartRoutine(Finish(p));
}

engine::Routine GunLazer::Finish(Character* targetPerson) {
    const engine::Ref<Character> ref = targetPerson;
    if (!targetPerson) co_return;
    Character& person = *targetPerson;
    if (Parasite* parasite = ParasiteOf(person)) {
        person.StartRoutine(person.DestroyOtherWithPoof(&parasite->gameObject()));
        person.myInside->parasite.Reset();
        person.ChangeInfectedStatus(false);
        co_return;
    }
    if (!person.RemoveHP()) {
        StartRoutine(NonFatalHit(&person, false));
        co_return;
    }
    if (person.alienKingScript) {
        StartRoutine(NonFatalHit(&person, true));
        co_return;
    }
    if (!person.quickDeath) {
        person.SetAnim(CharacterAnim::Electric_Death, false);
        co_await engine::WaitSeconds(kDeathAnimTime);
    }
    if (Character* p = ref.Get()) co_await p->StartRoutine(p->SetStatusDead());
    if (!ref) co_return;
    if (!ref->quickDeath) co_await engine::WaitSeconds(kBeforePoof);
    if (Character* p = ref.Get()) p->StartRoutine(p->DestroyWithPoof());
}

engine::Routine GunLazer::Shoot(ShootableObject* targetObject) {
    const engine::Ref<ShootableObject> ref = targetObject;
    if (!targetObject) co_return;
    if (LazerScript* beam = lazerScript.Get())
        beam->FireLazer(&gameObject(), MuzzleOffset(), &targetObject->gameObject(),
                        targetObject->shootOffset);
    // No shot started (0 s): there is no hit point to take, and the object's own shot takes it.
    const float hold = targetObject->ShootObject();
    if (hold <= 0.0f) co_return;
    co_await engine::WaitSeconds(hold);
    if (ShootableObject* o = ref.Get()) co_await Finish(o);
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
