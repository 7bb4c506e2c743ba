#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/characters/CollectablePowerCrystal.h"
#include "game/common/Constants.h"
#include "game/tools/ToolWorld.h"
#include "game/ui/UINumberUpdateAndAnim.h"
#include "support/LogCapture.h"

using engine::Vector3;
using game::CollectablePowerCrystal;
using game::Constants;
using game_test::kStep;

namespace {

constexpr Vector3 kInFront{0.0f, 0.0f, 10.0f};  // on the line from the camera through the scanner
constexpr Vector3 kAside{100.0f, 0.0f, 0.0f};   // where no sample point looks

// A crystal with a mesh, a ghost, a light and sparks: kept aside as the level starts, in level 1
// of a funnel whose scene numbers are 2, 3, 4 (so its scene is 3), with a scan level's scanner
// out and its screen on. The small crystal counter is hidden, so the numbers it is given queue.
struct CrystalWorld : tools_test::ToolWorld {
    game::LevelManager* manager = nullptr;
    game::UINumberUpdateAndAnim* counter = nullptr;
    CollectablePowerCrystal* crystal = nullptr;
    engine::Ref<engine::GameObject> crystalObject;
    engine::GameObject* mesh = nullptr;
    engine::GameObject* ghost = nullptr;
    engine::Light* light = nullptr;
    engine::ParticleSystem* sparks = nullptr;

    struct Options {
        bool withManager = true;
        bool collectedBefore = false;
        int section = 0;
        float collectionTime = 1.0f;
    };

    explicit CrystalWorld(Options o) {
        w.level->sections.resize(2);
        if (o.withManager) {
            auto* m = engine::GameObject::Create("Manager");
            manager = m->AddComponent<game::LevelManager>();
            manager->sceneLoaded = true;
            manager->SetEnabled(false);
            manager->levelFunnels.push_back({"test", {2, 3, 4}, nullptr});
            manager->currentLevelNo = 1;
            if (o.collectedBefore) manager->collectedCrystals = {3};
            game::GameControl::levelManager = manager;
        }
        auto* counterObject = engine::GameObject::Create("GemCount");
        counterObject->SetActive(false);
        counter = counterObject->AddComponent<game::UINumberUpdateAndAnim>();
        w.ui->gemCountUIText_Small = counter;
        sounds->collectCrystalSFX =
            game::AudioClipInfo(engine::AudioClipLibrary::Declare("collectCrystal", 0.5f));

        auto* root = engine::GameObject::Create("Crystal");
        crystalObject = root;
        root->transform().SetPosition(kAside);
        root->AddComponent<engine::SphereCollider>()->radius = 1.0f;
        mesh = engine::GameObject::Create("Mesh", &root->transform());
        mesh->transform().SetLocalScale(Vector3(0.5f));
        ghost = engine::GameObject::Create("Ghost", &root->transform());
        light = engine::GameObject::Create("Light", &root->transform())->AddComponent<engine::Light>();
        light->intensity = 2.0f;
        sparks =
            engine::GameObject::Create("Sparks", &root->transform())->AddComponent<engine::ParticleSystem>();
        sparks->playOnAwake = false;
        crystal = root->AddComponent<CollectablePowerCrystal>();
        crystal->mySection = o.section;
        crystal->collectionTime = o.collectionTime;
        crystal->meshGO = mesh;
        crystal->collectedMeshGO = ghost;
        crystal->crystalLight = light;
        crystal->gemSparks = sparks;

        scanner->rayCastStartOffset = {Vector3(0.0f)};
        scanner->rayCastRadius = {0.5f};
        Step();
    }

    bool Listed() const { return w.level->GetCollectableFromList(crystalObject.Get()) == crystal; }
    void ScannerOn() {
        game::PlayerInput::OnScannerControl.Invoke(true, {0.0f, 0.0f, 1.0f});
        Step(20);  // the glide and the fade are over
    }
    void Place(const Vector3& p) { crystalObject->transform().SetPosition(p); }
};

// Frames of summing the fixed step, the first frame counting once, until the sum exceeds `t`:
// the frame on which the scanner collects.
int FramesToExceed(float t) {
    const float dt = static_cast<float>(kStep);
    float sum = dt;
    int frames = 1;
    while (!(sum > t)) {
        sum += dt;
        ++frames;
    }
    return frames;
}

}  // namespace

