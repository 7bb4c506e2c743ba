#pragma once
// One tile of the time-zone map: its meshes sweep from occupied (progress 0) to liberated
// (progress 1) between a lower and an upper world height, and its UFOs are shot down on the way.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class MapUFO;

class MapTileControl : public engine::Behaviour {
    ENGINE_COMPONENT(MapTileControl)
  public:
    static constexpr float liberatedDone = 2.0f;  // progress written once the liberation has ended

    std::vector<engine::Ref<engine::MeshRenderer>> meshRends;
    float tileRevealTime = 3.0f;
    std::vector<engine::Ref<MapUFO>> mapUFOs;
    float tileBotY = 0.0f;  // colour band during the liberation, relative to the tile
    float tileTopY = 0.0f;
    engine::Ref<engine::GameObject> standPos;  // where the king figure stands on this tile

    // Starts the liberation on this tile.
    void Liberate();
    engine::Routine LiberateTileCR();
    // Shown liberated or occupied at once; the UFOs are there exactly while occupied.
    void SetTileAlreadyLiberated(bool liberated, float wheelTopY, float wheelBotY);
    void SetTopAndBottom(float topY, float botY);
    void SetProgress(float progress);

    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
