/*
 * Plays the King's containment sequence from start to end and checks how the number of power
 * crystals decides it. CellWorld builds the cell, the device and both endings, and Run() passes
 * the action through the King's scripted list while recording the power text. Each crystal first
 * shuts one bolt and then lights one battery cell, so the outcome can be read from counts of bolts
 * and cells. The remaining tests cover the percentage helper and the action that pins a person
 * under a rock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/characters/AlienKing.h"
#include "game/characters/CharacterBody.h"
#include "game/characters/Parasite.h"
#include "game/characters/PeopleWorld.h"
#include "game/characters/SAAlienKingContainment.h"
#include "game/characters/SAKingHitByRock.h"
#include "game/characters/Zappable.h"
#include "game/flow/LevelManager.h"
#include "game/triggers/TriggerActivateGameObject.h"
#include "game/ui/UINumberUpdateAndAnim.h"

using namespace game_test;
using namespace people_test;
using game::Constants;
using game::SAAlienKingContainment;
using Anim = game::CharacterAnim;

namespace {

// Allows a millimetre over the whole vector, since moved objects need not land on exact floats.
bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(a - b) < 1e-3f;
}

engine::Text* DeviceText(const char* name) {
    return engine::GameObject::Create(name)->AddComponent<engine::Text>();
}

// The King in his cell with a device of `bolts` bolts and 20 battery cells, every pause zero.
struct CellWorld : LevelWorld {
    Person king;
    SAAlienKingContainment* cell = nullptr;
    engine::MaterialRef full = engine::MaterialRef::Named("test/batteryFull");
    std::vector<engine::GameObject*> bolts;
    std::vector<engine::MeshRenderer*> cells;
    std::vector<std::string> texts;  // every change of the power text
    engine::GameObject* good = nullptr;
    engine::GameObject* bad = nullptr;

    // withManager is passed on to LevelWorld; a test that sets manager->collectedCrystals needs it
    // to be true.
    explicit CellWorld(int boltCount, bool withManager = false) : LevelWorld(withManager) {
        LoadToStartPanel();
        king = MakePerson("King", InsideType::AlienKing);
        king.c->alienKingScript = king.go().AddComponent<game::AlienKing>();
        cell = engine::GameObject::Create("Containment")->AddComponent<SAAlienKingContainment>();
        for (int i = 0; i < boltCount; ++i) {
            // Created without a position, so each bolt starts at the origin. BoltsShut() relies on
            // this: a shut bolt is one that has moved to x = 0.45.
            bolts.push_back(engine::GameObject::Create("Bolt"));
            cell->boltGOs.emplace_back(bolts.back());
        }
        for (int i = 0; i < SAAlienKingContainment::kMaxLitCells; ++i) {
            cells.push_back(engine::GameObject::Create("Cell")->AddComponent<engine::MeshRenderer>());
            cell->batteryPowerRenderers.emplace_back(cells.back());
        }
        cell->batteryFullMaterial = full;
        cell->doorGO = engine::GameObject::Create("Door");
        cell->brokenDoor = engine::GameObject::Create("BrokenDoor");
        cell->brokenDoor->SetActive(false);
        // The two spots lie apart, so the King's final position alone tells which way the sequence
        // went.
        cell->escapePos = Node({3, 0, 4}, 90.0f);
        cell->subduedPos = Node({0, 2, 0});
        cell->akcuText = DeviceText("AKCU");
        cell->powerLeftText = DeviceText("PowerLeft");
        cell->insufficientPowerText = DeviceText("Insufficient");
        cell->alienKingContainedText = DeviceText("Contained");
        cell->insufficientPowerText->gameObject().SetActive(false);
        cell->alienKingContainedText->gameObject().SetActive(false);
        good = engine::GameObject::Create("GoodEnding");
        bad = engine::GameObject::Create("BadEnding");
        // Each ending is a trigger that switches on an object hidden beforehand, so a test can see
        // that it fired from activeSelf() of good or bad.
        for (auto [object, ending] : {std::pair{good, &cell->goodEnding}, {bad, &cell->badEnding}}) {
            object->SetActive(false);
            auto* t = engine::GameObject::Create("Ending")->AddComponent<game::TriggerActivateGameObject>();
            t->gameobjectToActivate = {object};
            *ending = t;
        }
        Step(2);
    }

    int CellsLit() const {
        int n = 0;
        // A cell counts as lit once it carries the very material handed to the device as
        // batteryFullMaterial.
        for (auto* c : cells) n += c->sharedMaterial() == full ? 1 : 0;
        return n;
    }
    int BoltsShut() const {
        int n = 0;
        for (auto* b : bolts) n += Near(b->transform().position(), {0.45f, 0, 0}) ? 1 : 0;
        return n;
    }
    // Runs the containment from the King's list, recording the power text, for at most `seconds`.
    void Run(int crystals, float seconds = 40.0f) {
        // Only the authored count: when the level has a manager, the sequence overwrites it with
        // the game's crystals.
        cell->powerCrystalCount = crystals;
        king.c->currentStatus = CharacterStatus::Dead;
        king.c->StartRoutine(king.c->RunScriptedActions({cell}, CharacterStatus::Dead));
        // The text is read before each Step, so the first entry is the text from before the
        // sequence has advanced by a frame. Equal neighbours are merged, leaving one entry for
        // each change. The loop runs its full length even when the sequence ends sooner, 2400
        // frames by default.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            const std::string& now = cell->powerLeftText->text;
            if (texts.empty() || texts.back() != now) texts.push_back(now);
            Step();
        }
    }
    bool Shown(engine::Text* t) const { return t->gameObject().activeSelf(); }
};

}  // namespace

TEST(AlienKingContainment, LockDownPercentagesRoundHalvesToEven) {
    CellWorld w(8);
    w.Run(8 + 20);
    // The first ten entries are the empty text, 0% and one for each of the eight bolts. One bolt
    // of eight is 12.5%, which rounds down to the even 12, while three are 37.5%, which round up
    // to 38; likewise 62.5 gives 62 and 87.5 gives 88.
    const std::vector<std::string> lockDown(w.texts.begin(), w.texts.begin() + 10);
    EXPECT_EQ(lockDown,
              (std::vector<std::string>{"", "LOCK DOWN AT 0%", "LOCK DOWN AT 12%", "LOCK DOWN AT 25%",
                                        "LOCK DOWN AT 38%", "LOCK DOWN AT 50%", "LOCK DOWN AT 62%",
                                        "LOCK DOWN AT 75%", "LOCK DOWN AT 88%", "LOCK DOWN AT 100%"}));
    EXPECT_EQ(w.texts[10], "POWER UP AT 0%");
    // The first of 20 cells is 5%, padded to two digits.
    EXPECT_EQ(w.texts[11], "POWER UP AT 05%");
    EXPECT_EQ(w.texts.back(), "POWER UP AT 100%");
}

TEST(AlienKingContainment, TheCrystalsDecideBetweenContainmentAndBreakOut) {
    struct Case {
        const char* name;
        int crystals;
        int boltsShut, cellsLit;
        bool contained;
    };
    // Bolts are served first. With 27 crystals, 8 go to the bolts and 19 are left for the cells,
    // one short of 20; with 3, the power runs out at the third bolt and no cell lights.
    const Case cases[] = {
        {"bolts plus 20: contained", 28, 8, 20, true},
        {"one fewer: out after 19 cells", 27, 8, 19, false},
        {"out during the lock-down", 3, 3, 0, false},
        {"none at all: straight out", 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CellWorld w(8);
        w.Run(c.crystals);
        EXPECT_EQ(w.BoltsShut(), c.boltsShut);
        EXPECT_EQ(w.CellsLit(), c.cellsLit);
        EXPECT_EQ(w.Shown(w.cell->alienKingContainedText.Get()), c.contained);
        EXPECT_EQ(w.Shown(w.cell->insufficientPowerText.Get()), !c.contained);
        EXPECT_EQ(w.cell->brokenDoor->activeSelf(), !c.contained);
        EXPECT_EQ(w.cell->doorGO->activeSelf(), c.contained);
        const engine::Transform& k = w.king.go().transform();
        if (c.contained) {
            EXPECT_EQ(w.king.inside.anim->GetInteger(Constants::animAnimIntID),
                      static_cast<int>(Anim::Floating));
            EXPECT_TRUE(Near(k.position(), {0, 2, 0}));
        } else {
            EXPECT_EQ(w.king.inside.mesh->layer(), Constants::layerShow);
            // Compared in local space, unlike the contained case, which checks the world position.
            EXPECT_TRUE(Near(k.localPosition(), {3, 0, 4}));
        }
        // Both outcomes have to release the camera from the King.
        EXPECT_FALSE(w.king.c->alienKingScript->lookingAtKing);
        // The ending fires 10 s after the sequence, so it is due within the 40 s run only once.
        w.Step(60 * 12);
        EXPECT_EQ(w.good->activeSelf(), c.contained);
        EXPECT_EQ(w.bad->activeSelf(), !c.contained);
    }
}

TEST(AlienKingContainment, TheGamesCrystalsReplaceTheAuthoredCount) {
    CellWorld w(2, true);
    w.manager->collectedCrystals = {2, 3, 4};
    w.Run(40, 8.0f);
    // The authored 40 would have lit all 20 cells. With 3 instead, two crystals shut the two bolts
    // and one is left for a single cell.
    EXPECT_EQ(w.cell->powerCrystalCount, 3);
    EXPECT_EQ(w.BoltsShut(), 2);
    EXPECT_EQ(w.CellsLit(), 1);
}

TEST(AlienKingContainment, PercentHandlesAnEmptyDevice) {
    EXPECT_EQ(SAAlienKingContainment::Percent(1, 20), 5);
    // A device with no parts counts as complete, so the total of zero is never divided by.
    EXPECT_EQ(SAAlienKingContainment::Percent(0, 0), 100);
}

TEST(SAKingHitByRock, PinsThePersonUnderTheRock) {
    LevelWorld w;
    w.LoadToStartPanel();
    Person king = MakePerson("King", InsideType::AlienKing);
    // The rock is moved and turned away from the origin, so the local pose checked below cannot be
    // confused with a world pose.
    auto* rock = w.Node({5, 5, 5}, 45.0f);
    auto* hit = engine::GameObject::Create("Hit")->AddComponent<game::SAKingHitByRock>();
    hit->rockParentGO = rock;
    hit->localRotationOnHit = {0, 0, 90};
    hit->localPositionOnHit = {0, -1, 0};
    hit->animOnHit = Anim::Floating_Falling;
    w.Step();
    king.c->StartRoutine(king.c->RunScriptedActions({hit}, CharacterStatus::Default));
    w.Step(3);
    const engine::Transform& t = king.go().transform();
    EXPECT_EQ(t.parent(), &rock->transform());
    EXPECT_TRUE(Near(t.localPosition(), {0, -1, 0}));
    // A quaternion and its negative describe the same rotation, hence the absolute value of the
    // dot product.
    EXPECT_TRUE(std::abs(glm::dot(t.localRotation(), engine::Euler(0, 0, 90))) > 1.0f - 1e-5f);
    EXPECT_EQ(king.inside.anim->GetInteger(Constants::animAnimIntID),
              static_cast<int>(Anim::Floating_Falling));
}
