// The people of the shipped content move their limbs: body templates loaded from content/,
// posed by content/poses.json, as the renderer gathers them for a frame.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/gl/ProceduralPoses.h"
#include "engine/gl/SceneFrame.h"
#include "engine/model/ModelFile.h"
#include "engine/model/ModelLibrary.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/Abductee.h"
#include "game/characters/CharacterBody.h"
#include "game/common/CharacterAnim.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

constexpr const char* kBodies[] = {"templates/body_human.json",   "templates/body_stoneage.json",
                                   "templates/body_egypt.json",   "templates/body_middleages.json",
                                   "templates/body_pirates.json", "templates/body_wildwest.json",
                                   "templates/body_city.json"};
constexpr float kAt = 10.0f;  // people stand here, away from the templates' own copies

GameObject* Find(GameObject& root, std::string_view name) {
    if (root.name() == name) return &root;
    for (Transform* child : root.transform().children())
        if (GameObject* found = Find(child->gameObject(), name)) return found;
    return nullptr;
}

void Renderers(GameObject& root, std::vector<GameObject*>& out) {
    if (root.GetComponent<MeshRenderer>()) out.push_back(&root);
    for (Transform* child : root.transform().children()) Renderers(child->gameObject(), out);
}

float Apart(const Matrix4x4& a, const Matrix4x4& b) {
    float most = 0.0f;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) most = std::max(most, std::abs(a[c][r] - b[c][r]));
    return most;
}

class PeopleRig : public ::testing::Test {
  protected:
    void SetUp() override {
        Content::SetRoot(PELLOWICK_SOURCE_DIR "/content");
        ModelLibrary::Install();
        ASSERT_TRUE(PoseTable::current().Load("poses.json"));
        runtime.SetActiveScene(runtime.CreateScene("people", 1));
    }
    void TearDown() override {
        PoseTable::current() = {};
        Content::SetRoot({});
    }

    // A person from the template, standing at kAt and showing the animation.
    GameObject* Person(const char* file, game::CharacterAnim anim) {
        GameObject* source = Content::LoadTemplate(file);
        if (!source) return nullptr;
        GameObject* person = Instantiate(*source, Vector3(kAt, 0, 0), Quaternion(1, 0, 0, 0));
        person->GetComponent<Animator>()->SetInteger("AnimInt", static_cast<int>(anim));
        return person;
    }

    // The drawn matrix of the renderer on `part` at game time `t`.
    Matrix4x4 Drawn(GameObject& part, double t) {
        frame.Gather(t);
        const Mesh* mesh = part.GetComponent<MeshRenderer>()->drawnMesh();
        for (const MeshItem& item : frame.meshes)
            if (item.mesh == mesh && std::abs(item.model[3].x - kAt) < 2.0f) return item.model;
        ADD_FAILURE() << part.name() << " is not drawn";
        return Matrix4x4(1.0f);
    }

    Runtime runtime;
    SceneFrame frame;
};

}  // namespace

TEST_F(PeopleRig, AWavingPersonMovesTheArmInThePictureAndNotInTheGame) {
    for (const char* file : kBodies) {
        SCOPED_TRACE(file);
        GameObject* person = Person(file, game::CharacterAnim::Wave);
        ASSERT_TRUE(person);
        GameObject* torso = Find(*person, "Torso");
        GameObject* forearm = Find(*person, "ForearmR");
        ASSERT_TRUE(torso && forearm);
        const Matrix4x4 torsoBefore = torso->transform().localToWorldMatrix();

        // Over half a wave (a quarter and a half of its 1.4 Hz cycle later), whatever the
        // person's own phase.
        const Matrix4x4 early = Drawn(*forearm, 0.3);
        EXPECT_GT(std::max(Apart(early, Drawn(*forearm, 0.3 + 0.25 / 1.4)),
                           Apart(early, Drawn(*forearm, 0.3 + 0.5 / 1.4))),
                  0.1f)
            << "the forearm waves to and fro";
        EXPECT_GT(Apart(early, forearm->transform().localToWorldMatrix()), 0.5f) << "the arm is raised";
        EXPECT_EQ(torso->transform().localToWorldMatrix(), torsoBefore) << "the pose moves the picture only";
        EXPECT_EQ(forearm->transform().localPosition(), Vector3(0.0f));

        // The scanner swaps the layers of the listed meshes: every piece must be listed.
        const auto* body = person->GetComponent<game::CharacterBody>();
        ASSERT_TRUE(body);
        std::vector<GameObject*> parts;
        Renderers(*person, parts);
        for (GameObject* part : parts)
            EXPECT_TRUE(std::any_of(body->meshGOs.begin(), body->meshGOs.end(),
                                    [&](const Ref<GameObject>& r) { return r.Get() == part; }))
                << part->name() << " keeps its layer when the scanner passes";
        Destroy(person);
        runtime.Step(1.0 / 60);
    }
}

