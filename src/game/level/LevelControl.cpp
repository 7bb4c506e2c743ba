/*
 * Runs a level as a row of sections, with currentSection_ deciding which one the hits, pickups and
 * enemy counts refer to. On start it picks the section to resume and hands itself to the game
 * control. Characters, shootable objects and collectables are registered into their section's
 * lists, and gun hits are matched to targets through the colliders kept there. When
 * CheckAliensLeft finds no enemy left it finishes the section; SectionCompleted then waits for the
 * closing scenes and either reports the level as won or runs the next section.
 */
#include "game/level/LevelControl.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/content/Instantiate.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Destroy.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/services/Haptics.h"
#include "game/characters/AlienKing.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterBody.h"
#include "game/characters/Collectable.h"
#include "game/characters/Jammer.h"
#include "game/characters/Parasite.h"
#include "game/common/Constants.h"
#include "game/flow/GameControl.h"
#include "game/flow/LevelManager.h"
#include "game/level/CameraControl.h"
#include "game/level/PlayerCharacter.h"
#include "game/tools/ChangeTool.h"
#include "game/tools/Gun.h"
#include "game/tools/Scanner.h"
#include "game/ui/DisplayReward.h"
#include "game/ui/MapControl.h"
#include "game/ui/UIControl.h"
#include "game/ui/UINumberUpdateAndAnim.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LevelControl);

namespace {

// Serves characters and shootable objects alike, since both kinds of entry carry a `colliders`
// list.
template <typename Entry>
bool HasCollider(const Entry& entry, const engine::GameObject* hitGO) {
    for (const auto& c : entry.colliders)
        if (c.Get() == hitGO) return true;
    return false;
}

bool InsideHasParasite(const Character& c) {
    CharacterBody* inside = c.myInside.Get();
    return inside && inside->parasite;
}

}  // namespace

// One section exists from the start, so registering into section 0 passes the range check even in
// a level that sets up no sections.
LevelControl::LevelControl() : sections(1) {}

void LevelControl::Start() {
    StartRoutine(StartCR());
}

engine::Routine LevelControl::StartCR() {
    // Without a level manager there is no progress to resume and no campaign map to fetch, so the
    // level starts at once with the map it has.
    if (!GameControl::levelManager) {
        if (GameControl* gc = GameControl::inst.Get()) gc->StartLevel(this);
        co_return;
    }
    while (!LevelManager::SceneLoaded()) co_await engine::NextFrame();
    // The manager is looked up afresh because it may have gone while this routine was waiting. The
    // map is swapped before StartLevel, so the level does not start with one that is about to be
    // destroyed.
    if (LevelManager* manager = GameControl::levelManager.Get()) ReplaceMap(manager->CampaignMap());
    if (!mapControl) engine::Log::Warning("Mapcontrol not found");
    if (LevelManager* manager = GameControl::levelManager.Get()) {
        // With three sections and five completed, the level resumes at index 2, the last one. The
        // max keeps an empty list from giving -1.
        const int last = std::max(static_cast<int>(sections.size()) - 1, 0);
        currentSection_ = std::min(manager->levelSectionsCompleted, last);
    }
    if (GameControl* gc = GameControl::inst.Get()) gc->StartLevel(this);
}

void LevelControl::ReplaceMap(engine::GameObject* campaignMap) {
    if (!campaignMap) return;
    MapControl* map = mapControl.Get();
    // A map already made from this template is kept. The test relies on myPrefab naming the
    // template, which is why it is written back after copying.
    if (map && map->myPrefab.Get() == campaignMap) return;
    if (map) engine::Destroy(&map->gameObject());
    CameraControl* cam = levelCamera.Get();
    engine::GameObject* copy = engine::Instantiate(*campaignMap, cam ? &cam->transform() : nullptr);
    mapControl = copy ? copy->GetComponentInChildren<MapControl>(true) : nullptr;
    // The copy's reference to its own template was re-pointed to the copy itself.
    if (MapControl* placed = mapControl.Get()) placed->myPrefab = campaignMap;
}

// Null is an ordinary result: after the last section currentSection_ equals the number of
// sections. Callers then treat the level as having no targets.
const Section* LevelControl::Current() const {
    if (currentSection_ < 0 || currentSection_ >= static_cast<int>(sections.size())) return nullptr;
    return &sections[static_cast<size_t>(currentSection_)];
}

