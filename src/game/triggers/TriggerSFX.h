#pragma once
// Plays one of the level sounds of the audio manager, by name.
#include <cstdint>

#include "engine/base/EnumInfo.h"
#include "engine/core/FieldVisitor.h"
#include "game/common/Triggerable.h"

namespace game {

class AudioClipInfo;

class TriggerSFX : public Triggerable {
    ENGINE_COMPONENT(TriggerSFX)
  public:
    enum class TriggerSFXNames : int32_t {
        Portal = 0,
        Explosion = 1,
        ShipCrash = 2,
        Choir = 3,
        HeavyPunch = 4,
        WaterImpact = 5,
        PistolFire = 6,
        CarCrash = 7,
        Boop = 8,
        Doorbell = 9,
    };

    TriggerSFXNames sfxToPlay = TriggerSFXNames::Portal;
    float varyPitch = 0.0f;

    // The audio manager's sound for a name; null without an audio manager.
    static AudioClipInfo* Sound(TriggerSFXNames sfx);

    void Trigger() override;
    void ResetTrigger() override { Trigger(); }

    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("sfxToPlay", sfxToPlay);
        v.Field("varyPitch", varyPitch);
    }
};

}  // namespace game

template <>
struct engine::EnumInfo<game::TriggerSFX::TriggerSFXNames> {
    using E = game::TriggerSFX::TriggerSFXNames;
    static constexpr std::pair<std::string_view, int> entries[] = {
        {"Portal", int(E::Portal)},
        {"Explosion", int(E::Explosion)},
        {"ShipCrash", int(E::ShipCrash)},
        {"Choir", int(E::Choir)},
        {"HeavyPunch", int(E::HeavyPunch)},
        {"WaterImpact", int(E::WaterImpact)},
        {"PistolFire", int(E::PistolFire)},
        {"CarCrash", int(E::CarCrash)},
        {"Boop", int(E::Boop)},
        {"Doorbell", int(E::Doorbell)},
    };
};
