#pragma once
// One authored order of levels: entry i is the scene number of level i (its load index is that + 1).
#include <glm/vec2.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
class GameObject;
}  // namespace engine

namespace game {

// A skin offered after a level: x the level index, y the skin type, z the skin number.
struct OfferSkinLevel {
    int x = 0;
    int y = 0;
    int z = 0;

    void VisitFields(engine::FieldVisitor& v);
};

struct LevelFunnel {
    std::string configValue;  // a label; not read by the game
    std::vector<int> sceneNumbers;
    std::vector<OfferSkinLevel> offerSkinLevels;
    engine::Ref<engine::GameObject> mapGO;  // the time-zone map template used with this funnel

    LevelFunnel() = default;
    LevelFunnel(std::string label, std::vector<int> scenes, engine::Ref<engine::GameObject> map,
                std::vector<OfferSkinLevel> offers = {})
        : configValue(std::move(label)),
          sceneNumbers(std::move(scenes)),
          offerSkinLevels(std::move(offers)),
          mapGO(map) {}

    int levelCount() const { return static_cast<int>(sceneNumbers.size()); }
    // Load index of a level. Outside the funnel: an error line and level 1's scene, or -1 when
    // the funnel is too short to have one.
    int GetSceneNo(int levelNo) const;
    // The offer code (skin type, skin number) of the first offer for this level; (0, 0) for none.
    glm::ivec2 IsOfferSkin(int levelNo) const;

    void VisitFields(engine::FieldVisitor& v);
};

}  // namespace game
