#pragma once
// One authored order of levels: entry i is the scene number of level i (its load index is that + 1).
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

struct LevelFunnel {
    std::string configValue;  // a label; not read by the game
    std::vector<int> sceneNumbers;
    engine::Ref<engine::GameObject> mapGO;  // the time-zone map template used with this funnel

    int levelCount() const { return static_cast<int>(sceneNumbers.size()); }

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("configValue", configValue);
        v.Field("sceneNumbers", sceneNumbers);
        v.Field("mapGO", mapGO);
    }
};

}  // namespace game
