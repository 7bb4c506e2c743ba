#include "TestComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace content_test {

std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

namespace {
void Note(const Lamp& lamp, const char* call) {
    Journal().push_back(lamp.name() + "." + call + "@" + std::to_string(engine::Time::frameCount()));
}
}  // namespace

void Lamp::Awake() {
    targetAtAwake = target ? target->name() : "none";
    Note(*this, "Awake");
}
void Lamp::OnEnable() {
    Note(*this, "OnEnable");
}
void Lamp::Start() {
    Note(*this, "Start");
}
void Lamp::OnDestroy() {
    Note(*this, "OnDestroy");
}

ENGINE_REGISTER_COMPONENT(Lamp);
ENGINE_REGISTER_COMPONENT(Spotlight);
ENGINE_REGISTER_COMPONENT(Tag);
ENGINE_REGISTER_COMPONENT(Door);

}  // namespace content_test