void LevelControl::SetUpSection() {
    // Resuming at section 2 first switches off the characters and listed objects of sections 0 and
    // 1, as if they had been played through. Section 2 then fires its start triggers while the
    // objects it is about to switch off are still active.
    const size_t current = static_cast<size_t>(std::max(currentSection_, 0));
    for (size_t i = 0; i < current && i < sections.size(); ++i) {
        for (const CharacterEntry& e : sections[i].characterList)
            if (Character* c = e.character.Get()) c->gameObject().SetActive(false);
        for (const auto& o : sections[i].deactivateOnStart)
            if (engine::GameObject* go = o.Get()) go->SetActive(false);
    }
    if (current >= sections.size()) return;
    for (const InteractPlayer& trigger : sections[current].triggersOnStart) GameControl::Interact(&trigger);
    for (const auto& o : sections[current].deactivateOnStart)
        if (engine::GameObject* go = o.Get()) go->SetActive(false);
}

void LevelControl::RegisterCharacter(const std::vector<engine::Ref<engine::GameObject>>& colliders,
                                     Character* attachedCharacter, int sectionNo) {
    if (sectionNo < 0 || sectionNo >= static_cast<int>(sections.size())) {
        engine::Log::Error("Section {0} out of range", sectionNo);
        return;
    }
    sections[static_cast<size_t>(sectionNo)].characterList.push_back({colliders, attachedCharacter});
    // Gives a character that registers late the same layers PortalLayerVisibility gave those
    // already listed; otherwise it would show differently from the rest.
    if (applyPortalLayerVisibility && attachedCharacter) {
        attachedCharacter->SetMeshLayer(true, Constants::layerHide);
        attachedCharacter->SetMeshLayer(false, Constants::layerInside);
    }
}

void LevelControl::RegisterShootableObject(const std::vector<engine::Ref<engine::GameObject>>& colliders,
                                           ShootableObject* attachedJammer, int sectionNo) {
    if (sectionNo < 0 || sectionNo >= static_cast<int>(sections.size())) {
        engine::Log::Error("Section {0} out of range", sectionNo);
        return;
    }
    sections[static_cast<size_t>(sectionNo)].shootableObjectList.push_back({colliders, attachedJammer});
}

void LevelControl::RegisterCollectable(engine::GameObject* gameObject, Collectable* attachedCollectable,
                                       int sectionNo) {
    if (sectionNo < 0 || sectionNo >= static_cast<int>(sections.size())) {
        engine::Log::Error("Section {0} out of range", sectionNo);
        return;
    }
    sections[static_cast<size_t>(sectionNo)].collectableList.push_back({gameObject, attachedCollectable});
}

// Looks only in the current section, so an object registered to another section gives null.
Collectable* LevelControl::GetCollectableFromList(engine::GameObject* collectedGO) const {
    const Section* s = Current();
    if (!s || !collectedGO) return nullptr;
    for (const CollectableEntry& e : s->collectableList)
        if (e.gameObject.Get() == collectedGO) return e.collectable.Get();
    return nullptr;
}

void LevelControl::RemoveCollectableFromList(Collectable* collectable) {
    if (currentSection_ < 0 || currentSection_ >= static_cast<int>(sections.size())) return;
    auto& list = sections[static_cast<size_t>(currentSection_)].collectableList;
    // An entry whose object is already gone does not match, and at most one entry is removed.
    auto it = std::find_if(list.begin(), list.end(), [&](const CollectableEntry& e) {
        return e.gameObject && e.collectable.Get() == collectable;
    });
    if (it != list.end()) list.erase(it);
}

// Counts in two ways. With toBeZapped it looks ahead and leaves out enemies that the shot now
// hitting them will finish; without it, an enemy counts until it is dead or destroyed. Each
// condition adds 0 or 1.
int LevelControl::CountAliensLeft(bool toBeZapped) const {
    const Section* s = Current();
    if (!s) return 0;
    int n = 0;
    for (const CharacterEntry& e : s->characterList) {
        const Character* c = e.character.Get();
        if (!c) continue;
        const InsideType type = c->insideType();
        const bool enemy = type == InsideType::AlienKing || type == InsideType::Alien;
        if (toBeZapped) {
            // This type counts through the parasite in its body and drops out as soon as that
            // parasite is zapped, whatever the character's own status.
            if (type == InsideType::Infected_Head) {
                n += InsideHasParasite(*c) && !c->myInside->parasite->zapped;
            } else if (enemy) {
                // An alien being shot with 1 hit point left adds 0, as this shot ends it; with 2
                // left it adds 1.
                if (c->currentStatus == CharacterStatus::BeingShot)
                    n += c->hitpoints > 1;
                else
                    n += c->currentStatus != CharacterStatus::Dead;
            }
        } else if (c->currentStatus != CharacterStatus::Dead) {
            // A living host counts for the parasite inside it even when its own type is not an
            // enemy.
            n += enemy || InsideHasParasite(*c);
        }
    }
    for (const ShootableObjectEntry& e : s->shootableObjectList) {
        const ShootableObject* o = e.shootableObject.Get();
        if (!o || !o->countsAsEnemy) continue;
        if (toBeZapped && o->isBeingShot)
            n += o->hp > 1;
        else
            n += !o->isDestroyed;
    }
    return n;
}

