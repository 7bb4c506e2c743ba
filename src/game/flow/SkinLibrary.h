#pragma once
// The skins of one kind, in menu order; skin 0 is the default.
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "game/common/SkinType.h"
#include "game/flow/Skin.h"

namespace game {

struct SkinLibrary {
    SkinType skinType = SkinType::Alien;
    std::vector<Skin> skins;

    SkinLibrary() = default;
    explicit SkinLibrary(SkinType inSkinType) : skinType(inSkinType) {}

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("skinType", skinType);
        v.Field("skins", skins);
    }
};

}  // namespace game