TEST(PowerCrystalStartUp, ShowsTheCrystalOrItsGhostOnlyThroughTheScanner) {
    for (bool before : {false, true}) {
        SCOPED_TRACE(before);
        CrystalWorld t({.collectedBefore = before});
        EXPECT_EQ(t.crystal->collected, before);
        EXPECT_EQ(t.mesh->activeSelf(), !before);
        EXPECT_EQ(t.ghost->activeSelf(), before);
        EXPECT_EQ((before ? t.ghost : t.mesh)->layer(), Constants::layerInside);
        if (before) {
            EXPECT_EQ(t.ghost->transform().localScale(), Vector3(0.5f));
        }
        EXPECT_EQ(t.sparks->transform().localScale(), Vector3(0.5f));
        EXPECT_EQ(t.crystalObject->layer(), game::Collectable::kCollectableLayer);
        EXPECT_TRUE(t.Listed());
    }
}

// A crystal of a later section registers there and still spins while it waits; only the mesh on
// show turns.
TEST(PowerCrystalSpin, TheShownMeshTurnsAboutItsOwnAxesInAnySection) {
    const struct {
        int section;
        bool before;
    } cases[] = {{0, false}, {1, false}, {1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section * 10 + c.before);
        CrystalWorld t({.collectedBefore = c.before, .section = c.section});
        const bool listedThere =
            std::any_of(t.w.level->sections[static_cast<size_t>(c.section)].collectableList.begin(),
                        t.w.level->sections[static_cast<size_t>(c.section)].collectableList.end(),
                        [&](const game::CollectableEntry& e) { return e.collectable.Get() == t.crystal; });
        EXPECT_TRUE(listedThere);
        EXPECT_EQ(t.Listed(), c.section == 0);  // found only while its section is on

        engine::GameObject* shown = c.before ? t.ghost : t.mesh;
        engine::GameObject* other = c.before ? t.mesh : t.ghost;
        shown->transform().SetLocalRotation(engine::Euler(0.0f, 0.0f, 90.0f));
        t.crystal->rotateVector = {0.0f, 90.0f, 0.0f};
        t.Step(30);
        const engine::Quaternion expected =
            engine::Euler(0.0f, 0.0f, 90.0f) * engine::Euler(0.0f, 45.0f, 0.0f);
        EXPECT_TRUE(tools_test::Near(shown->transform().localRotation(), expected));
        EXPECT_TRUE(tools_test::Near(other->transform().localRotation(), engine::Quaternion(1, 0, 0, 0)));
    }
}

// Collected on the first frame at which more than the collection time has been summed.
TEST(PowerCrystalUnderTheScanner, IsCollectedOnceTheCollectionTimeIsExceeded) {
    for (float time : {0.5f, 1.5f}) {
        SCOPED_TRACE(time);
        CrystalWorld t({.collectionTime = time});
        t.ScannerOn();
        t.Place(kInFront);
        const int frames = FramesToExceed(time);
        t.Step(frames - 1);
        EXPECT_TRUE(t.Listed());
        EXPECT_TRUE(t.manager->collectedCrystals.empty());
        t.Step();
        EXPECT_FALSE(t.Listed());
        EXPECT_EQ(t.manager->collectedCrystals, std::vector<int>{3});
        EXPECT_EQ(t.scanner->currentCollectedTime, 0.0f);
        // Still in front, but off the list: nothing more is collected and progress stays at 0.
        t.Step(3);
        EXPECT_EQ(t.scanner->currentCollectedTime, 0.0f);
        EXPECT_EQ(t.manager->collectedCrystals.size(), 1u);
    }
}

// Moving off after 1 s of a 2 s collection and back 0.1 s later resumes at 0.6 s (4 s lost per
// second); coming back to another collectable starts it afresh.
TEST(PowerCrystalUnderTheScanner, ComingBackResumesWhatIsLeftOfTheSameCrystalOnly) {
    for (bool sameOne : {true, false}) {
        SCOPED_TRACE(sameOne);
        CrystalWorld t({.collectionTime = 2.0f});
        auto* fill = engine::GameObject::Create("Fill")->AddComponent<engine::Image>();
        t.scanner->collectionImage = {fill};
        t.scanner->collectionImageCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        t.ScannerOn();
        t.Place(kInFront);
        t.Step(60);
        EXPECT_NEAR(t.scanner->currentCollectedTime, 1.0f, 1e-4f);
        t.Place(kAside);
        t.Step(6);
        EXPECT_NEAR(t.scanner->currentCollectedTime, 0.6f, 1e-4f);
        EXPECT_EQ(t.scanner->currentlyBeingCollected.Get(), t.crystal);
        if (!sameOne) {
            auto* other = engine::GameObject::Create("Other");
            other->AddComponent<engine::SphereCollider>()->radius = 1.0f;
            auto* otherGem = other->AddComponent<game::Collectable>();
            otherGem->collectionTime = 3.0f;
            t.Step();  // registers itself
            other->transform().SetPosition(kInFront);
        } else {
            t.Place(kInFront);
        }
        const float before = t.scanner->currentCollectedTime;
        t.Step();
        const float dt = static_cast<float>(kStep);
        const float expected = sameOne ? before + dt : dt;
        EXPECT_NEAR(t.scanner->currentCollectedTime, expected, 1e-5f);
        EXPECT_NEAR(t.scanner->lastCollectableTotalTime, sameOne ? 2.0f : 3.0f, 1e-6f);
        EXPECT_NEAR(fill->fillAmount, expected / t.scanner->lastCollectableTotalTime, 1e-5f);
        EXPECT_TRUE(t.manager->collectedCrystals.empty());
    }
}