TEST_F(PeopleRig, AnUnknownAnimationShowsIdleAndSaysSoOnce) {
    GameObject* person = Person("templates/body_stoneage.json", static_cast<game::CharacterAnim>(999));
    ASSERT_TRUE(person);
    GameObject* arm = Find(*person, "ArmR");
    testing_support::LogCapture log;
    const Matrix4x4 unknown = Drawn(*arm, 1.0);
    Drawn(*arm, 1.5);
    person->GetComponent<Animator>()->SetInteger("AnimInt", static_cast<int>(game::CharacterAnim::Idle));
    EXPECT_EQ(Drawn(*arm, 1.0), unknown);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text, "No pose for AnimInt 999; showing pose 0 ('Outside')");
}

// The pieces of a person bake from one model: together, for any look, they are the whole
// costume, so no part of it is left off the rig.
TEST_F(PeopleRig, EveryErasPiecesMakeUpItsWholeCostume) {
    for (const char* era : {"stone", "egypt", "medieval", "pirate", "west", "city"})
        for (int seed : {1, 5, 11, 16}) {
            const std::string model = fmt::format("models/body_{}", era);
            const auto whole = ModelLibrary::Bake(fmt::format("{}#{}", model, seed));
            ASSERT_TRUE(whole) << model;
            size_t pieces = 0;
            for (const RigJoint& joint : PoseTable::current().joints)
                if (joint.name != "Head")
                    if (auto mesh = ModelLibrary::Bake(fmt::format("{}@{}#{}", model, joint.name, seed)))
                        pieces += mesh->indices.size();
            EXPECT_EQ(pieces, whole->indices.size()) << model << "#" << seed;
        }
}

// Through the scanner the inside stands where the outside does: both hang from one person and
// must draw every shared piece with the same matrix, whatever the pose and the moment.
TEST_F(PeopleRig, TheXrayInsideFollowsTheOutsidesPose) {
    constexpr const char* kInsides[] = {"templates/inside_skeleton.json",
                                        "templates/inside_infected_head.json", "templates/inside_alien.json",
                                        "templates/inside_alien_purple.json",
                                        "templates/inside_alien_robot.json"};
    for (const char* file : kInsides)
        for (const game::CharacterAnim anim : {game::CharacterAnim::Wave, game::CharacterAnim::DanceClap}) {
            SCOPED_TRACE(fmt::format("{} in pose {}", file, static_cast<int>(anim)));
            GameObject* holder = GameObject::Create("Person");
            holder->transform().SetPosition(Vector3(kAt, 0, 0));
            GameObject* outsideSource = Content::LoadTemplate("templates/body_city.json");
            GameObject* insideSource = Content::LoadTemplate(file);
            ASSERT_TRUE(outsideSource && insideSource);
            GameObject* outside = Instantiate(*outsideSource, &holder->transform());
            GameObject* inside = Instantiate(*insideSource, &holder->transform());
            for (GameObject* body : {outside, inside})
                body->GetComponent<Animator>()->SetInteger("AnimInt", static_cast<int>(anim));
            for (const char* piece : {"ArmR", "ForearmL", "ShinR", "Head"}) {
                GameObject* out = Find(*outside, piece);
                GameObject* in = Find(*inside, piece);
                ASSERT_TRUE(out && in) << piece;
                for (const double t : {0.4, 1.1})
                    EXPECT_LT(Apart(Drawn(*out, t), Drawn(*in, t)), 1e-4f) << piece << " at " << t;
            }
            GameObject* forearm = Find(*inside, "ForearmR");
            EXPECT_GT(std::max(Apart(Drawn(*forearm, 0.4), Drawn(*forearm, 0.6)),
                               Apart(Drawn(*forearm, 0.4), Drawn(*forearm, 0.8))),
                      0.02f)
                << "the inside's arm swings";
            Destroy(holder);
            runtime.Step(1.0 / 60);
        }
}

