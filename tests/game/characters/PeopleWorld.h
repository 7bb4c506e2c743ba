#pragma once
// People for character tests: bodies with an animator, a mesh part and a zappable collider,
// built in code inside a level world.
#include <functional>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/physics/SphereCollider.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterBody.h"
#include "game/characters/Parasite.h"
#include "game/characters/Zappable.h"
#include "game/common/ScriptedAction.h"
#include "game/level/LevelWorld.h"

namespace people_test {

using game::Character;
using game::CharacterStatus;
using game::InsideType;

// Counts its runs and holds its list for `frames` frames each time.
class RecordingAction : public game::ScriptedAction {
    ENGINE_COMPONENT(RecordingAction)
  public:
    int runs = 0;
    int frames = 1;
    std::function<void(Character&)> onRun;
    engine::Routine RunScriptedAction(engine::Ref<Character> c) override {
        ++runs;
        if (onRun) onRun(*c);
        for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
    }
};

struct Body {
    game::CharacterBody* body = nullptr;
    engine::Animator* anim = nullptr;
    engine::GameObject* mesh = nullptr;
    game::Zappable* zappable = nullptr;
};

inline Body MakeBody(const char* name, engine::Transform* parent) {
    Body b;
    auto* go = engine::GameObject::Create(name, parent);
    b.body = go->AddComponent<game::CharacterBody>();
    b.anim = go->AddComponent<engine::Animator>();
    b.body->anim = b.anim;
    b.mesh = engine::GameObject::Create("Mesh", &go->transform());
    b.body->meshGOs = {b.mesh};
    auto* hit = engine::GameObject::Create("Hit", &go->transform());
    auto* coll = hit->AddComponent<engine::SphereCollider>();
    b.zappable = hit->AddComponent<game::Zappable>();
    b.zappable->coll = coll;
    b.body->zappables = {b.zappable};
    return b;
}

struct Person {
    Character* c = nullptr;
    Body outside, inside;
    engine::GameObject& go() const { return c->gameObject(); }
};

// A person with an outside body and a fixed inside body (no skin manager needed).
inline Person MakePerson(const char* name, InsideType type, int section = 0) {
    Person p;
    auto* go = engine::GameObject::Create(name);
    go->HoldLifecycle(true);
    p.c = go->AddComponent<Character>();
    p.c->setInsideType = type;
    p.c->characterSection = section;
    p.outside = MakeBody("Outside", &go->transform());
    p.inside = MakeBody("Inside", &go->transform());
    p.c->myOutside = p.outside.body;
    p.c->overrideInside = p.inside.body;
    go->HoldLifecycle(false);
    return p;
}

inline game::Parasite* AddParasite(Person& p) {
    auto* go = engine::GameObject::Create("Parasite", &p.inside.body->transform());
    auto* parasite = go->AddComponent<game::Parasite>();
    parasite->meshGOs = {engine::GameObject::Create("ParasiteMesh", &go->transform())};
    p.inside.body->parasite = parasite;
    return parasite;
}

// Sets whom the person watches; the wiring is made when it is enabled.
inline void Watch(Person& p, std::vector<Character*> watched) {
    p.c->reactTo.assign(watched.begin(), watched.end());
    p.c->SetEnabled(false);
    p.c->SetEnabled(true);
}

inline RecordingAction* MakeAction(CharacterStatus forStatus = CharacterStatus::Default, int frames = 1) {
    auto* a = engine::GameObject::Create("Action")->AddComponent<RecordingAction>();
    a->statusForAction = forStatus;
    a->frames = frames;
    return a;
}

}  // namespace people_test
