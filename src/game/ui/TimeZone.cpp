#include "game/ui/TimeZone.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ui/MapTileControl.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TimeZone);

void TimeZone::VisitFields(engine::FieldVisitor& v) {
    v.Field("mapTileControl", mapTileControl);
    v.Field("tileName", tileName);
    v.Field("rescuedThisLevel", rescuedThisLevel);
    v.Field("title", title);
    v.Field("gemCountText", gemCountText);
    v.Field("gemSpriteImage", gemSpriteImage);
}

}  // namespace game