// The insides bake their pieces from one model each: together they are the whole body.
TEST_F(PeopleRig, EveryInsidesPiecesMakeUpItsWholeBody) {
    for (const char* model :
         {"skeleton_body", "alien_body", "alien_purple_body", "alien_robot_body", "king_body"}) {
        const auto whole = ModelLibrary::Bake(fmt::format("models/{}", model));
        const auto file = ModelFile::Read(model);
        ASSERT_TRUE(whole && file) << model;
        size_t pieces = 0;
        for (const RigJoint& joint : PoseTable::current().joints)
            if (file->HasJoint(joint.name))  // the aliens' fingers go with the forearm
                if (auto mesh = ModelLibrary::Bake(fmt::format("models/{}@{}", model, joint.name)))
                    pieces += mesh->indices.size();
        EXPECT_EQ(pieces, whole->indices.size()) << model;
    }
}

// The captives of the UFOs and pods, as the level compiler writes them: the era's own rigged
// person, posed like everybody else and out of the gun's reach.
TEST_F(PeopleRig, TheCaptivesAreTheErasOwnPeople) {
    struct Level {
        const char* scene;
        const char* model;
    };
    for (const Level& level : {Level{"scenes/campaign/2-egypt_6.json", "models/body_egypt@"},
                               Level{"scenes/campaign/4-pirates_6.json", "models/body_pirate@"},
                               Level{"scenes/campaign/6-city_4.json", "models/body_city@"}}) {
        SCOPED_TRACE(level.scene);
        Scene* scene = Content::LoadScene(level.scene);
        ASSERT_TRUE(scene);
        int captives = 0;
        for (const auto& o : scene->objects()) {
            const auto* abductee = o->GetComponent<game::Abductee>();
            if (!abductee) continue;
            ++captives;
            game::CharacterBody* body = abductee->body.Get();
            ASSERT_TRUE(body && body->anim) << o->name();
            EXPECT_TRUE(body->zappables.empty()) << o->name();
            GameObject* forearm = Find(body->gameObject(), "ForearmR");
            ASSERT_TRUE(forearm && forearm->transform().parent()->gameObject().name() == "ArmR") << o->name();
            EXPECT_TRUE(forearm->GetComponent<MeshRenderer>()->meshName().starts_with(level.model))
                << o->name();
            EXPECT_FALSE(Find(body->gameObject(), "Hit Collider")) << o->name();
        }
        EXPECT_GT(captives, 0);
    }
}

// The Alien King, as the level compiler writes him into each of his levels: rigged like the
// people, so his idle, his walk, his attack and his rant move his limbs, and every piece goes to
// everyone's view when he breaks out.
TEST_F(PeopleRig, TheAlienKingMovesHisLimbs) {
    Scene* scene = Content::LoadScene("scenes/campaign/4-pirates_6.json");
    ASSERT_TRUE(scene);
    game::CharacterBody* body = nullptr;
    for (const auto& o : scene->objects())
        if (o->name() == "Alien King" && o->GetComponent<game::CharacterBody>())
            body = o->GetComponent<game::CharacterBody>();
    ASSERT_TRUE(body && body->anim);
    GameObject& king = body->gameObject();
    king.transform().SetPosition(Vector3(kAt, 0, 0));
    GameObject* arm = Find(king, "ArmR");
    GameObject* forearm = Find(king, "ForearmR");
    GameObject* leg = Find(king, "LegL");
    GameObject* shin = Find(king, "ShinL");
    ASSERT_TRUE(arm && forearm && leg && shin);
    EXPECT_EQ(forearm->transform().parent(), &arm->transform()) << "the nesting is the skeleton";
    EXPECT_EQ(shin->transform().parent(), &leg->transform());

    struct Case {
        game::CharacterAnim anim;
        GameObject* piece;
        float swing;  // least change of its drawn matrix over half a cycle
        float held;   // least distance from where it stands unposed
    };
    for (const Case c : {Case{game::CharacterAnim::Idle, arm, 0.005f, 0.0f},
                         Case{game::CharacterAnim::Movement, leg, 0.2f, 0.0f},
                         Case{game::CharacterAnim::Movement, arm, 0.2f, 0.0f},
                         Case{game::CharacterAnim::DrawGun, arm, 0.0f, 1.0f},
                         Case{game::CharacterAnim::StandAngry, forearm, 0.0f, 1.0f}}) {
        SCOPED_TRACE(fmt::format("{} in pose {}", c.piece->name(), static_cast<int>(c.anim)));
        body->anim->SetInteger("AnimInt", static_cast<int>(c.anim));
        body->anim->SetFloat("Speed", 1.0f);
        const Matrix4x4 early = Drawn(*c.piece, 0.3);
        float most = 0.0f;
        for (const double later : {0.6, 0.9, 1.2, 1.5})
            most = std::max(most, Apart(early, Drawn(*c.piece, later)));
        EXPECT_GE(most, c.swing);
        EXPECT_GE(Apart(early, c.piece->transform().localToWorldMatrix()), c.held);
    }

    std::vector<GameObject*> parts;
    Renderers(king, parts);
    EXPECT_GE(parts.size(), 13u);
    for (GameObject* part : parts)
        EXPECT_TRUE(std::any_of(body->meshGOs.begin(), body->meshGOs.end(),
                                [&](const Ref<GameObject>& r) { return r.Get() == part; }))
            << part->name() << " keeps its layer when he breaks out";
}

