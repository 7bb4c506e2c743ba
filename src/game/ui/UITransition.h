#pragma once
// The show/hide animation of one interface element (grow, fade, or spin and pop), driving a
// tree of child transitions in a fixed order. Callers ask how long a full show or hide takes,
// children included, and wait that long.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/base/EnumInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
class Image;
class FieldVisitor;
}  // namespace engine

namespace game {

class UITransition : public engine::Behaviour {
    ENGINE_COMPONENT(UITransition)
  public:
    enum class Transition { Scale = 0, Fade = 1, SpinPop = 2 };
    // Which direction animates; the other one is instant.
    enum class WhenTo { Both = 0, Show = 1, Hide = 2 };

    Transition transition = Transition::Scale;
    WhenTo whenTo = WhenTo::Both;
    bool waitBeforeChildrenShow = true;
    bool waitAfterChildrenHide = true;
    engine::AnimationCurve transitionCurve;
    float startDelay = 0.0f;
    float transitionTime = 0.5f;
    engine::Ref<engine::RectTransform> thisRect;
    engine::Ref<engine::Image> fadeImage;
    std::vector<engine::Ref<UITransition>> childTransitions;
    bool inProgress = false;
    bool show = false;
    bool showOnStart = false;
    bool showedAtStart = false;
    float timer = 0.0f;  // 0 fully hidden, transitionTime fully shown
    std::optional<float> totalTransitionTimeShow;
    std::optional<float> totalTransitionTimeHide;
    glm::quat endRotation{1, 0, 0, 0};
    glm::vec3 popInScale{0.9f, 0.9f, 0.9f};
    glm::vec3 popOutScale{0.1f, 0.1f, 0.1f};

    void VisitFields(engine::FieldVisitor& v) override;

    void ShowUIElement();
    void HideUIElement();
    // Full show (true) or hide (false) time with children and start delay; computed once per
    // direction and cached for the element's life.
    float TotalTransitionTime(bool show);
    float CalculateTotalScalingTime(bool show);
    // True when walking down childTransitions from `child` reaches this element again (a cycle).
    bool ReachedFrom(const UITransition& child) const;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine Transitioning();
    void StartTransitioning();
    void SetPose(float progress);
    void SetFullyShown();
    void SetFullyHidden();
    void ShowChildren(bool logMissing);
    void SetRestScale(float scale);
    void SetAlpha(float alpha);
    // Bad content: children that lead back to this element are dropped, once, with one line each.
    void DropChildrenLeadingBack();
    bool cyclesChecked_ = false;
};

}  // namespace game

template <>
struct engine::EnumInfo<game::UITransition::Transition> {
    using E = game::UITransition::Transition;
    static constexpr std::pair<std::string_view, int> entries[] = {
        {"Scale", int(E::Scale)}, {"Fade", int(E::Fade)}, {"SpinPop", int(E::SpinPop)}};
};

template <>
struct engine::EnumInfo<game::UITransition::WhenTo> {
    using E = game::UITransition::WhenTo;
    static constexpr std::pair<std::string_view, int> entries[] = {
        {"Both", int(E::Both)}, {"Show", int(E::Show)}, {"Hide", int(E::Hide)}};
};