// Meant to be called at two moments: with true when a zap is under way, to update the counter and
// stop the controls once the last enemy is as good as gone, and with false when deaths have taken
// effect, to finish the section.
void LevelControl::CheckAliensLeft(bool toBeZapped) {
    const int n = CountAliensLeft(toBeZapped);
    if (toBeZapped) {
        UIControl::UpdateAlienCounter(n);
        // A level already decided stays Finished: lifting it to StopControls would let a later
        // zap or attack report a second outcome.
        if (n <= 0 && GameControl::CurrentMode() != GameMode::Finished)
            GameControl::SetMode(GameMode::StopControls);
    } else if (n <= 0 && GameControl::CurrentMode() != GameMode::Finished) {
        // Set before the routine starts, so another call during the rant or the rescue ride fails
        // the mode check and cannot complete the section twice.
        GameControl::SetMode(GameMode::Finished);
        StartRoutine(SectionCompleted());
    }
}

// Runs on this controller. The rant and the rescue ride run on their own objects and are
// awaited by handle, so neither outlives the object it belongs to.
engine::Routine LevelControl::SectionCompleted() {
    if (const Section* s = Current(); s && s->alienKingScript) {
        AlienKing* king = s->alienKingScript.Get();
        if (king->isActiveAndEnabled())
            co_await king->StartRoutine(king->Rant());
        else
            engine::Log::Warning("Alien King Script is disabled before rant");
    }
    // The range is checked again after the rant. The route is handed over by address, so
    // `sections` must not grow or shrink while the ride is running.
    if (currentSection_ >= 0 && currentSection_ < static_cast<int>(sections.size())) {
        auto& rescue = sections[static_cast<size_t>(currentSection_)].rescueRoute;
        PlayerCharacter* player = levelPlayer.Get();
        if (!rescue.empty() && player) co_await player->StartRoutine(player->MoveRoute(&rescue));
    }
    GameControl::SetInitialTouch(false);

    // Both indexes are needed: the next one tells whether a section remains, while the By_Section
    // rule reads the flag of the one just finished.
    const int old = currentSection_;
    currentSection_ = old + 1;
    engine::Log::Info("section {0} of {1} completed", old + 1, sections.size());
    const StopAfterSection rule =
        GameControl::inst ? GameControl::inst->stopAfterSection : StopAfterSection::Never;
    // With three sections, finishing index 1 moves on to 2 unless the rule is Always; finishing
    // index 2 gives 3, which is past the end, and the level is won.
    bool goesOn = currentSection_ < static_cast<int>(sections.size()) && rule != StopAfterSection::Always;
    if (goesOn && rule == StopAfterSection::By_Section && old >= 0)
        goesOn = !sections[static_cast<size_t>(old)].stopAfterSection;

    if (!goesOn) {
        GameControl::LevelOutcome(true);
        co_return;
    }
    // The manager notes the progress before the next run begins, since a level that starts again
    // reads its section from there.
    if (LevelManager* manager = GameControl::levelManager.Get()) manager->SectionCompleted();
    if (GameControl* gc = GameControl::inst.Get()) gc->RunLevel(0.0f);
}

void LevelControl::GunHit(engine::GameObject* hitGO, engine::Vector3 hitPoint) {
    StartRoutine(GunHitCR(hitGO, hitPoint));
}