// The Egyptian headdress (the striped gold nemes) covers the crown: seen from above (a person
// ducking, a raised view) the hair of the head beneath must not poke through its top as a dark
// patch, so the highest point of every look that wears it is the headdress's gold.
TEST_F(PeopleRig, NoHairShowsThroughTheEgyptianHeaddress) {
    const auto near = [](const Color& c, float r, float g, float b) {
        return std::abs(c.r - r) < 0.01f && std::abs(c.g - g) < 0.01f && std::abs(c.b - b) < 0.01f;
    };
    const auto gold = [&](const Color& c) { return near(c, 0xe2 / 255.0f, 0xb3 / 255.0f, 0x3a / 255.0f); };
    const auto lapis = [&](const Color& c) { return near(c, 0x2a / 255.0f, 0x4f / 255.0f, 0xa8 / 255.0f); };
    int worn = 0;
    for (int seed = 1; seed <= 16; ++seed) {
        const std::string name = fmt::format("models/head_egypt#{}", seed);
        const auto head = ModelLibrary::Bake(name);
        ASSERT_TRUE(head && head->colors.size() == head->vertices.size()) << name;
        if (std::none_of(head->colors.begin(), head->colors.end(), lapis)) continue;  // no nemes
        ++worn;
        size_t top = 0;
        for (size_t i = 1; i < head->vertices.size(); ++i)
            if (head->vertices[i].y > head->vertices[top].y) top = i;
        EXPECT_TRUE(gold(head->colors[top])) << name << ": the hair beneath pokes through the headdress";
    }
    EXPECT_GT(worn, 0);
}

// A strongly bent arm stays whole: through the scanner the skeleton's forearm meets its upper arm
// at the elbow however far the pose bends it.
TEST_F(PeopleRig, TheSkeletonsElbowClosesWhenTheArmBends) {
    GameObject* source = Content::LoadTemplate("templates/inside_skeleton.json");
    ASSERT_TRUE(source);
    GameObject* skeleton = Instantiate(*source, Vector3(kAt, 0, 0), Quaternion(1, 0, 0, 0));
    GameObject* arm = Find(*skeleton, "ArmR");
    GameObject* forearm = Find(*skeleton, "ForearmR");
    ASSERT_TRUE(arm && forearm);
    const auto placed = [&](GameObject& part) {
        std::vector<Vector3> points;
        const Matrix4x4 m = Drawn(part, 1.0);
        for (const Vector3& v : part.GetComponent<MeshRenderer>()->drawnMesh()->vertices)
            points.push_back(Vector3(m * Vector4(v, 1.0f)));
        return points;
    };
    for (const game::CharacterAnim anim :
         {game::CharacterAnim::Idle, game::CharacterAnim::StandAngry, game::CharacterAnim::Duck}) {
        SCOPED_TRACE(static_cast<int>(anim));
        skeleton->GetComponent<Animator>()->SetInteger("AnimInt", static_cast<int>(anim));
        const std::vector<Vector3> upper = placed(*arm), lower = placed(*forearm);
        float gap = 1e9f;
        for (const Vector3& a : upper)
            for (const Vector3& b : lower) gap = std::min(gap, glm::length(a - b));
        EXPECT_LT(gap, 0.012f) << "metres between the upper arm and the forearm";
    }
}
