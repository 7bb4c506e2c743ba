// The game's authoring rules as `pellowick validate` reports them, on small scene files, and the
// shipped content passing them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/content/Validate.h"
#include "support/TempFolder.h"

namespace {

struct Outcome {
    // 0 when the content is accepted, even with warnings; 1 when it is refused.
    int exitCode;
    std::string out;
};

// `objects` is the inside of the scene's object list: one object, or several separated by commas.
Outcome Validate(const std::string& objects) {
    testing_support::TempFolder folder{"pellowick-rules"};
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the validator opens the file.
    std::ofstream(folder.path() / "scene.json") << R"({"objects": [)" << objects << "]}";
    std::ostringstream out;
    const int code = engine::ValidateContent(folder.path() / "scene.json", out);
    return {code, out.str()};
}

// A curve with two keys, enough to satisfy the rule that a swap curve must not be empty.
constexpr const char* kCurve =
    R"({"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0}, {"time": 1, "value": 1, "inTangent": 0, "outTangent": 0}]})";

}  // namespace

TEST(ContentRules, BadContentIsNamedByFileObjectAndField) {
    struct Case {
        const char* name;
        std::string objects;
        // True for an error, which makes the exit code 1; false for a warning, which is printed
        // but leaves it 0.
        bool refused;
        // Looked for anywhere in the output, so a case may give only part of a message, as the
        // collider scaled flat does.
        std::string line;
    };
    // Most cases break one rule with the least content that shows it. Limits are tested at the
    // edge: a maxDistance of 1 equal to minDistance 1 is already refused. In the child list case,
    // a leads to b and b back to a, so the loop is found through another panel. In the flat scale
    // case the zero sits on the parent, so the check must take inherited scale into account, not
    // just the collider's own object.
    const Case cases[] = {
        {"stick without a span",
         R"({"id": "input", "components": [{"type": "PlayerInput", "fields": {"maxDistance": 1, "minDistance": 1}}]})",
         true, "scene.json: object 'input', field 'PlayerInput.maxDistance': 1 is not above minDistance 1"},
        {"empty swap curve", R"({"id": "tools", "components": [{"type": "ChangeTool"}]})", true,
         "scene.json: object 'tools', field 'ChangeTool.swapCurve': empty"},
        {"transition with an empty curve", R"({"id": "panel", "components": [{"type": "UITransition"}]})",
         true, "scene.json: object 'panel', field 'UITransition.transitionCurve': empty"},
        {"panel in its own child list",
         R"({"id": "a", "components": [{"type": "UITransition", "id": "ta", "fields": {"childTransitions": [{"component": "tb"}]}}]},
            {"id": "b", "components": [{"type": "UITransition", "id": "tb", "fields": {"childTransitions": [{"component": "ta"}]}}]})",
         true,
         "scene.json: object 'a', field 'UITransition.childTransitions': child 'b' leads back to this panel"},
        {"talk text with no label", R"({"id": "talk", "components": [{"type": "UITalkText"}]})", true,
         "scene.json: object 'talk', field 'UITalkText.talkText': not set"},
        {"walk at speed 0",
         R"({"id": "node"}, {"id": "walk", "components": [{"type": "SAMoveWaypoints", "fields": {"moveWaypoints": [{"node": {"object": "node"}, "moveSpeed": 0}]}}]})",
         false,
         "warning: scene.json: object 'walk', field 'SAMoveWaypoints.moveWaypoints[0].moveSpeed': speed 0"},
        {"swing in with no fall speed", R"({"id": "swing", "components": [{"type": "SASwingIn"}]})", false,
         "warning: scene.json: object 'swing', field 'SASwingIn.fallSpeed': 0 never lands"},
        {"ride waypoint with no node",
         R"({"id": "level", "components": [{"type": "LevelControl", "fields": {"sections": [{"waypoints": [{"moveSpeed": 3}]}]}}]})",
         false,
         "warning: scene.json: object 'level', field 'LevelControl.sections[0].waypoints[0].node': no node"},
        {"action with no button", R"({"id": "action", "components": [{"type": "UIButtonAction"}]})", true,
         "scene.json: object 'action', field 'UIButtonAction.button': not set and no Button on its object"},
        {"sphere collider of no size",
         R"({"id": "gem", "components": [{"type": "SphereCollider", "fields": {"radius": 0}}]})", true,
         "scene.json: object 'gem', field 'SphereCollider.radius': 0 or less"},
        {"flat box collider",
         R"({"id": "hit", "components": [{"type": "BoxCollider", "fields": {"size": [1, 0, 1]}}]})", true,
         "scene.json: object 'hit', field 'BoxCollider.size': 0 or less along an axis"},
        {"collider on an object scaled flat",
         R"({"id": "body", "scale": [1, 0, 1]}, {"id": "hit", "parent": "body", "components": [{"type": "CapsuleCollider"}]})",
         true, "its object is scaled to 0 along an axis"},
        {"button bound to nothing", R"({"id": "button", "components": [{"type": "Button"}]})", true,
         "scene.json: object 'button', component 'Button': no UIButtonAction is bound to it"},
    };
    for (const Case& c : cases) {
        // Puts the case's name on any failure below, since all cases share the same two checks.
        SCOPED_TRACE(c.name);
        const Outcome o = Validate(c.objects);
        EXPECT_EQ(o.exitCode, c.refused ? 1 : 0) << o.out;
        EXPECT_NE(o.out.find(c.line), std::string::npos) << o.out;
    }
}

// Mends three of the refused cases above: the swap curve has keys, the button has an action on its
// own object, and the talk text has its label.
TEST(ContentRules, SoundContentPassesQuietly) {
    // The first piece is made a std::string because two string pointers cannot be joined with +.
    const std::string objects =
        std::string(R"({"id": "tools", "components": [{"type": "ChangeTool", "fields": {"swapCurve": )") +
        kCurve +
        R"(}}]},
        {"id": "button", "components": [{"type": "Button"}, {"type": "UIButtonAction"}]},
        {"id": "label", "components": [{"type": "Text"}, {"type": "UITalkText", "fields": {"talkText": {"object": "label"}}}]})";
    const Outcome o = Validate(objects);
    EXPECT_EQ(o.exitCode, 0);
    // Compares the whole output, so even a warning, which leaves the exit code at 0, would fail
    // here.
    EXPECT_EQ(o.out, "validate: 1 file, no problems\n");
}

// The shipped content passes every rule, with nothing left to warn about.
TEST(ContentRules, ShippedContentPasses) {
    std::ostringstream out;
    // Given a folder here, where the small cases pass a single file.
    EXPECT_EQ(engine::ValidateContent(PELLOWICK_SOURCE_DIR "/content", out), 0) << out.str();
    // The exit code alone is not enough: a walk at speed 0, for one, only warns and still exits
    // with 0.
    EXPECT_EQ(out.str().find("warning: "), std::string::npos) << out.str();
}
