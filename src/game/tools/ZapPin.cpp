#include "game/tools/ZapPin.h"

#include "engine/base/MathUtil.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterBody.h"
#include "game/characters/Parasite.h"
#include "game/characters/ZapAltAnimation.h"
#include "game/common/Constants.h"

namespace game {

namespace {

// Turns t about `point`; a zero axis leaves it as it is.
void RotateAbout(engine::Transform& t, const engine::Vector3& point, const engine::Vector3& axis,
                 float degrees) {
    const engine::Quaternion q = engine::AngleAxis(degrees, axis);
    t.SetPosition(point + q * (t.position() - point));
    t.SetRotation(q * t.rotation());
}

}  // namespace

Parasite* ZapPin::ParasiteOf(const Character& person) {
    if (person.setInsideType != InsideType::Infected_Head) return nullptr;
    const CharacterBody* inside = person.myInside.Get();
    return inside ? inside->parasite.Get() : nullptr;
}

ZapPin ZapPin::Pin(Character& person) {
    ZapPin pin;
    pin.infected = person.setInsideType == InsideType::Infected_Head;
    Parasite* parasite = ParasiteOf(person);
    pin.parasiteZap = parasite != nullptr;
    engine::Transform* personParent = person.transform().parent();
    if (parasite) {
        // The parasite leaves the head and is shaken on its own, seen by everyone.
        engine::Transform& pt = parasite->transform();
        pin.endRot = pt.rotation();
        pin.endPos = pt.position() + person.transform().rotation() * parasite->zapLocalPosition;
        if (personParent) pin.endPos = personParent->InverseTransformPoint(pin.endPos);
        pin.shakePos = pin.endPos + pin.endRot * parasite->shootOffset;
        pt.SetParent(personParent, true);
        pt.SetLocalPosition(pin.shakePos);
        for (const auto& mesh : parasite->meshGOs)
            if (engine::GameObject* m = mesh.Get()) m->SetLayer(Constants::layerShow);
        pin.shaker = &parasite->gameObject();
        pin.shakeOffset = parasite->shootOffset;
    } else {
        pin.endRot = person.transform().rotation();
        pin.endPos = person.transform().localPosition();
        pin.shakePos = pin.endPos + pin.endRot * person.characterZappedLocalPosition;
        person.SetAnim(CharacterAnim::Electrify, false);
        person.ChangeExpression(FacialExpressions::Zapped);
        pin.shaker = &person.gameObject();
        pin.shakeOffset = person.shootOffset;
    }
    for (const engine::Ref<CharacterBody>* body : {&person.myInside, &person.myOutside})
        if (const CharacterBody* b = body->Get())
            if (ZapAltAnimation* wobble = b->altZapAnim.Get()) wobble->Animate();
    return pin;
}

void ZapPin::Flash(Character& person, bool insideShown) {
    if (person.isExposedAlien || person.setInsideType == InsideType::Infected_Head ||
        person.myInside.Get() == person.myOutside.Get())
        return;
    person.SetMeshLayer(true, insideShown ? Constants::layerShow : Constants::layerHide);
    person.SetMeshLayer(false, insideShown ? Constants::layerHide : Constants::layerShow);
}

void ZapPin::Shake() const {
    const engine::Vector3 axis = engine::Random::insideUnitSphere();
    const float angle = engine::Random::Range(-360.0f, 360.0f);
    if (engine::GameObject* s = shaker.Get()) {
        engine::Transform& t = s->transform();
        t.SetLocalPosition(shakePos);
        t.SetRotation(endRot);
        RotateAbout(t, t.position() + t.rotation() * shakeOffset, axis, angle);
    }
}

bool ZapPin::Conclude(Character& p) const {
    if (!p.isExposedAlien && !infected) {
        p.SetMeshLayer(true, Constants::layerShow);
        p.SetMeshLayer(false, Constants::layerHide);
    }
    if (infected && ParasiteOf(p)) return true;
    if (parasiteZap) {
        // The parasite went during the flash (removed by someone else): the person is cured,
        // not killed, and is counted as such.
        if (CharacterBody* inside = p.myInside.Get()) inside->parasite.Reset();
        p.ChangeInfectedStatus(false);
        return false;
    }
    engine::Transform& t = p.transform();
    if (p.deathInWorldSpace) {
        t.SetParent(nullptr, true);
        t.SetPosition(p.deathPosition);
        t.SetRotation(engine::Euler(p.deathRotation));
    } else {
        t.SetLocalPosition(endPos + endRot * p.deathPosition);
        t.SetLocalRotation(endRot * engine::Euler(p.deathRotation));
    }
    return true;
}

}  // namespace game
