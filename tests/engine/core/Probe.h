#pragma once
// A behaviour that records its lifecycle calls into a shared journal.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"

namespace testing_support {

struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& who, const std::string& what) {
        lines.push_back(who + "." + what + "@" + std::to_string(engine::Time::frameCount()));
    }
};

class Probe : public engine::Behaviour {
    ENGINE_COMPONENT(Probe)
  public:
    Probe(Journal& j, std::string id) : journal(j), id(std::move(id)) {}
    Journal& journal;
    std::string id;

  protected:
    void Awake() override { journal.Add(id, "Awake"); }
    void OnEnable() override { journal.Add(id, "OnEnable"); }
    void Start() override { journal.Add(id, "Start"); }
    void Update() override { journal.Add(id, "Update"); }
    void LateUpdate() override { journal.Add(id, "LateUpdate"); }
    void OnDisable() override { journal.Add(id, "OnDisable"); }
    void OnDestroy() override { journal.Add(id, "OnDestroy"); }
};

}  // namespace testing_support
