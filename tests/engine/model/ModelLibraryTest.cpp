/*
 * Bakes small JSON models written to a content folder and checks the meshes that come out: their
 * size, facing, colours, submeshes, joints and detail. Tests of the geometry call Bake, while
 * those about registering, renderers and unloading go through Mesh::Find, which bakes a model once
 * and then returns the same mesh. A name is the model's path, optionally followed by "@joint" and
 * "#seed". The folder and its files have to be there before a model is asked for, and a Runtime
 * before objects or scenes are made. Meshes that earlier tests registered may still be around, so
 * the unloading tests use model names of their own.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/epsilon.hpp>
#include <set>
#include <sstream>
#include <tuple>

#include "../content/ContentFolder.h"
#include "engine/content/ContentFiles.h"
#include "engine/content/SceneManager.h"
#include "engine/content/TemplateCache.h"
#include "engine/content/Validate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/model/ModelLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "support/LogCapture.h"

using namespace engine;
using content_test::ContentFolder;
using testing_support::LogCapture;

namespace {

// Install runs while the program's globals are set up, before gtest starts a test. The comma
// expression drops its result and gives the constant a value to hold.
const bool kInstalled = (ModelLibrary::Install(), true);

// Every face normal is a unit vector turned away from `inside`.
int FacesTurnedIn(const Mesh& mesh, const Vector3& inside) {
    // Counts failed checks rather than triangles: one triangle can add two, one for its winding
    // and one for its stored normal.
    int wrong = 0;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vector3 a = mesh.vertices[mesh.indices[i]], b = mesh.vertices[mesh.indices[i + 1]],
                      c = mesh.vertices[mesh.indices[i + 2]];
        // The direction of the cross product comes from the order of the corners, so the winding
        // is tested along with the stored normals. A triangle without area gives a zero vector and
        // is counted by the next line, whose limit includes zero.
        const Vector3 face = glm::cross(b - a, c - a);
        // Seen from `inside`, the middle of an outward face lies on the side its normal points to.
        // This holds for shapes whose every face can be seen from that one point.
        if (glm::dot(face, (a + b + c) / 3.0f - inside) <= 0.0f) ++wrong;
        // The limit of 0.999 allows about 2.6 degrees between the two. The stored normal is not
        // normalised here, so one that is too short fails as well. The first corner's normal
        // speaks for the whole triangle.
        if (glm::dot(glm::normalize(face), mesh.normals[mesh.indices[i]]) < 0.999f) ++wrong;
    }
    return wrong;
}

}  // namespace

// The size beside a part is what the bounds must measure, which can differ from the part's own
// "size". The lathe turns points of [radius, height] about y, so radius 0.5 and heights -1 to 1
// give 1 by 2 by 1. The extruded outline spans 2 by 2, and its size [1, 1, 0.2] leaves that alone
// and makes it 0.2 deep. A scale of -1 reverses the order of the corners, so the bake has to turn
// the triangles back for them to face out.
TEST(ModelLibrary, ShapesAreSizedAndFaceOutwardsThroughTheirTransforms) {
    const struct {
        const char* part;
        Vector3 size;
    } cases[] = {
        {R"({"shape": "box", "size": [2, 1, 0.5]})", {2, 1, 0.5}},
        {R"({"shape": "box", "size": [1, 1, 1], "bevel": 0.2})", {1, 1, 1}},
        {R"({"shape": "sphere", "size": [1, 2, 1], "segments": 8})", {1, 2, 1}},
        {R"({"shape": "capsule", "size": [0.5, 2, 0.5], "segments": 8})", {0.5, 2, 0.5}},
        {R"({"shape": "cylinder", "size": [1, 3, 1], "top": 0.5})", {1, 3, 1}},
        {R"({"shape": "cone", "size": [1, 1, 1], "segments": 4})", {1, 1, 1}},
        {R"({"shape": "lathe", "points": [[0, -1], [0.5, -0.5], [0.5, 0.5], [0, 1]]})", {1, 2, 1}},
        {R"({"shape": "extrude", "points": [[-1, -1], [1, -1], [0, 1]], "size": [1, 1, 0.2]})", {2, 2, 0.2}},
        // Turned a quarter about z, and mirrored: still outward, the box turned.
        {R"({"shape": "box", "size": [2, 1, 1], "rotation": [0, 0, 90], "mirror": true})", {1, 2, 1}},
        {R"({"shape": "sphere", "scale": [-1, 1, 1]})", {1, 1, 1}},
    };
    for (const auto& c : cases) {
        ContentFolder folder;
        // Every case writes another file under the same name, so a bake must read the folder of
        // its own case and not reuse an earlier mesh.
        folder.Write("models/m.json", std::string(R"({"parts": [)") + c.part + "]}");
        LogCapture log;
        auto mesh = ModelLibrary::Bake("models/m");
        ASSERT_TRUE(mesh) << c.part;
        EXPECT_TRUE(log.lines.empty()) << c.part;
        EXPECT_TRUE(glm::all(glm::epsilonEqual(mesh->bounds.size(), c.size, 1e-4f)))
            << c.part << " size " << mesh->bounds.size().x << " " << mesh->bounds.size().y << " "
            << mesh->bounds.size().z;
        // The shapes are centred on the origin, so it serves as the inside point.
        EXPECT_EQ(FacesTurnedIn(*mesh, Vector3(0.0f)), 0) << c.part;
        // Colours and uvs run parallel to the vertices, even for parts that name no colour.
        EXPECT_EQ(mesh->colors.size(), mesh->vertices.size());
        EXPECT_EQ(mesh->uv.size(), mesh->vertices.size());
    }
}

TEST(ModelLibrary, TheTorusFacesAwayFromItsTube) {
    ContentFolder folder;
    folder.Write("models/ring.json", R"({"parts": [{"shape": "torus", "size": [2, 0.5, 2]}]})");
    auto mesh = ModelLibrary::Bake("models/ring");
    ASSERT_TRUE(mesh);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(mesh->bounds.size(), Vector3(2, 0.5, 2), 1e-3f)));
    int wrong = 0;
    for (size_t i = 0; i < mesh->indices.size(); i += 3) {
        const Vector3 a = mesh->vertices[mesh->indices[i]];
        // Dropping y and stretching the rest to 0.75 finds the point of the centre line nearest
        // the corner, and outward is the way from there to the corner. The ring's inner edge is
        // 0.5 from the axis, so the vector being normalised is not zero.
        const Vector3 ring = glm::normalize(Vector3(a.x, 0, a.z)) * 0.75f;  // the tube's centre line
        if (glm::dot(mesh->normals[mesh->indices[i]], a - ring) <= 0.0f) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
}

// Parts that name no slot go to the first one, and a child without a colour takes its parent's, so
// the cone is matte and skin-coloured. The cone's tip is the highest point: centred at 2 and 1
// high, it ends at 2.5 before the height is varied.
TEST(ModelLibrary, SlotsBecomeSubmeshesAndColoursComeFromTheTableAndTheSeed) {
    ContentFolder folder;
    folder.Write("models/person.json", R"({
        "slots": ["matte", "glow"],
        "colors": {"skin": [[1, 0, 0], [0, 1, 0], [0, 0, 1]], "eye": "#ffffff"},
        "vary": {"height": [0.5, 1.5]},
        "parts": [
          {"shape": "box", "color": "skin", "parts": [
            {"shape": "sphere", "position": [0, 1, 0], "slot": "glow", "color": "eye"},
            {"shape": "cone", "position": [0, 2, 0]}]}]})");
    auto plain = Mesh::Find("models/person");
    ASSERT_TRUE(plain);
    EXPECT_EQ(Mesh::Find("models/person"), plain) << "baked once, registered";
    // One submesh for a slot, in the order of "slots". Asserted and not just expected, because
    // both are indexed next.
    ASSERT_EQ(plain->submeshes.size(), 2u);
    const Mesh::SubMesh matte = plain->submeshes[0], glow = plain->submeshes[1];
    // The submeshes follow one another and cover the index list without a gap: glow starts where
    // matte ends and stops where the indices stop.
    EXPECT_EQ(matte.firstIndex, 0u);
    EXPECT_EQ(glow.firstIndex, matte.indexCount);
    EXPECT_EQ(glow.firstIndex + glow.indexCount, plain->indices.size());
    // The glowing sphere is white; the box and the cone under it the first skin colour.
    for (uint32_t i = 0; i < matte.indexCount; ++i)
        EXPECT_EQ(plain->colors[plain->indices[i]], Color(1, 0, 0, 1));
    for (uint32_t i = 0; i < glow.indexCount; ++i)
        EXPECT_EQ(plain->colors[plain->indices[glow.firstIndex + i]], Color(1, 1, 1, 1));
    EXPECT_NEAR(plain->bounds.max().y, 2.5f, 1e-4f) << "seed 0 is the middle height";

    std::set<float> heights;
    std::set<std::tuple<float, float, float>> skins;
    // A bare name stands for seed 0, which takes the middle height and the first colour, so the
    // draws are tested from seed 1 on.
    for (int seed = 1; seed <= 12; ++seed) {
        auto a = ModelLibrary::Bake("models/person#" + std::to_string(seed));
        auto b = ModelLibrary::Bake("models/person#" + std::to_string(seed));
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->vertices, b->vertices) << "a seed gives the same model every time";
        EXPECT_EQ(a->colors, b->colors);
        heights.insert(a->bounds.max().y);
        // The first vertex belongs to the box, so its colour is the skin the seed drew and not the
        // white of the sphere.
        const Color skin = a->colors.front();
        skins.emplace(skin.r, skin.g, skin.b);
        // The height factor runs from 0.5 to 1.5, so the top lies between 2.5 * 0.5 = 1.25 and 2.5
        // * 1.5 = 3.75.
        EXPECT_GE(a->bounds.max().y, 1.25f - 1e-4f);
        EXPECT_LE(a->bounds.max().y, 3.75f + 1e-4f);
    }
    EXPECT_GT(heights.size(), 6u);
    EXPECT_EQ(skins.size(), 3u) << "every skin colour turns up";
}

// "use" takes a name inside models/. The colour tables are merged by key with the user's entry in
// front, so the box's cloth turns from blue to red.
TEST(ModelLibrary, UsedModelsBringTheirPartsAndColoursAndPicksFollowTheSeed) {
    ContentFolder folder;
    folder.Write("models/body.json", R"({"colors": {"cloth": [0, 0, 1], "skin": [1, 1, 0]},
        "parts": [{"shape": "box", "color": "cloth"}, {"shape": "sphere", "position": [0, 1, 0], "color": "skin"}]})");
    folder.Write("models/guard.json", R"({"colors": {"cloth": [1, 0, 0]},
        "parts": [{"use": "body", "position": [0, 0, 5]},
                  {"position": [0, 2, 0], "pick": [{}, {"shape": "cone", "color": "cloth"}]}]})");
    auto guard = ModelLibrary::Bake("models/guard");
    ASSERT_TRUE(guard);
    EXPECT_EQ(guard->colors.front(), Color(1, 0, 0, 1)) << "the user's colour wins";
    // The body sits at z = 5 and the cone at z = 0, so a picked cone would pull the centre from 5
    // to 2.5.
    EXPECT_NEAR(guard->bounds.center.z, 5.0f, 1e-4f) << "seed 0 picks the first: nothing";
    // Without the cone the sphere's top at 1.5 is the highest point, with it the cone's tip at
    // 2.5, so a limit of 2.0 tells the two picks apart.
    bool sawHat = false, sawNone = false;
    for (int seed = 1; seed <= 20; ++seed) {
        auto m = ModelLibrary::Bake("models/guard#" + std::to_string(seed));
        ASSERT_TRUE(m);
        (m->bounds.max().y > 2.0f ? sawHat : sawNone) = true;
    }
    EXPECT_TRUE(sawHat && sawNone);
}

// For example, the front corner at (0.2, 0.1) must have uv (0, 1), and the one at (-0.2, -0.1) uv
// (1, 0).
TEST(ModelLibrary, ADecalSpansItsPictureOnceTheRightWayRoundSeenFromTheFront) {
    ContentFolder folder;
    folder.Write("models/face.json",
                 R"({"parts": [{"shape": "box", "size": [0.4, 0.2, 0.01], "decal": true}]})");
    auto mesh = ModelLibrary::Bake("models/face");
    ASSERT_TRUE(mesh);
    for (size_t i = 0; i < mesh->vertices.size(); ++i) {
        // A corner is stored with the normal of its own face, so the normal picks out the front.
        // Position alone would also let in corners of the thin sides, which lie at the same
        // places.
        if (mesh->normals[i].z < 0.99f) continue;  // the front, facing +z
        const Vector3 p = mesh->vertices[i];
        // The viewer's left (the model's +x) is the picture's left; the top is v = 1.
        EXPECT_NEAR(mesh->uv[i].x, p.x > 0 ? 0.0f : 1.0f, 1e-5f);
        EXPECT_NEAR(mesh->uv[i].y, p.y > 0 ? 1.0f : 0.0f, 1e-5f);
    }
}

// The field path leads from the file's root through the nested parts to the value at fault. The
// deeply nested file is refused at the first part below level 32. The broken JSON ends after 11
// characters, so its error is at column 12, one past the end.
TEST(ModelLibrary, BadFilesLogOneLineEachNamingFileAndFieldAndNameNoMesh) {
    const struct {
        const char* file;
        std::vector<std::string> errors;
    } cases[] = {
        {R"({"parts": [{"shape": "blob"}]})",
         {"models/bad.json: field 'parts[0].shape': unknown shape \"blob\""}},
        {R"({"parts": [{"shape": "box", "size": [1, 2]}]})",
         {"models/bad.json: field 'parts[0].size': expected [x, y, z], got [1,2]"}},
        {R"({"parts": [{"shape": "box", "colour": "red"}]})",
         {"models/bad.json: field 'parts[0].colour': unknown field"}},
        {R"({"parts": [{"parts": [{"shape": "box", "color": "hat"}]}]})",
         {"models/bad.json: field 'parts[0].parts[0].color': no colour \"hat\" in \"colors\""}},
        {R"({"parts": [{"shape": "box", "slot": "glow"}]})",
         {"models/bad.json: field 'parts[0].slot': no slot \"glow\" in \"slots\""}},
        {R"({"parts": [{"shape": "box", "color": [1, "x", 0]}]})",
         {"models/bad.json: field 'parts[0].color': expected a colour ([r, g, b], [r, g, b, a] or "
          "\"#rrggbb\"), "
          "got [1,\"x\",0]"}},
        {R"({"parts": [{"use": "bad"}]})",
         {"models/bad.json: field 'parts[0].use': model \"bad\" uses itself"}},
        {R"({"parts": [{"use": "../scenes/x"}]})",
         {"models/bad.json: field 'parts[0].use': model name \"../scenes/x\" leads out of models/"}},
        {R"({"parts": [{"shape": "lathe", "points": [[0, 1]]}]})",
         {"models/bad.json: field 'parts[0].points': too few points for the shape"}},
        {R"({"parts": [{"parts": [{"parts": [{"parts": [{"parts": [{"parts": [{"parts": [{"parts": [{"parts": [{"parts": [{"parts": [{"parts": [{"parts": [{"parts": [{"parts": [{"parts": [{"parts": [{"parts": [{"parts": [{"parts": [{"parts": [{"parts": [{"parts": [{"parts": [{"parts": [{"parts": [{"parts": [{"parts": [{"parts": [{"parts": [{"parts": [{"parts": [{"parts": [{"parts": [{}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]})",
         {"models/bad.json: field "
          "'parts[0].parts[0].parts[0].parts[0].parts[0].parts[0].parts[0].parts[0].parts[0].parts[0].parts["
          "0].parts[0].parts[0].parts[0].parts[0].parts[0].parts[0].parts[0].parts[0].parts[0].parts[0]."
          "parts[0].parts[0].parts[0].parts[0].parts[0].parts[0].parts[0].parts[0].parts[0].parts[0].parts[0]"
          ".parts[0]': parts nest deeper than 32 levels"}},
        {R"({"parts": [)",
         {"models/bad.json: broken JSON at line 1, column 12: syntax error while parsing value - "
          "unexpected end of input; expected '[', '{', or a literal"}},
    };
    for (const auto& c : cases) {
        ContentFolder folder;
        // The name is the same in every case, so a failure remembered from one folder must not
        // silence the report for the next.
        folder.Write("models/bad.json", c.file);
        LogCapture log;
        EXPECT_EQ(Mesh::Find("models/bad"), nullptr) << c.file;
        EXPECT_EQ(Mesh::Find("models/bad"), nullptr) << "asked again, says nothing new";
        // Comparing the whole list also catches a follow-up message, such as a second complaint
        // about the same part.
        std::vector<std::string> errors;
        for (const auto& line : log.lines) errors.push_back(line.text);
        EXPECT_EQ(errors, c.errors) << c.file;
    }
}

TEST(ModelLibrary, ARendererDrawsTheModelItNames) {
    ContentFolder folder;
    folder.Write("models/hat.json", R"({"parts": [{"shape": "cone"}]})");
    Runtime runtime;
    GameObject* go = GameObject::Create("hat");
    auto* renderer = go->AddComponent<MeshRenderer>();
    // The renderer gets its mesh by name from the same registry as Mesh::Find, seed included, so
    // the two pointers must be equal.
    renderer->SetMesh("models/hat#4");
    ASSERT_NE(renderer->mesh(), nullptr);
    EXPECT_EQ(renderer->mesh(), Mesh::Find("models/hat#4").get());
    // The capture starts after the good model. Asking twice for the missing one then shows that
    // the failure is remembered, not looked up and logged again.
    LogCapture log;
    renderer->SetMesh("models/none");
    EXPECT_EQ(renderer->mesh(), nullptr);
    EXPECT_EQ(renderer->mesh(), nullptr);
    EXPECT_EQ(log.lines.size(), 1u) << "a missing model logs once";
}

// Object 'a' is sound, and the seed in its model's name must not be taken for part of the file
// name. Objects 'b' and 'c' each name one bad mesh and one bad material. The broken model is
// reported in two places: where the scene names it, and at the field in its own file.
TEST(ModelLibrary, ValidateRefusesMissingAndBrokenArtThatContentNames) {
    ContentFolder folder;
    folder.Write("build.json", R"({"scenes": ["scenes/a.json"]})");
    folder.Write("models/ok.json", R"({"parts": [{"shape": "box"}]})");
    folder.Write("models/broken.json", R"({"parts": [{"shape": "blob"}]})");
    folder.Write(
        "materials/cloth.json",
        R"({"shader": "Standard", "textures": [{"name": "_MainTex", "value": "textures/cloth.png"}]})");
    folder.Write("materials/plain.json", R"({"shader": "Unlit"})");
    folder.Write("scenes/a.json", R"({"objects": [
        {"id": "a", "components": [{"type": "MeshRenderer", "fields": {"mesh": "models/ok#3", "materials": [{"name": "materials/plain"}]}}]},
        {"id": "b", "components": [{"type": "MeshRenderer", "fields": {"mesh": "models/gone", "materials": [{"name": "materials/plain"}, {"name": "materials/cloth"}]}}]},
        {"id": "c", "components": [{"type": "MeshRenderer", "fields": {"mesh": "models/broken", "materials": [{"name": "materials/none"}]}}]}]})");
    std::ostringstream out;
    // The result is 1 although five problems are expected below, so it is a status and not a
    // count.
    EXPECT_EQ(ValidateContent(folder.root(), out), 1);
    const std::string text = out.str();
    // The newline is part of the search, so a line that goes on after the expected words does not
    // match.
    for (const char* line : {
             "scenes/a.json: object 'b', field 'MeshRenderer.mesh': no model \"models/gone\" "
             "(models/gone.json does not exist)",
             "scenes/a.json: object 'b', field 'MeshRenderer.materials[1]': material \"materials/cloth\": no "
             "image "
             "\"textures/cloth.png\" (textures/cloth.png does not exist)",
             "scenes/a.json: object 'c', field 'MeshRenderer.mesh': model \"models/broken\" cannot be read "
             "(models/broken.json has problems)",
             "scenes/a.json: object 'c', field 'MeshRenderer.materials[0]': no material \"materials/none\" "
             "(materials/none.json does not exist)",
             "models/broken.json: field 'parts[0].shape': unknown shape \"blob\"",
         })
        EXPECT_NE(text.find(std::string(line) + "\n"), std::string::npos) << line << "\nin:\n" << text;
    EXPECT_EQ(text.find("object 'a'"), std::string::npos) << text;
}

// The rock has one user in the level. The tree has two, under one seeded name. The shared model is
// also drawn by the main scene, which stays loaded throughout, so the level's unload must leave it
// alone.
TEST(ModelLibrary, ALevelsModelsLeaveMemoryWhenItUnloadsAndComeBackWithIt) {
    ContentFolder folder;
    folder.Write("build.json", R"({"scenes": ["scenes/main.json", "scenes/level.json"]})");
    for (const char* model : {"unload_rock", "unload_tree", "unload_shared"})
        folder.Write(std::string("models/") + model + ".json", R"({"parts": [{"shape": "box"}]})");
    // Writes one scene object with a MeshRenderer. The arguments go into the JSON unescaped, so
    // they must not contain quotes or backslashes.
    auto renderer = [](const char* id, const char* mesh) {
        return std::string(R"({"id": ")") + id +
               R"(", "components": [{"type": "MeshRenderer", "fields": {"mesh": ")" + mesh + R"("}}]})";
    };
    folder.Write("scenes/main.json", "{\"objects\": [" + renderer("s", "models/unload_shared") + "]}");
    folder.Write("scenes/level.json", "{\"objects\": [" + renderer("r", "models/unload_rock") + ", " +
                                          renderer("t", "models/unload_tree#2") + ", " +
                                          renderer("u", "models/unload_tree#2") + ", " +
                                          renderer("s", "models/unload_shared") + "]}");
    Runtime runtime;
    ASSERT_TRUE(SceneManager::LoadScene(0));
    // Steps until the operation is done, but for at most 100 frames, so one that never finishes
    // fails the assert around the call instead of hanging the test.
    auto run = [&](AsyncOperation op) {
        for (int frame = 0; frame < 100 && !op.isDone(); ++frame) runtime.Step(1.0 / 60.0);
        return op.isDone();
    };
    ASSERT_TRUE(run(SceneManager::LoadSceneAsync(1, LoadSceneMode::Additive)));
    // Weak pointers, because a shared one held here would keep the mesh alive and hide whether the
    // unload let go of it. The temporary that Find returns is gone at the end of each statement.
    const std::weak_ptr<const Mesh> rock = Mesh::Find("models/unload_rock");
    const std::weak_ptr<const Mesh> tree = Mesh::Find("models/unload_tree#2");
    const std::weak_ptr<const Mesh> shared = Mesh::Find("models/unload_shared");
    // Without this check a mesh that was never there would pass for one that was released.
    ASSERT_FALSE(rock.expired() || tree.expired() || shared.expired());
    // Plain addresses, to compare with those reported later. They are not followed after the
    // unload, when the rock no longer exists.
    const Mesh* const rockAt = rock.lock().get();
    const Mesh* const sharedAt = shared.lock().get();
    std::set<const Mesh*> released;  // meshes earlier tests left may go too
    // Subscribed after the level is loaded, so what is collected comes from the unload and what
    // follows it.
    Subscription watch = Mesh::Released().Subscribe([&](const Mesh& m) { released.insert(&m); });

    ASSERT_TRUE(run(SceneManager::UnloadSceneAsync(1)));
    EXPECT_TRUE(rock.expired());
    EXPECT_TRUE(tree.expired()) << "both renderers of the seeded model are gone";
    EXPECT_FALSE(shared.expired()) << "the main scene still draws it";
    EXPECT_TRUE(released.contains(rockAt)) << "told before it goes";
    EXPECT_FALSE(released.contains(sharedAt));

    // Loaded again, the level bakes its models anew.
    ASSERT_TRUE(run(SceneManager::LoadSceneAsync(1, LoadSceneMode::Additive)));
    // Every object of this level was written with a MeshRenderer, so the loop can use the
    // component without testing it for null.
    const Scene* level = SceneManager::GetSceneByBuildIndex(1);
    ASSERT_TRUE(level);
    for (const auto& o : level->objects())
        EXPECT_NE(o->GetComponent<MeshRenderer>()->mesh(), nullptr) << o->name();
    EXPECT_NE(Mesh::Find("models/unload_rock"), nullptr);
}

// Neither mesh is named by a scene: one has no file to be baked from again, and the other's user
// is a template. A clean-up that went by the scenes' renderers alone would drop both.
TEST(ModelLibrary, MeshesRegisteredByHandAndTemplatesModelsStayAfterAnUnload) {
    ContentFolder folder;
    folder.Write("build.json", R"({"scenes": ["scenes/main.json", "scenes/level.json"]})");
    folder.Write("models/unload_kept.json", R"({"parts": [{"shape": "box"}]})");
    folder.Write(
        "templates/prop.json",
        R"({"objects": [{"id": "p", "components": [{"type": "MeshRenderer", "fields": {"mesh": "models/unload_kept"}}]}]})");
    folder.Write("scenes/main.json", R"({"objects": []})");
    // The level's renderer names no mesh, so the unload also meets a renderer with nothing to give
    // back.
    folder.Write("scenes/level.json",
                 R"({"objects": [{"id": "spawner", "components": [{"type": "MeshRenderer"}]}]})");
    Runtime runtime;
    ASSERT_TRUE(SceneManager::LoadScene(0));
    std::string problem;
    GameObject* prop = content::LoadTemplateRoot("templates/prop.json", problem);
    ASSERT_TRUE(prop) << problem;
    auto handMade = std::make_shared<Mesh>();
    Mesh::Register("unload_by_hand", handMade);
    const std::weak_ptr<const Mesh> byHand = handMade;
    // From here on the test holds no reference of its own, so the weak pointer expires if the
    // unload drops the registered mesh.
    handMade.reset();
    const std::weak_ptr<const Mesh> kept = Mesh::Find("models/unload_kept");

    // Loading a second scene and unloading it sets off the clean-up that both meshes have to
    // outlast, while the main scene stays loaded.
    auto op = SceneManager::LoadSceneAsync(1, LoadSceneMode::Additive);
    for (int frame = 0; frame < 100 && !op.isDone(); ++frame) runtime.Step(1.0 / 60.0);
    op = SceneManager::UnloadSceneAsync(1);
    for (int frame = 0; frame < 100 && !op.isDone(); ++frame) runtime.Step(1.0 / 60.0);
    ASSERT_TRUE(op.isDone());
    EXPECT_FALSE(byHand.expired()) << "nothing could make it again";
    EXPECT_FALSE(kept.expired()) << "a loaded template still uses it";
}

// A rigged figure bakes a mesh a joint: each holds its own parts, a mirrored pair lands on both
// sides' joints, children inherit their parent's joint, and a joint no part has names no mesh.
TEST(ModelLibrary, AJointBakesOnlyItsPartsInTheWholeModelsFrame) {
    ContentFolder folder;
    // "mirror" on the ArmR part makes a second arm at x = -0.3 that belongs to ArmL, a joint the
    // file does not spell out. The seed draws one of the three cloth colours.
    folder.Write("models/figure.json", R"({"colors": {"cloth": ["#ff0000", "#00ff00", "#0000ff"]}, "parts": [
        {"joint": "Torso", "shape": "box", "size": [0.4, 0.6, 0.2], "position": [0, 1.2, 0], "color": "cloth"},
        {"joint": "ArmR", "mirror": true, "parts": [
            {"shape": "box", "size": [0.1, 0.5, 0.1], "position": [0.3, 1.2, 0], "color": "cloth"}]}]})");
    LogCapture log;
    const auto whole = ModelLibrary::Bake("models/figure#2");
    const auto torso = ModelLibrary::Bake("models/figure@Torso#2");
    const auto right = ModelLibrary::Bake("models/figure@ArmR#2");
    const auto left = ModelLibrary::Bake("models/figure@ArmL#2");
    ASSERT_TRUE(whole && torso && right && left) << (log.lines.empty() ? "" : log.lines[0].text);
    // The pieces' indices add up to the whole model's, so no part is dropped or baked into two
    // joints.
    EXPECT_EQ(torso->indices.size() + right->indices.size() + left->indices.size(), whole->indices.size());
    EXPECT_EQ(right->indices.size(), left->indices.size());
    EXPECT_NEAR(right->bounds.center.x, 0.3f, 1e-4f) << "in the model's frame, not the joint's";
    EXPECT_NEAR(left->bounds.center.x, -0.3f, 1e-4f);
    // With three colours to draw from, a draw made separately for each joint could give the torso
    // and the arm different cloth.
    EXPECT_EQ(right->colors[0], torso->colors[0]) << "one seed, one look across the pieces";

    EXPECT_EQ(ModelLibrary::Bake("models/figure@Tail#2"), nullptr);
    EXPECT_TRUE(log.HasError("Model 'models/figure@Tail#2' has no part of joint 'Tail'"));
    EXPECT_EQ(ModelLibrary::Problem("models/figure@Tail"),
              "model \"models/figure@Tail\": models/figure.json has no part of joint \"Tail\"");
    // Problem returns the fault as text, or an empty string for a good name. ArmL passes because
    // mirrored joints count, and the seed does not get in the way.
    EXPECT_EQ(ModelLibrary::Problem("models/figure@ArmL#4"), "");
}

// The number of sides follows a part's final size and is lowered, never raised. Spheres of 1 and
// 0.25 keep the default twelve sides, one of 0.04 drops to six, and four authored sides stay four.
TEST(ModelLibrary, SmallPartsGetFewerSidesAndNeverMoreThanAuthored) {
    // EXPECT and not ASSERT, because a failed ASSERT_TRUE returns without a value, which a lambda
    // that returns a count cannot do. A failed bake counts as 0 triangles.
    const auto triangles = [](const std::string& parts) {
        ContentFolder folder;
        folder.Write("models/m.json", R"({"parts": [)" + parts + "]}");
        auto mesh = ModelLibrary::Bake("models/m");
        EXPECT_TRUE(mesh) << parts;
        return mesh ? mesh->indices.size() / 3 : 0;
    };
    // The reference counts come from real bakes, so the test does not depend on how many triangles
    // a sphere of so many sides is built from.
    const size_t headSized = triangles(R"({"shape": "sphere", "size": [0.25, 0.25, 0.25]})");
    const size_t sixSided = triangles(R"({"shape": "sphere", "size": [0.25, 0.25, 0.25], "segments": 6})");
    // The group's scale of 0.1 times the sphere's 0.4 is 0.04, the same final size as the plain
    // small sphere, so both must come out alike.
    const struct {
        const char* parts;
        size_t expected;
    } cases[] = {
        {R"({"shape": "sphere", "size": [1, 1, 1]})", headSized},  // twelve sides either way
        {R"({"shape": "sphere", "size": [0.04, 0.04, 0.04]})", sixSided},
        // Small by its parent's scale, or by the seeded build, counts the same.
        {R"({"shape": "group", "scale": [0.1, 0.1, 0.1], "parts": [{"shape": "sphere", "size": [0.4, 0.4, 0.4]}]})",
         sixSided},
        // Fewer sides than the fewest, as authored, stay.
        {R"({"shape": "sphere", "size": [0.04, 0.04, 0.04], "segments": 4})",
         triangles(R"({"shape": "sphere", "size": [1, 1, 1], "segments": 4})")},
    };
    for (const auto& c : cases) EXPECT_EQ(triangles(c.parts), c.expected) << c.parts;
    // If both references were equal, the cases above could not tell a reduced sphere from a full
    // one.
    EXPECT_LT(sixSided, headSized);
}

// `lowDetail` is a second, coarser mesh carried by the full one. It has to be able to stand in for
// it, so slots, colours and size must agree and just the triangles may go down.
TEST(ModelLibrary, TheCoarseBakeKeepsSlotsColoursAndSizeWithFewerTriangles) {
    ContentFolder folder;
    folder.Write("models/person.json",
                 R"({"slots": ["skin", "cloth"], "colors": {"shirt": [[1, 0, 0], [0, 0, 1]]},
        "parts": [
          {"shape": "box", "size": [0.4, 0.5, 0.25], "bevel": 0.03, "slot": "cloth", "color": "shirt", "joint": "Torso"},
          {"shape": "sphere", "size": [0.25, 0.25, 0.25], "position": [0, 0.4, 0], "slot": "skin", "joint": "Head"},
          {"shape": "capsule", "size": [0.3, 0.5, 0.3], "position": [0, -0.5, 0], "color": [0.2, 0.2, 0.2], "slot": "cloth"}]})");
    folder.Write("models/crate.json", R"({"parts": [{"shape": "box", "size": [1, 1, 1], "bevel": 0.1}]})");
    // The Torso piece has nothing in the skin slot, so it tests that an empty submesh keeps its
    // place in both meshes.
    for (const char* name : {"models/person#7", "models/person@Torso#7"}) {
        auto mesh = ModelLibrary::Bake(name);
        ASSERT_TRUE(mesh && mesh->lowDetail) << name;
        const Mesh& low = *mesh->lowDetail;
        // Fewer than three quarters of the triangles, written in whole numbers: a mesh of 400
        // needs a coarse one of fewer than 300.
        EXPECT_LT(low.indices.size() * 4, mesh->indices.size() * 3) << name;
        // A submesh's position is its slot, so a missing or extra one would shift the slots after
        // it.
        ASSERT_EQ(low.submeshes.size(), mesh->submeshes.size()) << name;
        for (size_t s = 0; s < low.submeshes.size(); ++s)
            EXPECT_EQ(low.submeshes[s].indexCount == 0, mesh->submeshes[s].indexCount == 0)
                << name << " slot " << s;
        // Fewer sides and a lost bevel shave a little off the outline; 0.06 on an axis is the room
        // left for that.
        EXPECT_TRUE(glm::all(glm::epsilonEqual(low.bounds.size(), mesh->bounds.size(), 0.06f))) << name;
        // The two meshes differ in vertex count, so the sets compare which colours occur and not
        // how often.
        std::set<std::tuple<float, float, float>> fine, coarse;
        for (const Color& c : mesh->colors) fine.emplace(c.r, c.g, c.b);
        for (const Color& c : low.colors) coarse.emplace(c.r, c.g, c.b);
        EXPECT_EQ(coarse, fine) << name << ": the seed's colours";
    }
    // Nothing to save on a crate this size: no second bake.
    auto crate = ModelLibrary::Bake("models/crate");
    ASSERT_TRUE(crate);
    EXPECT_FALSE(crate->lowDetail);
}