engine::Routine LevelControl::GunHitCR(engine::GameObject* hitGO, engine::Vector3 /*hitPoint*/) {
    // Characters are searched first, so a collider listed under both a character and an object
    // counts as the character's.
    const Section* s = Current();
    Character* person = nullptr;
    ShootableObject* object = nullptr;
    if (s) {
        for (const CharacterEntry& e : s->characterList)
            if (HasCollider(e, hitGO)) {
                person = e.character.Get();
                break;
            }
        if (!person)
            for (const ShootableObjectEntry& e : s->shootableObjectList)
                if (HasCollider(e, hitGO)) {
                    object = e.shootableObject.Get();
                    break;
                }
    }
    if (!person && !object) {
        engine::Log::Warning("{0}: Character/Jammer not found on list",
                             hitGO ? hitGO->name() : std::string());
        co_return;
    }
    // An object still being shot is skipped too: its running shot takes its hit point.
    if (person ? !person->IsZappable()
               : (object->isDestroyed || object->isInvulnerable || object->isBeingShot))
        co_return;
    // Comes after the checks, so a hit that is refused gives no feedback, but before the gun is
    // looked up, so a valid hit is felt even without one.
    engine::Haptics::HeavyImpact();
    Gun* gun = levelGun.Get();
    if (!gun) co_return;
    if (person)
        gun->StartShooting(person);
    else
        gun->StartShooting(object);
}

void LevelControl::GunMiss(engine::Vector3 missPos) {
    engine::Haptics::MediumImpact();
    Gun* gun = levelGun.Get();
    if (!gun) return;
    // The gun is turned before it fires so that it faces the point that was hit instead of a
    // target.
    gun->transform().LookAt(missPos);
    gun->StartShooting(missPos);
}

engine::Routine LevelControl::SwapTool() {
    // Remembered before StopControls overwrites it, because both the tool to bring out and the
    // mode to end in depend on it. Scanning leads to Shooting; every other mode leads to Scanning.
    const GameMode prev = GameControl::CurrentMode();
    GameControl::SetMode(GameMode::StopControls);
    if (ChangeTool* tools = changeTool.Get())
        co_await tools->StartRoutine(tools->SwapTools(prev != GameMode::Scanning));
    // The level can finish while the tools are being swapped, and setting a play mode then would
    // undo Finished.
    if (GameControl::CurrentMode() != GameMode::Finished)
        GameControl::SetMode(prev == GameMode::Scanning ? GameMode::Shooting : GameMode::Scanning);
}

void LevelControl::AbducteeRescued() {
    // Counted even when there is no UI to show it.
    rescueCounter += 1;
    const UIControl* ui = UIControl::inst.Get();
    if (UINumberUpdateAndAnim* number = ui ? ui->rescueNumberUpdate.Get() : nullptr)
        number->UpdateText(rescueCounter);
}

bool LevelControl::ScannerJammed() const {
    const Section* s = Current();
    if (!s) return false;
    for (const ShootableObjectEntry& e : s->shootableObjectList) {
        // The list mixes jammers with other shootable objects; the cast gives null for those and
        // for references that are gone. One active jammer is enough.
        const Jammer* j = dynamic_cast<const Jammer*>(e.shootableObject.Get());
        if (j && j->isJamming) return true;
    }
    return false;
}

void LevelControl::PortalLayerVisibility(bool throughPortal) {
    // Stored for RegisterCharacter, so characters that arrive after this call follow the same
    // setting.
    applyPortalLayerVisibility = !throughPortal;
    for (Section& s : sections)
        for (const CharacterEntry& e : s.characterList) {
            Character* c = e.character.Get();
            // An exposed alien keeps the layers it has, in both directions of the switch.
            if (!c || c->isExposedAlien) continue;
            if (throughPortal) {
                c->SetDefaultMeshLayers();
            } else {
                c->SetMeshLayer(false, Constants::layerInside);
                c->SetMeshLayer(true, Constants::layerHide);
            }
        }
}

// The current section is not among the fields: StartCR works it out from the manager's progress.
void LevelControl::VisitFields(engine::FieldVisitor& v) {
    v.Field("testSection", testSection);
    v.Field("isActionLevel", isActionLevel);
    v.Field("levelCamera", levelCamera);
    v.Field("levelLighting", levelLighting);
    v.Field("levelPlayer", levelPlayer);
    v.Field("levelScanner", levelScanner);
    v.Field("levelGun", levelGun);
    v.Field("changeTool", changeTool);
    v.Field("defaultMoveSpeed", defaultMoveSpeed);
    v.Field("rescueCounter", rescueCounter);
    v.Field("sections", sections);
    v.Field("noZapMoveZone", noZapMoveZone);
    v.Field("displayReward", displayReward);
    v.Field("mapControl", mapControl);
    v.Field("applyPortalLayerVisibility", applyPortalLayerVisibility);
    v.Field("defaultZoneNo", defaultZoneNo);
}

}  // namespace game
