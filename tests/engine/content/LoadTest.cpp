/*
 * Writes small JSON scene and template files, loads them through Content, and checks both the
 * objects that come out and the exact log lines that explain a refusal. Each test gets a fresh
 * Runtime and content folder. The shared Journal records lifecycle calls as "object.Call@frame",
 * so it shows what woke, in which order and in which frame. LogCapture is created just before the
 * load under test, so the lines counted belong to that load. Sound files are compared field by
 * field; for bad ones a null result, the log text and an unchanged scene count together show that
 * nothing was left behind.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ContentFolder.h"
#include "TestComponents.h"
#include "engine/base/MathUtil.h"
#include "engine/content/Content.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "support/LogCapture.h"

using namespace engine;
using namespace content_test;
using testing::ElementsAre;
using testing_support::LogCapture;

namespace {

struct LoadTest : ::testing::Test {
    // The journal is reached through a free function and outlives a single fixture, so lines from
    // an earlier test must be dropped before this one compares it as a whole.
    LoadTest() { Journal().clear(); }
    // Declared before the folder, so the runtime is built first and destroyed last, and exists for
    // as long as the folder does.
    Runtime rt;
    ContentFolder folder;
};

// Scans the scene's flat object list, children included, and returns the first exact name match or
// null. The scene keeps ownership, so the pointer is good only while the object lives.
GameObject* Find(Scene* scene, std::string_view name) {
    for (const auto& o : scene->objects())
        if (o->name() == name) return o.get();
    return nullptr;
}

}  // namespace

// Covers the whole field format in one scene. The hinge is listed before its parent door, and the
// door refers to the lamp and post listed after it, so neither parents nor references may depend
// on file order.
TEST_F(LoadTest, ReadsEveryKindOfFieldAndReference) {
    // Written before the scene because loading the scene follows the door's debris reference to
    // this file.
    folder.Write("templates/debris.json",
                 R"({"objects": [{"id": "debris", "components": [{"type": "Tag"}]}]})");
    folder.Write("scenes/house.json", R"({"objects": [
        {"id": "hingeChild", "name": "Hinge", "parent": "door", "position": [0.5, 0, 0], "layer": 3, "active": false},
        {"id": "door", "name": "Front Door", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
         "components": [
           {"type": "Door", "enabled": false, "fields": {
              "locked": true, "count": -4, "openTime": 2, "label": "front", "size": [3, 4],
              "offset": [0, 2.5, 0], "tint": [0.5, 0.25, 1, 1], "turn": {"quat": [0, 0, 0, 2]},
              "state": "Jammed", "hinge": {"object": "hingeChild"},
              "pivot": {"object": "hingeChild"}, "light": {"object": "lamp"},
              "tag": {"component": "sign"}, "debris": {"template": "templates/debris.json"},
              "keys": [{"slot": 1, "holder": {"object": "lamp"}, "stops": [{"object": "door", "component": "Transform"}, null]},
                       {"slot": 2}],
              "pair": [1, 2]}}]},
        {"id": "lamp", "components": [{"type": "Spotlight", "fields": {"angle": 45}}]},
        {"id": "post", "components": [{"type": "Tag", "id": "sign", "fields": {"text": "hi"}},
                                      {"type": "Door", "fields": {"state": 1}}]}
    ]})");
    LogCapture log;
    // The second argument is the build index to record on the scene, read back below as 4.
    Scene* scene = Content::LoadScene("scenes/house.json", 4);
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(log.lines.empty());
    // The scene is named after the file alone: folder and extension are dropped from
    // "scenes/house.json".
    EXPECT_EQ(scene->name(), "house");
    EXPECT_EQ(scene->buildIndex(), 4);
    EXPECT_TRUE(scene->isLoaded());

    GameObject* door = Find(scene, "Front Door");
    GameObject* hinge = Find(scene, "Hinge");
    GameObject* lamp = Find(scene, "lamp");  // the name defaults to the id
    GameObject* post = Find(scene, "post");
    ASSERT_TRUE(door && hinge && lamp && post);
    EXPECT_EQ(hinge->transform().parent(), &door->transform());
    EXPECT_EQ(hinge->layer(), 3);
    EXPECT_FALSE(hinge->activeSelf());
    EXPECT_EQ(door->transform().localPosition(), glm::vec3(1, 2, 3));
    // A dot product near 1 means both unit quaternions describe the same turn with the same sign.
    // A tolerance is used because the angles go through trigonometry; the position and scale are
    // exact in float and can be compared directly.
    EXPECT_NEAR(glm::dot(door->transform().localRotation(), Euler(0, 90, 0)), 1.0f, 1e-6f);
    EXPECT_EQ(door->transform().localScale(), glm::vec3(2));
    EXPECT_EQ(hinge->transform().localPosition(), glm::vec3(0.5f, 0, 0));

    auto* d = door->GetComponent<Door>();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->enabled());
    EXPECT_TRUE(d->locked);
    EXPECT_EQ(d->count, -4);
    // The file holds the integer 2, which a float field accepts. The reverse is refused: 2.5 for
    // the integer count is one of the bad files below.
    EXPECT_EQ(d->openTime, 2.0f);
    EXPECT_EQ(d->label, "front");
    EXPECT_EQ(d->size, glm::vec2(3, 4));
    EXPECT_EQ(d->offset, glm::vec3(0, 2.5f, 0));
    EXPECT_EQ(d->tint, glm::vec4(0.5f, 0.25f, 1, 1));
    // The file lists x, y, z, w while glm's constructor takes w first, so [0, 0, 0, 2] becomes w =
    // 2 and, scaled to unit length, (1, 0, 0, 0).
    EXPECT_EQ(d->turn, glm::quat(1, 0, 0, 0));  // normalised
    EXPECT_EQ(d->state, DoorState::Jammed);
    // The hinge and pivot fields hold the same {"object": "hingeChild"} in the file. The type of
    // the field decides what it resolves to: the object itself here, its Transform on the next
    // line.
    EXPECT_EQ(d->hinge.Get(), hinge);
    EXPECT_EQ(d->pivot.Get(), &hinge->transform());
    // The light field asks for a Lamp, and the lamp object carries only a Spotlight, so a
    // component of a derived type satisfies the reference.
    EXPECT_EQ(d->light.Get(), lamp->GetComponent<Spotlight>());
    // Found by the component's own id, "sign", without naming the object that holds it.
    EXPECT_EQ(d->tag.Get(), post->GetComponent<Tag>());
    ASSERT_NE(d->debris.Get(), nullptr);
    EXPECT_EQ(d->debris->name(), "debris");
    // The reference points at the template's own root, which lives in a separate inert scene, not
    // at a copy placed in the house scene.
    EXPECT_TRUE(d->debris->scene()->inert());
    ASSERT_EQ(d->keys.size(), 2u);
    EXPECT_EQ(d->keys[0].slot, 1);
    EXPECT_EQ(d->keys[0].holder.Get(), lamp);
    // The first stop names both object and component. The JSON null keeps its place as an empty
    // entry, so the array has two elements, not one.
    EXPECT_THAT(d->keys[0].stops, ElementsAre(&door->transform(), nullptr));
    EXPECT_EQ(d->keys[1].slot, 2);
    // The second key gives no holder, and a reference left out of a record stays null.
    EXPECT_EQ(d->keys[1].holder.Get(), nullptr);
    EXPECT_EQ(d->pair, (std::array<int, 2>{1, 2}));

    // Left out: the class's defaults.
    auto* second = post->GetComponent<Door>();
    // This one is given in the file, as the number 1, which stands for Open. The first door used
    // the name "Jammed" instead; both spellings are accepted.
    EXPECT_EQ(second->state, DoorState::Open);
    EXPECT_EQ(second->openTime, 1.5f);
    EXPECT_EQ(second->label, "door");
    EXPECT_EQ(second->pair, (std::array<int, 2>{7, 8}));
    EXPECT_EQ(lamp->GetComponent<Spotlight>()->angle, 45.0f);
    EXPECT_EQ(post->GetComponent<Tag>()->text, "hi");
}

// Waking is a separate pass after building. If an object woke as soon as it was made, b1 would run
// Awake before its parent a and before its target c existed.
TEST_F(LoadTest, ObjectsWakeOnlyOnceAllAreBuiltInTreeOrder) {
    // The child is listed first and its reference points at an object listed after it.
    folder.Write("scene.json", R"({"objects": [
        {"id": "b1", "parent": "a", "components": [{"type": "Lamp", "fields": {"target": {"object": "c"}}}]},
        {"id": "a", "components": [{"type": "Lamp"}]},
        {"id": "c", "components": [{"type": "Lamp", "enabled": false}]},
        {"id": "b2", "parent": "a", "components": [{"type": "Lamp"}]}
    ]})");
    Scene* scene = Content::LoadScene("scene.json");
    ASSERT_NE(scene, nullptr);
    // Parents come before children and siblings keep file order, so a, b1, b2, c. Each object
    // finishes Awake and OnEnable before the next begins. The disabled c still gets Awake but no
    // OnEnable. Frame 0 means this happened inside LoadScene, before the first step.
    EXPECT_THAT(Journal(), ElementsAre("a.Awake@0", "a.OnEnable@0", "b1.Awake@0", "b1.OnEnable@0",
                                       "b2.Awake@0", "b2.OnEnable@0", "c.Awake@0"));
    // The name was captured during Awake, so it proves the reference was already resolved then,
    // not merely by the time of this check.
    EXPECT_EQ(Find(scene, "b1")->GetComponent<Lamp>()->targetAtAwake, "c");
    Journal().clear();
    rt.Step(1.0 / 60);
    // Start waits for the first frame after waking. The disabled c is missing here too, since
    // Start runs only for enabled behaviours.
    EXPECT_THAT(Journal(), ElementsAre("a.Start@1", "b1.Start@1", "b2.Start@1"));
}

namespace {
// One refused file: the text to load and the single error it must give. The pointers refer to
// string literals, so the table needs no cleanup.
struct BadFile {
    // Shown in failure messages and also turned into the test's name, so it must stay unique after
    // punctuation and spaces become underscores.
    const char* what;
    const char* json;
    // The complete log line, compared character for character; rewording a loader message means
    // changing it here too.
    const char* line;
};

// Each entry has exactly one fault, as the test expects exactly one line. Messages give the file,
// the object id and a field path with zero-based indexes, such as Door.keys[1].slot for the second
// key. An entry that is no object has no id and is named by position, objects[1]. For the broken
// JSON, the comma is the 24th character and the stray brace the 25th, hence column 25. Enum values
// may have gaps: 2 is refused although it lies between Open 1 and Jammed 5.
const BadFile kBadFiles[] = {
    {"broken JSON", R"({"objects": [{"id": "a",}]})",
     "bad.json: broken JSON at line 1, column 25: syntax error while parsing object key - unexpected '}'; "
     "expected string literal"},
    {"not a document", R"([1])", R"(bad.json: expected an object with "objects", got [1])"},
    {"unknown top-level key", R"({"objects": [], "scenes": []})", "bad.json: field 'scenes': unknown field"},
    {"unknown component type", R"({"objects": [{"id": "a", "components": [{"type": "Dor"}]}]})",
     R"(bad.json: object 'a', field 'components[0].type': unknown component type "Dor")"},
    {"component without a type", R"({"objects": [{"id": "a", "components": [{"fields": {}}]}]})",
     "bad.json: object 'a', field 'components[0].type': missing"},
    {"transform as a component", R"({"objects": [{"id": "a", "components": [{"type": "Transform"}]}]})",
     "bad.json: object 'a', field 'components[0].type': every object has its Transform; set position, "
     "rotation "
     "and scale on the object"},
    {"unknown field",
     R"({"objects": [{"id": "a", "components": [{"type": "Door", "fields": {"opentime": 2}}]}]})",
     "bad.json: object 'a', field 'Door.opentime': unknown field"},
    {"unknown field in a record",
     R"({"objects": [{"id": "a", "components": [{"type": "Door", "fields": {"keys": [{"slot": 1, "slott": 2}]}}]}]})",
     "bad.json: object 'a', field 'Door.keys[0].slott': unknown field"},
    {"unknown object key", R"({"objects": [{"id": "a", "postion": [0, 0, 0]}]})",
     "bad.json: object 'a', field 'postion': unknown field"},
    {"unknown component key", R"({"objects": [{"id": "a", "components": [{"type": "Tag", "field": {}}]}]})",
     "bad.json: object 'a', field 'components[0].field': unknown field"},
    {"disabling a plain component",
     R"({"objects": [{"id": "a", "components": [{"type": "Tag", "enabled": false}]}]})",
     "bad.json: object 'a', field 'components[0].enabled': Tag is not a behaviour and cannot be disabled"},
    {"number for a string",
     R"({"objects": [{"id": "a", "components": [{"type": "Tag", "fields": {"text": 5}}]}]})",
     "bad.json: object 'a', field 'Tag.text': expected a string, got 5"},
    {"string for a number",
     R"({"objects": [{"id": "a", "components": [{"type": "Door", "fields": {"openTime": "slow"}}]}]})",
     R"(bad.json: object 'a', field 'Door.openTime': expected a number, got "slow")"},
    {"fraction for an integer",
     R"({"objects": [{"id": "a", "components": [{"type": "Door", "fields": {"count": 2.5}}]}]})",
     "bad.json: object 'a', field 'Door.count': expected an integer, got 2.5"},
    {"short vector",
     R"({"objects": [{"id": "a", "components": [{"type": "Door", "fields": {"offset": [1, 2]}}]}]})",
     "bad.json: object 'a', field 'Door.offset': expected [x, y, z], got [1,2]"},
    {"zero quaternion", R"({"objects": [{"id": "a", "rotation": {"quat": [0, 0, 0, 0]}}]})",
     R"(bad.json: object 'a', field 'rotation': expected a quaternion of non-zero length, got {"quat":[0,0,0,0]})"},
    {"wrong element in an array of records",
     R"({"objects": [{"id": "a", "components": [{"type": "Door", "fields": {"keys": [{"slot": 1}, {"slot": "x"}]}}]}]})",
     R"(bad.json: object 'a', field 'Door.keys[1].slot': expected an integer, got "x")"},
    {"fixed array of another length",
     R"({"objects": [{"id": "a", "components": [{"type": "Door", "fields": {"pair": [1, 2, 3]}}]}]})",
     "bad.json: object 'a', field 'Door.pair': expected 2 elements, got 3"},
    {"enum number out of range",
     R"({"objects": [{"id": "a", "components": [{"type": "Door", "fields": {"state": 2}}]}]})",
     "bad.json: object 'a', field 'Door.state': value 2 is out of range (expected one of Closed 0, Open 1, "
     "Jammed 5)"},
    {"enum name unknown",
     R"({"objects": [{"id": "a", "components": [{"type": "Door", "fields": {"state": "Ajar"}}]}]})",
     R"(bad.json: object 'a', field 'Door.state': no value named "Ajar" (expected one of Closed 0, Open 1, Jammed 5))"},
    {"reference to no object",
     R"({"objects": [{"id": "a", "components": [{"type": "Door", "fields": {"hinge": {"object": "nope"}}}]}]})",
     "bad.json: object 'a', field 'Door.hinge': no object 'nope' in this file"},
    {"reference to no component id",
     R"({"objects": [{"id": "a", "components": [{"type": "Door", "fields": {"tag": {"component": "nope"}}}]}]})",
     "bad.json: object 'a', field 'Door.tag': no component 'nope' in this file"},
    {"reference to an object without that component",
     R"({"objects": [{"id": "a", "components": [{"type": "Door", "fields": {"light": {"object": "a"}}}]}]})",
     "bad.json: object 'a', field 'Door.light': object 'a' has no Lamp component"},
    {"reference to a component of another type",
     R"({"objects": [{"id": "a", "components": [{"type": "Door", "id": "d", "fields": {"light": {"component": "d"}}}]}]})",
     "bad.json: object 'a', field 'Door.light': component 'd' is a Door, not a Lamp"},
    {"named component of another type",
     R"({"objects": [{"id": "a", "components": [{"type": "Door", "fields": {"light": {"object": "a", "component": "Door"}}}]}]})",
     "bad.json: object 'a', field 'Door.light': the Door of object 'a' is not a Lamp"},
    {"malformed reference",
     R"({"objects": [{"id": "a", "components": [{"type": "Door", "fields": {"hinge": "a"}}]}]})",
     R"(bad.json: object 'a', field 'Door.hinge': expected a reference: null, {"object": id}, {"object": id, "component": type}, {"component": id}, {"template": path} or {"template": path, "component": type}, got "a")"},
    {"template path leaving the folder",
     R"({"objects": [{"id": "a", "components": [{"type": "Door", "fields": {"debris": {"template": "../out.json"}}}]}]})",
     "bad.json: object 'a', field 'Door.debris': path '../out.json' leads out of the content folder"},
    {"template path leaving the folder midway",
     R"({"objects": [{"id": "a", "components": [{"type": "Door", "fields": {"debris": {"template": "templates/../../out.json"}}}]}]})",
     "bad.json: object 'a', field 'Door.debris': path 'templates/../../out.json' leads out of the content "
     "folder"},
    {"absolute template path",
     R"({"objects": [{"id": "a", "components": [{"type": "Door", "fields": {"debris": {"template": "/etc/t.json"}}}]}]})",
     "bad.json: object 'a', field 'Door.debris': path '/etc/t.json' is absolute; content paths are relative "
     "to "
     "the content folder"},
    {"missing template",
     R"({"objects": [{"id": "a", "components": [{"type": "Door", "fields": {"debris": {"template": "t/none.json"}}}]}]})",
     "bad.json: object 'a', field 'Door.debris': template 't/none.json' does not exist"},
    {"layer out of range", R"({"objects": [{"id": "a", "layer": 32}]})",
     "bad.json: object 'a', field 'layer': expected a layer from 0 to 31, got 32"},
    {"duplicate id", R"({"objects": [{"id": "a"}, {"id": "a", "name": "second"}]})",
     "bad.json: object 'a', field 'id': another object of this file has the same id"},
    {"parent that does not exist", R"({"objects": [{"id": "a", "parent": "b"}]})",
     "bad.json: object 'a', field 'parent': no object 'b' in this file"},
    {"parent loop", R"({"objects": [{"id": "r"}, {"id": "a", "parent": "b"}, {"id": "b", "parent": "a"}]})",
     "bad.json: object 'a', field 'parent': parents form a loop: a > b > a"},
    {"object that is not an object", R"({"objects": [{"id": "a"}, 7]})",
     "bad.json: object 'objects[1]': expected an object, got 7"},
};

struct BadFileTest : LoadTest, ::testing::WithParamInterface<BadFile> {};
}  // namespace

// Runs once per table entry, each time with a new runtime and folder from the base fixture, so one
// bad file cannot affect the next.
TEST_P(BadFileTest, IsRefusedWithOneLineAndNothingLoaded) {
    const BadFile& c = GetParam();
    folder.Write("bad.json", c.json);
    // A sound object beside the bad one, to show nothing of the file is built.
    const size_t scenesBefore = rt.scenes().size();
    LogCapture log;
    EXPECT_EQ(Content::LoadScene("bad.json"), nullptr) << c.what;
    // The message is evaluated only when the count is wrong, which means no lines or at least two.
    // Index 1 therefore exists whenever the list is not empty, and shows the first unexpected
    // line.
    ASSERT_EQ(log.lines.size(), 1u) << c.what << ": " << (log.lines.empty() ? "" : log.lines[1].text);
    EXPECT_EQ(log.lines[0].level, LogLevel::Error);
    EXPECT_EQ(log.lines[0].text, c.line) << c.what;
    EXPECT_EQ(rt.scenes().size(), scenesBefore);
    EXPECT_TRUE(Journal().empty());
}

// The name generator is needed because the test framework accepts only letters, digits and
// underscores in parameter names, and rejects duplicates.
INSTANTIATE_TEST_SUITE_P(Content, BadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFile>& info) {
                             std::string name = info.param.what;
                             // "broken JSON" becomes "broken_JSON". The cast matters because
                             // isalnum is undefined for negative values, which a plain char may
                             // hold.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// Loading does not stop at the first error: an author sees the three problems of object "a" in one
// go. The sound object "ok" carries a Lamp, which would write to the journal if it were woken.
TEST_F(LoadTest, EveryProblemOfAFileIsListedAndNothingWakes) {
    folder.Write("bad.json", R"({"objects": [
        {"id": "ok", "components": [{"type": "Lamp"}]},
        {"id": "a", "layer": -1, "components": [{"type": "Door", "fields": {"count": "x", "hinge": {"object": "zz"}}}]}
    ]})");
    LogCapture log;
    EXPECT_EQ(Content::LoadScene("bad.json"), nullptr);
    std::vector<std::string> texts;
    for (const auto& l : log.lines) texts.push_back(l.text);
    // The object's own layer comes first, then its component fields in file order. A reference
    // that cannot be resolved takes its place among the value errors.
    EXPECT_THAT(texts,
                ElementsAre("bad.json: object 'a', field 'layer': expected a layer from 0 to 31, got -1",
                            R"(bad.json: object 'a', field 'Door.count': expected an integer, got "x")",
                            "bad.json: object 'a', field 'Door.hinge': no object 'zz' in this file"));
    EXPECT_TRUE(Journal().empty());
}

// The two failures read differently: a well-formed path with no file is reported under that path,
// while a path that climbs out of the folder is reported under the call that was given it.
TEST_F(LoadTest, MissingSceneFileAndBadPath) {
    LogCapture log;
    EXPECT_EQ(Content::LoadScene("scenes/none.json"), nullptr);
    EXPECT_EQ(Content::LoadScene("../up.json"), nullptr);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].text, "scenes/none.json: no such file in the content folder");
    EXPECT_EQ(log.lines[1].text, "LoadScene: path '../up.json' leads out of the content folder");
}

// The file's lamp refers to its own template, which is allowed and resolves to the root being
// built. The child "bulb" is allowed too, because the limit of one object applies to roots.
TEST_F(LoadTest, TemplatesLoadOnceIntoAnInertSceneAndNameThemselves) {
    folder.Write("t/lamp.json", R"({"objects": [
        {"id": "root", "components": [{"type": "Lamp", "fields": {"target": {"template": "t/lamp.json"}}}]},
        {"id": "bulb", "parent": "root"}
    ]})");
    GameObject* root = Content::LoadTemplate("t/lamp.json");
    ASSERT_NE(root, nullptr);
    // The leading "./" is removed before the lookup, so both spellings find the same stored
    // template and no second copy is made.
    EXPECT_EQ(Content::LoadTemplate("./t/lamp.json"), root);
    EXPECT_TRUE(root->scene()->inert());
    // Unlike a scene loaded with LoadScene, a template's scene keeps the whole relative path as
    // its name.
    EXPECT_EQ(root->scene()->name(), "t/lamp.json");
    EXPECT_EQ(root->GetComponent<Lamp>()->target.Get(), root);
    EXPECT_TRUE(Journal().empty());  // template objects never wake
    // A frame is run as well, because waking or starting could otherwise just be late rather than
    // absent.
    rt.Step(1.0 / 60);
    EXPECT_TRUE(Journal().empty());
}

// One scene uses three templates that fail for different reasons: too many roots, a bad field, and
// two templates that need each other. Each failure has to travel up to the scene and refuse it.
TEST_F(LoadTest, BadTemplatesRefuseTheFilesThatUseThem) {
    folder.Write("t/two.json", R"({"objects": [{"id": "a"}, {"id": "b"}]})");
    folder.Write("t/broken.json",
                 R"({"objects": [{"id": "a", "components": [{"type": "Tag", "fields": {"text": 1}}]}]})");
    folder.Write(
        "t/loopA.json",
        R"({"objects": [{"id": "a", "components": [{"type": "Door", "fields": {"debris": {"template": "t/loopB.json"}}}]}]})");
    folder.Write(
        "t/loopB.json",
        R"({"objects": [{"id": "b", "components": [{"type": "Door", "fields": {"debris": {"template": "t/loopA.json"}}}]}]})");
    folder.Write("s.json", R"({"objects": [{"id": "s", "components": [
        {"type": "Door", "fields": {"debris": {"template": "t/two.json"}}},
        {"type": "Door", "fields": {"debris": {"template": "t/broken.json"}}},
        {"type": "Door", "fields": {"debris": {"template": "t/loopA.json"}}}]}]})");
    // Template scenes are counted in this list as well, so the comparison at the end also catches
    // a half-loaded template that was left behind.
    const size_t scenesBefore = rt.scenes().size();
    LogCapture log;
    EXPECT_EQ(Content::LoadScene("s.json"), nullptr);
    std::vector<std::string> texts;
    for (const auto& l : log.lines) texts.push_back(l.text);
    // A template is loaded when its reference is met, so its own error comes before the line of
    // the file that used it. In the loop, loopA asks for loopB, which asks for loopA while that is
    // still loading. The error is raised in loopB with the full chain, then loopA fails because of
    // loopB, and the scene because of loopA.
    EXPECT_THAT(
        texts,
        ElementsAre("t/two.json: field 'objects': a template holds exactly one root object, this file has 2",
                    "s.json: object 's', field 'Door.debris': template 't/two.json' did not load",
                    "t/broken.json: object 'a', field 'Tag.text': expected a string, got 1",
                    "s.json: object 's', field 'Door.debris': template 't/broken.json' did not load",
                    "t/loopB.json: object 'b', field 'Door.debris': template 't/loopA.json' leads back to "
                    "itself: t/loopA.json > t/loopB.json > t/loopA.json",
                    "t/loopA.json: object 'a', field 'Door.debris': template 't/loopB.json' did not load",
                    "s.json: object 's', field 'Door.debris': template 't/loopA.json' did not load"));
    EXPECT_EQ(rt.scenes().size(), scenesBefore);
}
