#pragma once
// Authoring rules that `pellowick validate` runs over each content file once the file is built
// into an inert scene (nothing wakes), after the loader's own checks have passed. The game adds
// its own, so the engine knows none of them:
//   ENGINE_REGISTER_CONTENT_RULE(ButtonsAreBound);   // void ButtonsAreBound(const ContentObjects&,
//   ContentCheck&)
#include <vector>

#include "engine/content/ContentCheck.h"
#include "engine/core/GameObject.h"

namespace engine::content {

// Every object of one built file, parents before children.
using ContentObjects = std::vector<GameObject*>;
using ContentRule = void (*)(const ContentObjects& objects, ContentCheck& check);

class ContentRules {
  public:
    static bool Add(ContentRule rule);
    // Runs every rule, in the order they were added, over the objects of one file.
    static void RunAll(const ContentObjects& objects, ContentCheck& check);
};

// Calls fn(T&) for every component of type T on the objects.
template <typename T, typename F>
void ForEachComponent(const ContentObjects& objects, F&& fn) {
    std::vector<T*> found;
    for (GameObject* o : objects) {
        found.clear();
        o->GetComponents<T>(found);
        for (T* c : found) fn(*c);
    }
}

#define ENGINE_REGISTER_CONTENT_RULE(fn) \
    [[maybe_unused]] static const bool fn##_rule_registered = ::engine::content::ContentRules::Add(fn)

}  // namespace engine::content
