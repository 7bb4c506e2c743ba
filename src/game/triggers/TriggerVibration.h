#pragma once
// One haptic impact of an authored strength, on fire and on reset alike.
#include <cstdint>

#include "engine/base/EnumInfo.h"
#include "engine/core/FieldVisitor.h"
#include "game/common/Triggerable.h"

namespace game {

class TriggerVibration : public Triggerable {
    ENGINE_COMPONENT(TriggerVibration)
  public:
    enum class VibrationType : int32_t { Light = 0, Medium = 1, Heavy = 2 };

    VibrationType vibrate = VibrationType::Light;

    void Trigger() override;
    void ResetTrigger() override { Trigger(); }

    void VisitFields(engine::FieldVisitor& v) override { v.Field("vibrate", vibrate); }
};

}  // namespace game

template <>
struct engine::EnumInfo<game::TriggerVibration::VibrationType> {
    using E = game::TriggerVibration::VibrationType;
    static constexpr std::pair<std::string_view, int> entries[] = {
        {"Light", int(E::Light)}, {"Medium", int(E::Medium)}, {"Heavy", int(E::Heavy)}};
};
