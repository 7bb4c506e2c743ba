#pragma once
// One skin of a library: locked, then unlocked (offered or earned), then claimed (the player's).
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"

namespace game {

struct Skin {
    engine::Ref<engine::GameObject> skinPrefab;    // an alien body, a gun or a scanner
    engine::Ref<engine::GameObject> unlockPrefab;  // shown on the reward stand when offered
    bool unlocked = false;
    bool claimed = false;
    std::string unlockedImage;  // menu sprite of a claimed skin
    std::string lockedImage;    // menu sprite of an unlocked, unclaimed skin

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("skinPrefab", skinPrefab);
        v.Field("unlockPrefab", unlockPrefab);
        v.Field("unlocked", unlocked);
        v.Field("claimed", claimed);
        v.Field("unlockedImage", unlockedImage);
        v.Field("lockedImage", lockedImage);
    }
};

}  // namespace game
