/*
 * Looks a level index up in the funnel's authored lists, to get the scene to load or the skin to
 * offer.
 */
#include "game/flow/LevelFunnel.h"

#include "engine/base/Log.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

namespace game {

void OfferSkinLevel::VisitFields(engine::FieldVisitor& v) {
    v.Field("x", x);
    v.Field("y", y);
    v.Field("z", z);
}

void LevelFunnel::VisitFields(engine::FieldVisitor& v) {
    v.Field("configValue", configValue);
    v.Field("sceneNumbers", sceneNumbers);
    v.Field("offerSkinLevels", offerSkinLevels);
    v.Field("mapGO", mapGO);
}

int LevelFunnel::GetSceneNo(int levelNo) const {
    if (levelNo >= 0 && levelNo < levelCount()) return sceneNumbers[static_cast<size_t>(levelNo)] + 1;
    engine::Log::Error("levelNo {0} is out of range", levelNo);
    // With sceneNumbers {3, 7} an index of 9 gives 7 + 1 = 8; with fewer than two entries there is
    // no sceneNumbers[1] to read, hence -1.
    return levelCount() > 1 ? sceneNumbers[1] + 1 : -1;
}

glm::ivec2 LevelFunnel::IsOfferSkin(int levelNo) const {
    for (const OfferSkinLevel& offer : offerSkinLevels)
        if (offer.x == levelNo) return {offer.y, offer.z};
    return {0, 0};
}

}  // namespace game