// Whatever the records say, collecting plays the animation; only a crystal new to the records
// is counted, logged, shown on the counter and saved.
TEST(PowerCrystalCollected, CountsOnlyACrystalNewToTheRecords) {
    const struct {
        const char* name;
        bool withManager;
        bool before;
        std::vector<int> recordsAfter;
        bool counted;
    } cases[] = {
        {"new", true, false, {3}, true},
        {"collected in an earlier play", true, true, {3}, false},
        {"level run alone", false, false, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CrystalWorld t({.withManager = c.withManager, .collectedBefore = c.before});
        engine::GameObject* shown = c.before ? t.ghost : t.mesh;
        testing_support::LogCapture log;
        t.crystal->Collected();
        if (t.manager) {
            EXPECT_EQ(t.manager->collectedCrystals, c.recordsAfter);
        }
        EXPECT_EQ(log.HasInfo("Crystal Collected 1 => 3"), c.counted);
        EXPECT_EQ(t.counter->targetNumberQueue, c.counted ? std::deque<int>{1} : std::deque<int>{});
        EXPECT_FALSE(t.Listed());
        EXPECT_EQ(t.Plays("collectCrystal"), 1);
        EXPECT_TRUE(t.sparks->isPlaying());
        EXPECT_EQ(shown->layer(), Constants::layerShow);
    }
}

// Frame by frame: the first step runs in the frame of the collection, one more each frame until
// the elapsed time reaches collectionAnimTime, and the crystal goes on the frame after.
TEST(PowerCrystalCollected, ShrinksAndSlowsAlongItsCurvesThenGoes) {
    CrystalWorld t({});
    t.crystal->collectionAnimTime = 0.51f;  // 31 frames, clear of rounding either way
    t.crystal->collectionScaleCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    t.crystal->collectionRotationCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 3.0f);
    t.crystal->rotateVector = {0.0f, 100.0f, 0.0f};
    t.crystal->Collected();
    t.Step(14);  // 15 steps: 0.25 s
    const float f = 0.25f / 0.51f;
    EXPECT_NEAR(t.mesh->transform().localScale().x, 0.5f * (1.0f - f), 1e-4f);
    EXPECT_NEAR(t.light->intensity, 2.0f * (1.0f - f), 1e-4f);
    EXPECT_NEAR(t.crystal->rotateVector.y, 100.0f * (1.0f + 2.0f * f), 1e-2f);
    t.Step(16);  // the 31st step ran this frame
    EXPECT_TRUE(t.crystalObject);
    EXPECT_NEAR(t.light->intensity, 0.0f, 1e-6f);
    t.Step();
    EXPECT_FALSE(t.crystalObject);
}

// Each section's run starts by showing the crystals of the whole game on the small counter.
TEST(CrystalCounter, EachRunShowsTheCrystalsCollectedSoFar) {
    const struct {
        bool withManager;
        std::vector<int> records;
        int shown;
    } cases[] = {{true, {}, 0}, {true, {2, 4}, 2}, {false, {}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown * 10 + c.withManager);
        game_test::LevelWorld w(c.withManager);
        if (w.manager) w.manager->collectedCrystals = c.records;
        auto* counterObject = engine::GameObject::Create("GemCount");
        counterObject->SetActive(false);
        auto* counter = counterObject->AddComponent<game::UINumberUpdateAndAnim>();
        w.ui->gemCountUIText_Small = counter;
        w.LoadToStartPanel();
        w.gc->RunLevel(0.5f);  // before the delay
        EXPECT_EQ(counter->targetNumberQueue, std::deque<int>{c.shown});
    }
}
