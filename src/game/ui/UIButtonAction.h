#pragma once
// Wires an interface button to one of the interface controller's button operations, so a
// scene file can say what a button does.
#include "engine/base/EnumInfo.h"
#include "engine/base/Subscription.h"
#include "engine/core/Behaviour.h"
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
        CrossPromotion = 4
    };

    Action action = Action::StartLevel;
    engine::Ref<engine::Button> button;  // none: the Button on this object
    int argument = 0;                    // for actions that take one: RatingButtons' rating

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
    static constexpr std::pair<std::string_view, int> entries[] = {{"StartLevel", 0},
                                                                   {"RewardAccepted", 1},
                                                                   {"RewardRejected", 2},
                                                                   {"RatingButtons", 3},
                                                                   {"CrossPromotion", 4}};
};
