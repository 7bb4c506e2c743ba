#pragma once
// One zone of the campaign on the time-zone map: its tile, its name, how many citizens winning
// it counts as rescued, and the title board and crystal count that face the player.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class MapTileControl;

class TimeZone : public engine::Behaviour {
    ENGINE_COMPONENT(TimeZone)
  public:
    engine::Ref<MapTileControl> mapTileControl;
    std::string tileName = "Time Zone";  // the district name and the "Go to " caption
    int rescuedThisLevel = 1;            // citizens counted for this zone in the rescued total
    engine::Ref<engine::GameObject> title;
    engine::Ref<engine::Text> gemCountText;  // "{0}/5"
    engine::Ref<engine::GameObject> gemSpriteImage;

    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
