#include "game/ui/UITransition.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UITransition);

void UITransition::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("transition", transition);
    v.Field("whenTo", whenTo);
    v.Field("waitBeforeChildrenShow", waitBeforeChildrenShow);
    v.Field("waitAfterChildrenHide", waitAfterChildrenHide);
    v.Field("transitionCurve", transitionCurve);
    v.Field("startDelay", startDelay);
    v.Field("transitionTime", transitionTime);
    v.Field("thisRect", thisRect);
    v.Field("fadeImage", fadeImage);
    v.Field("childTransitions", childTransitions);
    v.Field("inProgress", inProgress);
    v.Field("show", show);
    v.Field("showOnStart", showOnStart);
    v.Field("showedAtStart", showedAtStart);
    v.Field("timer", timer);
    v.Field("endRotation", endRotation);
    v.Field("popInScale", popInScale);
    v.Field("popOutScale", popOutScale);
}

void UITransition::Awake() {
    if (transition == Transition::Fade) {
        if (!fadeImage) fadeImage = GetComponent<engine::Image>();
        if (!fadeImage) engine::Log::Error("Fade Image missing on {0}", name());
        return;
    }
    if (!thisRect) thisRect = GetComponent<engine::RectTransform>();
    if (!thisRect) {
        engine::Log::Error("Rect missing on {0}", name());
        return;
    }
    if (transition == Transition::SpinPop) endRotation = thisRect->transform().localRotation();
}

void UITransition::OnEnable() {
    if (whenTo == WhenTo::Hide || (showOnStart && !showedAtStart)) {
        showedAtStart = true;
        show = true;
        timer = transitionTime;
        SetFullyShown();
    } else {
        show = false;
        SetFullyHidden();
    }
    show = true;
    if (!inProgress) StartTransitioning();
}

void UITransition::OnDisable() {
    inProgress = false;
    show = false;
    timer = 0.0f;
}

void UITransition::ShowUIElement() {
    if (!gameObject().activeInHierarchy()) {
        gameObject().SetActive(true);
        return;
    }
    show = true;
    if (whenTo == WhenTo::Hide) {
        timer = transitionTime;
        SetFullyShown();
        return;
    }
    if (!inProgress) StartTransitioning();
}

void UITransition::HideUIElement() {
    show = false;
    if (whenTo == WhenTo::Show) {
        timer = 0.0f;
        if (!inProgress) gameObject().SetActive(false);
        return;
    }
    if (!inProgress && gameObject().activeInHierarchy()) StartTransitioning();
}

float UITransition::TotalTransitionTime(bool showing) {
    std::optional<float>& cached = showing ? totalTransitionTimeShow : totalTransitionTimeHide;
    if (!cached) cached = CalculateTotalScalingTime(showing);
    return *cached;
}

bool UITransition::ReachedFrom(const UITransition& child) const {
    // Each distinct element once, so a cycle further down ends the walk too.
    std::vector<const UITransition*> seen{&child};
    for (size_t i = 0; i < seen.size(); ++i) {
        if (seen[i] == this) return true;
        for (const auto& ref : seen[i]->childTransitions)
            if (const UITransition* c = ref.Get(); c && std::find(seen.begin(), seen.end(), c) == seen.end())
                seen.push_back(c);
    }
    return false;
}

void UITransition::DropChildrenLeadingBack() {
    if (cyclesChecked_) return;
    cyclesChecked_ = true;
    std::erase_if(childTransitions, [this](const engine::Ref<UITransition>& ref) {
        const UITransition* c = ref.Get();
        if (!c || !ReachedFrom(*c)) return false;
        engine::Log::Error("{0}: child transition {1} leads back to it; left out", name(), c->name());
        return true;
    });
}

float UITransition::CalculateTotalScalingTime(bool showing) {
    DropChildrenLeadingBack();
    const float delay = showing ? startDelay : 0.0f;
    if (childTransitions.empty()) return transitionTime + delay;
    if (showing && !waitBeforeChildrenShow) return transitionTime + startDelay;
    if (!showing && !waitAfterChildrenHide) return transitionTime;
    float longest = 0.0f;
    for (const auto& child : childTransitions)
        if (UITransition* c = child.Get()) longest = std::max(longest, c->TotalTransitionTime(showing));
    return longest + transitionTime + delay;
}

