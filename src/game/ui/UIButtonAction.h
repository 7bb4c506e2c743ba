#pragma once
// Wires an interface button to one of the interface controller's button operations, so a
// scene file can say what a button does.
#include "engine/base/EnumInfo.h"
#include "engine/base/Subscription.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

class UIButtonAction : public engine::Behaviour {
    ENGINE_COMPONENT(UIButtonAction)
  public:
    enum class Action {
        StartLevel = 0,
        RewardAccepted = 1,
        RewardRejected = 2,
        RatingButtons = 3,
        CrossPromotion = 4,
        OpenSkinMenu = 5,      // argument: the library's SkinType
        SkinSelectButton = 6,  // argument: the slot
        SkinMenuClaim = 7,
        SkinMenuBack = 8,
        SelectTimeZoneUI = 9,  // argument: 1 opens the time-zone panel, 0 closes it
        SelectTimeZone = 10
    };

    Action action = Action::StartLevel;
    engine::Ref<engine::Button> button;  // none: the Button on this object
    int argument = 0;                    // for the actions that take one

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Invoke() const;
    engine::Subscription clicked_;
};

}  // namespace game

template <>
struct engine::EnumInfo<game::UIButtonAction::Action> {
    static constexpr std::pair<std::string_view, int> entries[] = {
        {"StartLevel", 0},     {"RewardAccepted", 1},   {"RewardRejected", 2},   {"RatingButtons", 3},
        {"CrossPromotion", 4}, {"OpenSkinMenu", 5},     {"SkinSelectButton", 6}, {"SkinMenuClaim", 7},
        {"SkinMenuBack", 8},   {"SelectTimeZoneUI", 9}, {"SelectTimeZone", 10}};
};
