#include "app/RunReport.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterBody.h"
#include "game/characters/Parasite.h"
#include "game/characters/SAAlienKingContainment.h"
#include "game/characters/ShootableObject.h"
#include "game/flow/GameControl.h"
#include "game/level/LevelControl.h"
#include "game/level/PlayerInput.h"
#include "game/ui/UIControl.h"
#include "game/ui/UITransition.h"

namespace app {

namespace {

using game::CharacterStatus;
using game::InsideType;

// Frames a zap tap may take to reach its target (the hit is routed within the tap's frame; the
// slack covers a shot that starts a frame later).
constexpr int kShotFrames = 3;

bool Shown(const engine::Ref<game::UITransition>& panel) {
    const game::UITransition* t = panel.Get();
    return t && t->gameObject().activeInHierarchy();
}

const game::Parasite* ParasiteOf(const game::Character& c) {
    const game::CharacterBody* inside = c.myInside.Get();
    return inside ? inside->parasite.Get() : nullptr;
}

}  // namespace

RunReport::RunReport() {
    onVictory_ = game::GameControl::OnVictory.Subscribe([this] { victoryRaised_ = true; });
}

void RunReport::BeginLevel(game::LevelControl& level) {
    if (open_) EndLevel("unfinished", "");
    level_ = &level;
    LevelRecord record;
    const engine::Scene* scene = level.gameObject().scene();
    record.scene = scene ? scene->name() : "";
    record.buildIndex = scene ? scene->buildIndex() : -1;
    record.sectionCount = static_cast<int>(level.sections.size());
    record.sections = std::min(level.currentSection(), record.sectionCount);
    record.fromSection = record.sections;
    record.startTime = engine::Runtime::Current().time();
    levels_.push_back(std::move(record));
    crystalsAtStart_ = game::GameControl::CountCollectedPowerCrystals();
    king_.Reset();
    kingCell_.Reset();
    targets_.clear();
    registered_ = 0;
    open_ = true;
}

void RunReport::EndLevel(std::string outcome, std::string failure) {
    LevelRecord& r = levels_.back();
    r.outcome = std::move(outcome);
    r.failure = std::move(failure);
    r.time = engine::Runtime::Current().time() - r.startTime;
    if (r.outcome == "victory") ++victories_;
    open_ = false;
}

void RunReport::RefreshTargets(const game::LevelControl& level) {
    size_t count = 0;
    for (const game::Section& s : level.sections)
        count += s.characterList.size() + s.shootableObjectList.size();
    if (count == registered_) return;
    registered_ = count;
    auto known = [&](const void* p) {
        return std::any_of(targets_.begin(), targets_.end(),
                           [&](const Target& t) { return t.character.Get() == p || t.object.Get() == p; });
    };
    for (const game::Section& s : level.sections) {
        for (const game::CharacterEntry& e : s.characterList) {
            game::Character* c = e.character.Get();
            if (!c || known(c)) continue;
            const game::Parasite* p = ParasiteOf(*c);
            targets_.push_back({c, {}, c->currentStatus, p && p->zapped, false, 0});
        }
        for (const game::ShootableObjectEntry& e : s.shootableObjectList) {
            game::ShootableObject* o = e.shootableObject.Get();
            if (!o || known(o)) continue;
            targets_.push_back({{}, o, CharacterStatus::Default, false, o->isBeingShot, o->hp});
        }
    }
}

int RunReport::CountZaps() {
    int zaps = 0;
    LevelRecord& r = levels_.back();
    for (Target& t : targets_) {
        if (const game::Character* c = t.character.Get()) {
            const game::Parasite* p = ParasiteOf(*c);
            const bool parasiteZapped = p && p->zapped;
            const bool shot =
                c->currentStatus == CharacterStatus::BeingShot && t.status != CharacterStatus::BeingShot;
            if (parasiteZapped && !t.parasiteZapped) {
                ++zaps;
            } else if (shot) {
                ++zaps;
                const bool alien =
                    c->setInsideType == InsideType::Alien || c->setInsideType == InsideType::AlienKing;
                if (!alien) ++r.humansZapped;
            }
            t.status = c->currentStatus;
            t.parasiteZapped = parasiteZapped;
        } else if (const game::ShootableObject* o = t.object.Get()) {
            if ((o->isBeingShot && !t.beingShot) || o->hp < t.hp) ++zaps;
            t.beingShot = o->isBeingShot;
            t.hp = o->hp;
        }
    }
    r.zaps += zaps;
    return zaps;
}

// A release that ends a still, short touch in Shooting is a zap tap (the player input fires on
// it); when no shot lands within a few frames it was a miss.
void RunReport::CountShots(int zapsThisFrame) {
    const game::PlayerInput* input = game::GameControl::playerInput.Get();
    if (shotFramesLeft_ > 0) {
        if (zapsThisFrame > 0) {
            shotFramesLeft_ = 0;
        } else if (--shotFramesLeft_ == 0) {
            ++levels_.back().misses;
        }
    }
    const bool tapped = input && lastHeld_ && engine::Input::PrimaryUp() &&
                        lastMode_ == game::GameMode::Shooting && !input->swiped();
    if (tapped) {
        if (zapsThisFrame > 0)
            shotFramesLeft_ = 0;
        else
            shotFramesLeft_ = kShotFrames;
    }
    lastHeld_ = input && input->inputHeld();
}

void RunReport::Observe(double frameMs) {
    game::LevelControl* level = game::GameControl::CurrentLevel();
    if (level && level != level_.Get()) BeginLevel(*level);
    const uint64_t frame = engine::Runtime::Current().frameCount();
    frames_.Add(frame, frameMs);
    if (!levels_.empty()) levels_.back().frames.Add(frame, frameMs);
    const game::GameMode mode = game::GameControl::CurrentMode();
    if (open_ && level_) {
        LevelRecord& r = levels_.back();
        RefreshTargets(*level_);
        CountShots(CountZaps());
        r.sections = std::min(level_->currentSection(), r.sectionCount);
        r.crystals = game::GameControl::CountCollectedPowerCrystals() - crystalsAtStart_;
        WatchKing(*level_, r);
        const game::UIControl* ui = game::UIControl::inst.Get();
        if (victoryRaised_ && level_->currentSection() >= r.sectionCount) {
            EndLevel("victory", "");
        } else if (ui && mode == game::GameMode::Finished && (Shown(ui->loseUI) || Shown(ui->minLoseUI))) {
            EndLevel("failure", r.humansZapped > 0 ? "a human was zapped" : "an alien reached the player");
        }
    } else if (open_) {
        EndLevel("unfinished", "the level scene went away");
    }
    victoryRaised_ = false;
    lastMode_ = mode;
}

void RunReport::WatchKing(const game::LevelControl& level, LevelRecord& r) {
    if (!r.king.empty()) return;
    if (!king_) {
        for (const game::Section& section : level.sections)
            for (const game::CharacterEntry& e : section.characterList) {
                game::Character* c = e.character.Get();
                if (!c || !c->alienKingScript) continue;
                for (const auto& action : c->scriptedEscape)
                    if (auto* cell = dynamic_cast<game::SAAlienKingContainment*>(action.Get())) {
                        king_ = c;
                        kingCell_ = cell;
                    }
            }
        return;
    }
    const game::SAAlienKingContainment* cell = kingCell_.Get();
    const game::Character* king = king_.Get();
    if (!cell || !king) return;
    // What a player sees: the cell's door broken, or the King floating where the cell holds him.
    if (const engine::GameObject* broken = cell->brokenDoor.Get(); broken && broken->activeInHierarchy())
        r.king = "broke out";
    else if (const engine::GameObject* held = cell->subduedPos.Get();
             held && glm::distance(held->transform().position(), king->transform().position()) < 0.01f)
        r.king = "contained";
}

void RunReport::Finish() {
    if (open_) levels_.back().time = engine::Runtime::Current().time() - levels_.back().startTime;
}

}  // namespace app
