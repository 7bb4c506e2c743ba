// The game's authoring rules, run by `pellowick validate` over every content file: content that
// would crash, hang or silently do nothing in play. Problems fail the check; warnings tell.
#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/content/ContentRules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"
#include "game/level/LevelControl.h"
#include "game/level/PlayerCharacter.h"
#include "game/level/PlayerInput.h"
#include "game/scripted/SAMoveWaypoints.h"
#include "game/scripted/SASwingIn.h"
#include "game/tools/ChangeTool.h"
#include "game/triggers/TriggerDoorElevator.h"
#include "game/triggers/TriggerFlashReveal.h"
#include "game/triggers/TriggerPlayerPlank.h"
#include "game/triggers/TriggerRam.h"
#include "game/ui/UIButtonAction.h"
#include "game/ui/UITalkText.h"
#include "game/ui/UITransition.h"

namespace {

using engine::content::ContentCheck;
using engine::content::ContentObjects;
using engine::content::ForEachComponent;

// Routes and turns that never arrive: unset speeds and the obsolete format, as the action's own
// check sees them, and turning speeds of 0.
// It runs on the inert copy that validate built, so nothing it changes reaches the file.
void RouteSpeeds(const ContentObjects& objects, ContentCheck& check) {
    ForEachComponent<game::SAMoveWaypoints>(objects, [&](game::SAMoveWaypoints& move) {
        move.OnValidate(&check);
        if (move.rotationSpeed <= 0.0f)
            check.Warning(move, "rotationSpeed", "no turning speed; play snaps to each facing");
    });
    ForEachComponent<game::PlayerCharacter>(objects, [&](const game::PlayerCharacter& rig) {
        if (rig.rotationSpeedWaypoint <= 0.0f)
            check.Warning(rig, "rotationSpeedWaypoint", "no turning speed; the ride snaps to each facing");
    });
    ForEachComponent<game::SASwingIn>(objects, [&](const game::SASwingIn& swing) {
        if (swing.fallSpeed <= 0.0f)
            check.Warning(swing, "fallSpeed",
                          fmt::format("{0} never lands; play falls at a default speed", swing.fallSpeed));
    });
}

// The player's ride: a waypoint without a node has no place to ride to.
void RideNodes(const ContentObjects& objects, ContentCheck& check) {
    ForEachComponent<game::LevelControl>(objects, [&](const game::LevelControl& level) {
        for (size_t s = 0; s < level.sections.size(); ++s) {
            const game::Section& section = level.sections[s];
            for (const auto* route : {&section.waypoints, &section.rescueRoute})
                for (size_t i = 0; i < route->size(); ++i)
                    if (!(*route)[i].node)
                        check.Warning(
                            level,
                            fmt::format("sections[{0}].{1}[{2}].node", s,
                                        route == &section.waypoints ? "waypoints" : "rescueRoute", i),
                            "no node; the ride skips this waypoint");
        }
    });
}

// The drag stick divides by the span between its radii.
void StickRadii(const ContentObjects& objects, ContentCheck& check) {
    ForEachComponent<game::PlayerInput>(objects, [&](const game::PlayerInput& input) {
        if (input.maxDistance <= input.minDistance)
            check.Problem(input, "maxDistance",
                          fmt::format("{0} is not above minDistance {1}; the stick needs a span to turn by",
                                      input.maxDistance, input.minDistance));
    });
}

template <typename T>
void RequireCurve(const ContentObjects& objects, ContentCheck& check, engine::AnimationCurve T::*curve,
                  const char* field) {
    ForEachComponent<T>(objects, [&](const T& c) {
        if ((c.*curve).Keys().empty()) check.Problem(c, field, "empty; the motion would freeze, then jump");
    });
}

// Curves that play reads every frame: an empty one evaluates to 0 and freezes the motion.
void RequiredCurves(const ContentObjects& objects, ContentCheck& check) {
    RequireCurve(objects, check, &game::ChangeTool::swapCurve, "swapCurve");
    RequireCurve(objects, check, &game::TriggerDoorElevator::openCurve, "openCurve");
    RequireCurve(objects, check, &game::TriggerRam::doorHitCurve, "doorHitCurve");
    RequireCurve(objects, check, &game::TriggerRam::windUpCurve, "windUpCurve");
    RequireCurve(objects, check, &game::TriggerFlashReveal::flashCurve, "flashCurve");
    RequireCurve(objects, check, &game::TriggerPlayerPlank::xCurve, "xCurve");
    RequireCurve(objects, check, &game::TriggerPlayerPlank::yCurve, "yCurve");
    ForEachComponent<game::UITransition>(objects, [&](const game::UITransition& panel) {
        if (panel.transitionTime > 0.0f && panel.transitionCurve.Keys().empty())
            check.Problem(panel, "transitionCurve", "empty; the element would sit unseen, then jump in");
    });
}

void TransitionCycles(const ContentObjects& objects, ContentCheck& check) {
    ForEachComponent<game::UITransition>(objects, [&](const game::UITransition& panel) {
        for (const auto& ref : panel.childTransitions)
            if (const game::UITransition* child = ref.Get(); child && panel.ReachedFrom(*child))
                check.Problem(
                    panel, "childTransitions",
                    fmt::format("child '{0}' leads back to this panel", child->gameObject().name()));
    });
}

void TalkTextLabels(const ContentObjects& objects, ContentCheck& check) {
    ForEachComponent<game::UITalkText>(objects, [&](const game::UITalkText& talk) {
        if (!talk.talkText) check.Problem(talk, "talkText", "not set; every line would be blank");
    });
}

// A button nothing is bound to does nothing when tapped.
void ButtonsAreBound(const ContentObjects& objects, ContentCheck& check) {
    std::vector<const engine::Button*> bound;
    ForEachComponent<game::UIButtonAction>(objects, [&](const game::UIButtonAction& action) {
        const engine::Button* button =
            action.button ? action.button.Get() : action.GetComponent<engine::Button>();
        if (!button)
            check.Problem(action, "button", "not set and no Button on its object; the action never runs");
        bound.push_back(button);
    });
    ForEachComponent<engine::Button>(objects, [&](const engine::Button& button) {
        if (std::find(bound.begin(), bound.end(), &button) == bound.end())
            check.Problem(button, "", "no UIButtonAction is bound to it; a tap does nothing");
    });
}

// A collider of no size, or on an object scaled flat, can never be hit or hit anything: a person
// that cannot be zapped, a crystal that cannot be collected.
void ColliderSizes(const ContentObjects& objects, ContentCheck& check) {
    auto flat = [](const glm::vec3& v) { return v.x <= 0.0f || v.y <= 0.0f || v.z <= 0.0f; };
    auto scaledFlat = [&](const engine::Collider& c) {
        const glm::vec3 s = glm::abs(c.transform().lossyScale());
        return s.x == 0.0f || s.y == 0.0f || s.z == 0.0f;
    };
    ForEachComponent<engine::SphereCollider>(objects, [&](engine::SphereCollider& c) {
        if (c.radius <= 0.0f) check.Problem(c, "radius", "0 or less; nothing can hit it");
    });
    ForEachComponent<engine::CapsuleCollider>(objects, [&](engine::CapsuleCollider& c) {
        if (c.radius <= 0.0f) check.Problem(c, "radius", "0 or less; nothing can hit it");
        if (c.height < 0.0f) check.Problem(c, "height", "below 0");
    });
    ForEachComponent<engine::BoxCollider>(objects, [&](engine::BoxCollider& c) {
        if (flat(c.size)) check.Problem(c, "size", "0 or less along an axis; nothing can hit it");
    });
    ForEachComponent<engine::Collider>(objects, [&](engine::Collider& c) {
        if (scaledFlat(c))
            check.Problem(c, "", "its object is scaled to 0 along an axis; nothing can hit it");
    });
}

}  // namespace

ENGINE_REGISTER_CONTENT_RULE(ColliderSizes);
ENGINE_REGISTER_CONTENT_RULE(RouteSpeeds);
ENGINE_REGISTER_CONTENT_RULE(RideNodes);
ENGINE_REGISTER_CONTENT_RULE(StickRadii);
ENGINE_REGISTER_CONTENT_RULE(RequiredCurves);
ENGINE_REGISTER_CONTENT_RULE(TransitionCycles);
ENGINE_REGISTER_CONTENT_RULE(TalkTextLabels);
ENGINE_REGISTER_CONTENT_RULE(ButtonsAreBound);