void UITransition::StartTransitioning() {
    StartRoutine(Transitioning());
}

// A reversal of direction starts over from the top in the same frame, keeping `timer`, so
// the element turns around from its current pose instead of jumping.
engine::Routine UITransition::Transitioning() {
    for (;;) {
        const bool showing = show;
        inProgress = true;
        float waitTimer = 0.0f;
        bool reversed = false;
        if (showing) {
            while (waitTimer < startDelay && show) {
                co_await engine::NextFrame();
                waitTimer += engine::Time::deltaTime();
            }
            if (!show) continue;
            if (!waitBeforeChildrenShow) ShowChildren(false);
        } else {
            DropChildrenLeadingBack();
            for (const auto& child : childTransitions) {
                UITransition* c = child.Get();
                if (c && c->gameObject().activeInHierarchy()) c->HideUIElement();
            }
            if (waitAfterChildrenHide) {
                const float wait = TotalTransitionTime(false) - transitionTime;
                while (waitTimer < wait && !show) {
                    co_await engine::NextFrame();
                    waitTimer += engine::Time::deltaTime();
                }
                if (show) continue;
            }
        }
        if (transitionTime > 0.0f) {
            while (timer >= 0.0f && timer <= transitionTime) {
                SetPose(timer / transitionTime);
                co_await engine::NextFrame();
                if (show != showing) {
                    reversed = true;
                    break;
                }
                timer += showing ? engine::Time::deltaTime() : -engine::Time::deltaTime();
            }
            if (reversed) continue;
        }
        inProgress = false;
        timer = std::clamp(timer, 0.0f, transitionTime);
        if (showing) {
            SetFullyShown();
            if (waitBeforeChildrenShow) ShowChildren(true);
        } else {
            SetFullyHidden();
            gameObject().SetActive(false);
        }
        co_return;
    }
}

void UITransition::ShowChildren(bool logMissing) {
    DropChildrenLeadingBack();
    for (const auto& child : childTransitions) {
        UITransition* c = child.Get();
        if (!c) {
            if (logMissing) engine::Log::Warning("Child Transition Missing {0}", name());
            continue;
        }
        if (c->gameObject().activeInHierarchy())
            c->ShowUIElement();
        else
            c->gameObject().SetActive(true);
    }
}

void UITransition::SetPose(float progress) {
    const float c = transitionCurve.Evaluate(progress);
    switch (transition) {
        case Transition::Scale:
            if (engine::RectTransform* r = thisRect.Get()) r->transform().SetLocalScale(glm::vec3(c));
            break;
        case Transition::SpinPop:
            if (engine::RectTransform* r = thisRect.Get()) {
                r->transform().SetLocalScale(popOutScale + (popInScale - popOutScale) * c);
                r->transform().SetLocalRotation(
                    endRotation * glm::angleAxis(glm::radians(720.0f * progress), glm::vec3(0, 0, 1)));
            }
            break;
        case Transition::Fade:
            SetAlpha(c);
            break;
    }
}

void UITransition::SetFullyShown() {
    if (transition == Transition::Fade) {
        SetAlpha(transitionCurve.Evaluate(1.0f));
        return;
    }
    SetRestScale(1.0f);
}

void UITransition::SetFullyHidden() {
    if (transition == Transition::Fade) {
        SetAlpha(0.0f);
        return;
    }
    SetRestScale(0.0f);
}

void UITransition::SetRestScale(float scale) {
    engine::RectTransform* r = thisRect.Get();
    if (!r) return;
    r->transform().SetLocalScale(glm::vec3(scale));
    if (transition == Transition::SpinPop) r->transform().SetLocalRotation(endRotation);
}

void UITransition::SetAlpha(float alpha) {
    if (engine::Image* image = fadeImage.Get()) image->color.a = alpha;
}

}  // namespace game
