#pragma once
// Components for content tests: one of every field kind, a lifecycle journal, a plain component.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

namespace content_test {

// Lifecycle calls as "<object>.<call>@<frame>", shared by every Lamp.
std::vector<std::string>& Journal();

class Lamp : public engine::Behaviour {
    ENGINE_COMPONENT(Lamp)
  public:
    float brightness = 1;
    engine::Ref<engine::GameObject> target;
    // What `target` named when Awake ran, to show references are set before anything wakes.
    std::string targetAtAwake;
    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("brightness", brightness);
        v.Field("target", target);
    }

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
};

// Derives from Lamp, so a Ref<Lamp> may point at it.
class Spotlight : public Lamp {
    ENGINE_COMPONENT(Spotlight)
  public:
    float angle = 30;
    void VisitFields(engine::FieldVisitor& v) override {
        Lamp::VisitFields(v);
        v.Field("angle", angle);
    }
};

// A component without a lifecycle.
class Tag : public engine::Component {
    ENGINE_COMPONENT(Tag)
  public:
    std::string text;
    void VisitFields(engine::FieldVisitor& v) override { v.Field("text", text); }
};

enum class DoorState { Closed = 0, Open = 1, Jammed = 5 };

struct Key {
    int slot = 0;
    engine::Ref<engine::GameObject> holder;
    std::vector<engine::Ref<engine::Transform>> stops;
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("slot", slot);
        v.Field("holder", holder);
        v.Field("stops", stops);
    }
};

class Door : public engine::Behaviour {
    ENGINE_COMPONENT(Door)
  public:
    bool locked = false;
    int count = 3;
    float openTime = 1.5f;
    std::string label = "door";
    glm::vec2 size{1, 2};
    glm::vec3 offset{0, 0, 0};
    glm::vec4 tint{1, 1, 1, 1};
    glm::quat turn{1, 0, 0, 0};
    DoorState state = DoorState::Closed;
    engine::Ref<engine::GameObject> hinge;
    engine::Ref<engine::Transform> pivot;
    engine::Ref<Lamp> light;
    engine::Ref<Tag> tag;
    engine::Ref<engine::GameObject> debris;
    std::vector<Key> keys;
    std::array<int, 2> pair{7, 8};
    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("locked", locked);
        v.Field("count", count);
        v.Field("openTime", openTime);
        v.Field("label", label);
        v.Field("size", size);
        v.Field("offset", offset);
        v.Field("tint", tint);
        v.Field("turn", turn);
        v.Field("state", state);
        v.Field("hinge", hinge);
        v.Field("pivot", pivot);
        v.Field("light", light);
        v.Field("tag", tag);
        v.Field("debris", debris);
        v.Field("keys", keys);
        v.Field("pair", pair);
    }
};

}  // namespace content_test

template <>
struct engine::EnumInfo<content_test::DoorState> {
    static constexpr std::pair<std::string_view, int> entries[] = {{"Closed", 0}, {"Open", 1}, {"Jammed", 5}};
};
