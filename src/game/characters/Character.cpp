/*
 * Runs a character from its set-up through zaps, reactions and removal. The current status is the
 * shared switch: the zap and reaction code writes it, and the action lists and waiting routines
 * check it to learn that they must stop or move on. A zap raises OnZapped, each subscribed
 * character answers in React, and from there it cowers, escapes or attacks the player. Poses,
 * faces and layers are applied to the inside and outside bodies alike, and either body may be
 * missing.
 */
#include "game/characters/Character.h"

#include "engine/base/Log.h"
#include "engine/base/MathUtil.h"
#include "engine/content/Instantiate.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Destroy.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/characters/CharacterBody.h"
#include "game/characters/FaceControl.h"
#include "game/characters/Parasite.h"
#include "game/characters/Zappable.h"
#include "game/common/ScriptedAction.h"
#include "game/flow/GameControl.h"
#include "game/flow/SkinManager.h"
#include "game/level/LevelControl.h"
#include "game/level/PlayerCharacter.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Character);

namespace {

// Null when the body or its animator is missing, so callers test one pointer for both.
engine::Animator* AnimatorOf(const engine::Ref<CharacterBody>& body) {
    CharacterBody* b = body.Get();
    return b ? b->anim.Get() : nullptr;
}

FaceControl* FaceOf(const engine::Ref<CharacterBody>& body) {
    CharacterBody* b = body.Get();
    return b ? b->face.Get() : nullptr;
}

// The alien's gun shows this long after the attack starts, so it is drawn, not popped in.
constexpr float kWeaponryDelay = 0.41f;
// Degrees of yaw added after the alien has been turned to face the player.
constexpr float kAttackYawOffset = -8.5f;
constexpr double kPoofTime = 0.6;
// Seconds spent ducking before the escape, used only when there is no cower list to set the pace.
constexpr double kEscapeDelay = 1.5;

}  // namespace

// ---- Start-up and reaction wiring ----

void Character::Start() {
    StartRoutine(StartCR());
}

// A routine rather than plain start code, because the level may not be there yet and everything
// below needs it.
engine::Routine Character::StartCR() {
    while (!GameControl::CurrentLevel()) co_await engine::NextFrame();
    LevelControl* level = GameControl::CurrentLevel();

    // Section 1 is removed when the player is already in section 2. A negative section means the
    // character belongs to none, so it is kept here and not registered below.
    if (characterSection >= 0 && characterSection < level->currentSection()) {
        engine::Destroy(&gameObject());  // its section is already behind the player
        co_return;
    }

    // Links both ways: the rant reaches this character through myCharacter, and the level finds
    // the King through the section. Setting the type to AlienKing also keeps the skin branch below
    // from making another inside body.
    if (AlienKing* king = alienKingScript.Get()) {
        king->myCharacter = this;
        if (characterSection >= 0 && characterSection < static_cast<int>(level->sections.size()))
            level->sections[static_cast<size_t>(characterSection)].alienKingScript = king;
        setInsideType = InsideType::AlienKing;
        if (!overrideInside) overrideInside = king->gameObject().GetComponent<CharacterBody>();
    }

    // An explicit override wins, then a body made from the skin manager's template. With neither,
    // myInside stays as it was set.
    if (overrideInside) {
        myInside = overrideInside;
    } else if (setInsideType > InsideType::AlienKing) {
        SkinManager* skins = GameControl::skinManager.Get();
        if (CharacterBody* insideTemplate = skins ? skins->GetInside(setInsideType) : nullptr)
            myInside = engine::Instantiate(*insideTemplate, &transform());
    }

    // The zappable objects of both bodies, gathered so that the level can trace any of them back
    // to this character.
    std::vector<engine::Ref<engine::GameObject>> colliders;
    auto collect = [&](CharacterBody& body) {
        for (const engine::Ref<Zappable>& z : body.zappables)
            if (Zappable* zap = z.Get()) colliders.emplace_back(&zap->gameObject());
    };
    if (CharacterBody* inside = myInside.Get()) {
        inside->SetCharacter(this);
        if (engine::Animator* a = inside->anim.Get()) a->SetFloat(Constants::animOffsetFloatID, animOffset);
        // Only one side can be hit at a time: the inside of an exposed alien, or the outside of a
        // disguised one.
        inside->EnableZappableColliders(isExposedAlien);
        collect(*inside);
    }
    if (CharacterBody* outside = myOutside.Get()) {
        outside->SetCharacter(this);
        outside->EnableZappableColliders(!isExposedAlien);
        collect(*outside);
        if (engine::Animator* a = outside->anim.Get()) a->SetFloat(Constants::animOffsetFloatID, animOffset);
    }

    if (characterSection >= 0) level->RegisterCharacter(colliders, this, characterSection);

    // A carried object is held out of the physics until DropCarriedObject reverses both settings.
    if (engine::Rigidbody* held = heldObjectRB.Get()) {
        held->useGravity = false;
        held->isKinematic = true;
    }

    if (!level->applyPortalLayerVisibility) SetDefaultMeshLayers();

    co_await engine::NextFrame();
    // The start pose and face come before the normal list, so they cannot overwrite what its first
    // actions set.
    SetAnim(startAnim, false);
    ChangeExpression(startExpression);
    if (!scriptedNormal.empty()) StartRoutine(RunScriptedActions(scriptedNormal, Status::Default));
}

// Builds the subscriptions and the enemy count together from nothing, so disabling and enabling
// again neither doubles a reaction nor keeps an old count. Watched humans are subscribed to but
// not counted: zapping one is a miss, not progress towards the escape.
void Character::OnEnable() {
    enemiesTillEscape = 0;
    reactions_.clear();
    auto subscribe = [this](Character& watched, bool enemy) {
        reactions_.push_back(watched.OnZapped.Subscribe([this](Character* zapped) { React(zapped); }));
        if (enemy) ++enemiesTillEscape;
    };
    for (const engine::Ref<Character>& r : reactTo)
        if (Character* watched = r.Get()) subscribe(*watched, watched->setInsideType != InsideType::Human);
    // An infected person reacts to its own zap: it escapes once its parasite is gone.
    if (setInsideType == InsideType::Infected_Head) subscribe(*this, true);
}

void Character::OnDisable() {
    // The callbacks capture this object, so their handles are released as soon as it is disabled.
    reactions_.clear();
}

// ---- Zap handling ----

bool Character::InsideHoldsParasite() const {
    CharacterBody* inside = myInside.Get();
    return inside && inside->parasite;
}

// Decides whether a miss makes this character attack. Aliens and the King count in every state, an
// infected person only while its parasite is present and not yet zapped.
bool Character::IsEnemyAtLarge() const {
    if (IsAlienOrKing()) return true;
    if (setInsideType != InsideType::Infected_Head || !InsideHoldsParasite()) return false;
    return !myInside->parasite->zapped;
}

void Character::DropCarriedObject() {
    engine::Rigidbody* held = heldObjectRB.Get();
    if (!held) return;
    held->useGravity = true;
    held->isKinematic = false;
    held->transform().SetParent(nullptr, true);
    // Clearing the reference makes the drop happen once; later calls return at the top.
    heldObjectRB.Reset();
}

void Character::TriggerReactions() {
    OnZapped.Invoke(this);
}

// Takes one hit and tells whether it was fatal. With 2 hitpoints the first call leaves 1 and
// returns false, the second leaves 0 and returns true. An always invulnerable character loses
// nothing.
bool Character::RemoveHP() {
    if (alwaysInvulnerable) return false;
    --hitpoints;
    return hitpoints <= 0;
}

void Character::TriggerInvulnerability(float invulnerableLength) {
    if (isInvulnerable) {
        // A running period is extended, not restarted: 0.4 s left plus a new 1 s gives 1.4 s, and
        // the one routine keeps counting.
        invulnerableTime += invulnerableLength;
        return;
    }
    invulnerableTime = invulnerableLength;
    StartRoutine(InvulnerableCR());
}

engine::Routine Character::InvulnerableCR() {
    isInvulnerable = true;
    while (invulnerableTime > 0.0f) {
        co_await engine::NextFrame();
        invulnerableTime -= engine::Time::deltaTime();
    }
    isInvulnerable = false;
}

engine::Routine Character::SetStatusBeingShot() {
    // The status must be set before the list runs, because RunScriptedActions abandons a list
    // whose status is no longer the current one.
    currentStatus = Status::BeingShot;
    if (!scriptedBeingShot.empty()) co_await RunScriptedActions(scriptedBeingShot, Status::BeingShot);
}

engine::Routine Character::SetStatusDead() {
    if (!interactOnDeath.empty())
        engine::Log::Warning("{0}: Migrate interact on death to scripted death", gameObject().name());
    currentStatus = Status::Dead;
    if (!scriptedDeath.empty()) co_await RunScriptedActions(scriptedDeath, Status::Dead);
    // The level counts the remaining aliens only after the death list has finished, so that list
    // can hold back the end of a section.
    if (IsAlienOrKing())
        if (LevelControl* level = GameControl::CurrentLevel()) level->CheckAliensLeft(false);
}

void Character::ChangeInfectedStatus(bool /*zapped*/) {
    if (setInsideType != InsideType::Infected_Head) return;
    LevelControl* level = GameControl::CurrentLevel();
    if (InsideHoldsParasite()) {
        Parasite& parasite = *myInside->parasite;
        // The parasite is counted once. React treats a carrier whose parasite is already marked as
        // a miss, so the order of this call and TriggerReactions decides how the watchers take the
        // zap.
        if (parasite.zapped) return;
        parasite.zapped = true;
        if (level) level->CheckAliensLeft(true);
    } else if (level) {
        level->CheckAliensLeft(false);
    }
}

// ---- Animation, faces, layers ----

void Character::SetAnim(Anim changeAnim, bool keepTalking) {
    // The King's override closes his mouth even while he is Dead, the status he rants in; for
    // others StartStopTalking ignores the call when shot or dead.
    if (!keepTalking) StartStopTalking(false, static_cast<bool>(alienKingScript));
    // These two poses need trigger A besides the number; it is set after the number, so the
    // animator has the new value when it acts on the trigger.
    const bool alsoTrigger = changeAnim == Anim::Get_Up_Fail || changeAnim == Anim::Duck;
    for (const engine::Ref<CharacterBody>* body : {&myInside, &myOutside, &tutorialBody}) {
        engine::Animator* a = AnimatorOf(*body);
        if (!a) continue;
        a->SetInteger(Constants::animAnimIntID, static_cast<int>(changeAnim));
        if (alsoTrigger) a->SetTrigger(Constants::animTrigger_AID);
    }
}

void Character::SetAnimTrigger(bool triggerA) {
    const std::string_view trigger = triggerA ? Constants::animTrigger_AID : Constants::animTrigger_BID;
    if (engine::Animator* a = AnimatorOf(myInside)) a->SetTrigger(trigger);
    if (engine::Animator* a = AnimatorOf(myOutside)) a->SetTrigger(trigger);
}

void Character::SetAnimSpeed(float speed) {
    if (engine::Animator* a = AnimatorOf(myInside))
        a->SetFloat(Constants::animSpeedFloatID, speed * animSpeedMultiplier);
    if (engine::Animator* a = AnimatorOf(myOutside))
        a->SetFloat(Constants::animSpeedFloatID, speed * animSpeedMultiplier);
}

void Character::ForceRunAnimation(bool /*value*/) {
    if (engine::Animator* a = AnimatorOf(myInside))
        a->SetBool(Constants::animForceRunBoolID, forceRunAnimation);
    if (engine::Animator* a = AnimatorOf(myOutside))
        a->SetBool(Constants::animForceRunBoolID, forceRunAnimation);
}

void Character::ChangeExpression(FacialExpressions newExpression) {
    if (FaceControl* f = FaceOf(myOutside)) f->ChangeExpression(newExpression);
    if (FaceControl* f = FaceOf(myInside)) f->ChangeExpression(newExpression);
}

void Character::StartStopTalking(bool talk, bool scriptOverride) {
    // Keeps late dialogue from moving the face of someone shot or dead, unless the caller
    // overrides it.
    if (!scriptOverride && (currentStatus == Status::BeingShot || currentStatus == Status::Dead)) return;
    if (FaceControl* f = FaceOf(myOutside)) f->StartStopTalking(talk);
    if (FaceControl* f = FaceOf(myInside)) f->StartStopTalking(talk);
}

void Character::SetMeshLayer(bool inside, int layerNo) {
    CharacterBody* body = (inside ? myInside : myOutside).Get();
    if (!body) return;
    for (const auto& mesh : body->meshGOs)
        if (engine::GameObject* m = mesh.Get()) m->SetLayer(layerNo);
}

void Character::SetDefaultMeshLayers() {
    // One body may serve as both inside and outside. The second call below then has the last word
    // and leaves it on layerShow, even for an exposed alien.
    const bool sameBody = myInside && myInside.Get() == myOutside.Get();
    if (myInside)
        SetMeshLayer(true, isExposedAlien ? Constants::layerOutside
                           : sameBody     ? Constants::layerShow
                                          : Constants::layerInside);
    if (myOutside) SetMeshLayer(false, sameBody ? Constants::layerShow : Constants::layerOutside);
}

// ---- Action lists ----

void Character::SetNextScriptedAction(int nextAction, Status whileStatus) {
    const auto i = static_cast<size_t>(whileStatus);
    // Each status has its own cursor; one outside the array is ignored.
    if (i < nextScriptedAction.size()) nextScriptedAction[i] = nextAction;
}

// The cursor moves on before an action runs, so an action may point it elsewhere.
engine::Routine Character::RunScriptedActions(ActionList scriptedActions, Status whileStatus) {
    // The list is taken by value, so the routine keeps its own copy across waits. The cursor is
    // shared per status, and starting a list sets it back to 0.
    const auto slot = static_cast<size_t>(whileStatus);
    if (slot >= nextScriptedAction.size()) co_return;
    nextScriptedAction[slot] = 0;
    while (true) {
        const int cursor = nextScriptedAction[slot];
        // In a list of three, an action that sets the cursor to 0 makes the list loop, while 3 or
        // more, or a negative number, ends it after that action.
        if (cursor < 0 || cursor >= static_cast<int>(scriptedActions.size())) co_return;
        nextScriptedAction[slot] = cursor + 1;
        if (ScriptedAction* action = scriptedActions[static_cast<size_t>(cursor)].Get())
            co_await action->RunScriptedAction(this);
        // Checked after each action, not during it: an action already running finishes before a
        // change of status takes effect.
        if (currentStatus == whileStatus) continue;
        if (whileStatus != Status::Default) co_return;  // any other list is abandoned
        // The normal behaviour pauses while the character recovers from a non-fatal hit.
        while (currentStatus != Status::Default) {
            // A character out of hitpoints will not recover, so its normal list ends instead of
            // waiting.
            if (hitpoints < 1) co_return;
            co_await engine::NextFrame();
        }
    }
}

// ---- Reactions ----

void Character::React(Character* zappedCharacter) {
    if (!zappedCharacter) return;
    // Relies on the order of the status values: anything after Cowering, such as a character
    // already escaping, takes no notice of further zaps.
    if (currentStatus > Status::Cowering) return;
    DropCarriedObject();

    const InsideType zappedType = zappedCharacter->setInsideType;
    // A miss is a hit on a human, or on an infected person whose parasite is gone or already
    // zapped.
    bool miss = zappedType == InsideType::Human;
    if (zappedType == InsideType::Infected_Head)
        miss = !zappedCharacter->InsideHoldsParasite() || zappedCharacter->myInside->parasite->zapped;

    if (miss) {
        if (IsEnemyAtLarge()) {
            StartRoutine(AlienVictory());
            return;
        }
        // AlienKilledNearby begins by setting Cowering, so Escaping has to be written after it
        // starts. Its wait then sees the new status and goes on to the escape. A character already
        // cowering has that routine running and needs only the status.
        if (currentStatus != Status::Cowering) StartRoutine(AlienKilledNearby(false));
        currentStatus = Status::Escaping;
        return;
    }
    if (currentStatus != Status::Cowering) StartRoutine(AlienKilledNearby(true));
    if (IsAlienOrKing()) return;
    // With two enemies watched, the first zap leaves 1 and the character goes on cowering; the
    // second leaves 0 and releases it. escapeAfterFirstAlien releases it at the first.
    --enemiesTillEscape;
    if (enemiesTillEscape > 0 && !escapeAfterFirstAlien) return;
    currentStatus = Status::Escaping;
}

// Cowers, waits to be released by React, then runs an escape list. The victory flag only chooses
// between the two escape lists.
engine::Routine Character::AlienKilledNearby(bool victory) {
    currentStatus = Status::Cowering;
    StartStopTalking(false, false);
    ChangeExpression(FacialExpressions::Shocked);
    if (!scriptedCower.empty())
        co_await RunScriptedActions(scriptedCower, Status::Cowering);
    else
        SetAnim(Anim::Duck, false);

    // Aliens stay cowering until they are zapped.
    if (IsAlienOrKing()) co_return;
    // The cower list may have taken time, so a character shot or attacking by now stops here. An
    // infected person also waits until its parasite is gone, even when already told to escape.
    if (currentStatus != Status::Cowering && currentStatus != Status::Escaping) co_return;
    while (currentStatus == Status::Cowering || InsideHoldsParasite()) co_await engine::NextFrame();
    if (currentStatus != Status::Escaping) co_return;
    if (scriptedCower.empty()) co_await engine::WaitSeconds(kEscapeDelay);

    currentStatus = Status::Escaping;
    // The fail list is used only after a miss and only if it has actions; otherwise the ordinary
    // escape serves both outcomes.
    const ActionList& escape = !victory && !scriptedFailEscape.empty() ? scriptedFailEscape : scriptedEscape;
    if (!escape.empty()) StartRoutine(RunScriptedActions(escape, Status::Escaping));
}

void Character::AlienAttack() {
    // Several aliens may attack, but only the first ends the game and reports the loss. The others
    // still play their attack.
    if (GameControl::CurrentMode() != GameMode::Finished) {
        GameControl::SetMode(GameMode::Finished);
        GameControl::LevelOutcome(false);
    }
    StartRoutine(AlienVictory());
}

// Frame by frame: the first step of the run lands in the frame it starts. The gun appears once
// the run has lasted more than 0.41 s; arriving earlier, the alien waits out the rest standing.
engine::Routine Character::AlienVictory() {
    ForceRunAnimation(forceRunAnimation);
    SetAnimSpeed(runSpeed);

    engine::Transform& t = transform();
    const glm::vec3 up = t.up();
    // Without a level or a player the alien keeps its present rotation and only makes the run.
    glm::quat targetRotation = t.rotation();
    LevelControl* level = GameControl::CurrentLevel();
    if (PlayerCharacter* player = level ? level->levelPlayer.Get() : nullptr)
        targetRotation = engine::LookRotation(player->transform().position() - t.position(), up) *
                         engine::AngleAxis(kAttackYawOffset, glm::vec3(0.0f, 1.0f, 0.0f));
    // The run moves and arrives in world coordinates, so a moved parent cannot keep it from ending.
    glm::vec3 targetPosition = zapPlayerPosition;
    if (!zapInWorldSpace) {
        const glm::vec3 local = t.localPosition() + t.rotation() * zapPlayerPosition;
        targetPosition = t.parent() ? t.parent()->TransformPoint(local) : local;
    }

    currentStatus = Status::Attacking;
    ChangeExpression(FacialExpressions::Smug);
    SetAnim(Anim::DrawGun, false);

    if (!isExposedAlien) {  // the disguise drops: everyone sees the alien
        SetMeshLayer(true, Constants::layerShow);
        SetMeshLayer(false, Constants::layerHide);
        if (InsideHoldsParasite())
            for (const auto& mesh : myInside->parasite->meshGOs)
                if (engine::GameObject* m = mesh.Get()) m->SetLayer(Constants::layerShow);
    }

    // Looked up again at each use, because the body or the gun may be gone after a wait.
    auto weaponry = [this]() -> engine::GameObject* {
        CharacterBody* inside = myInside.Get();
        return inside ? inside->alienWeaponry.Get() : nullptr;
    };
    float timer = 0.0f;
    // The loop lasts until both turn and position are reached, so an alien already in place still
    // turns to the player.
    while (!engine::SameRotation(t.rotation(), targetRotation) ||
           !engine::SamePosition(t.position(), targetPosition)) {
        const float dt = engine::Time::deltaTime();
        if (engine::GameObject* gun = weaponry(); gun && gun->layer() == Constants::layerHide) {
            // Time is counted only while the gun is on the hidden layer.
            timer += dt;
            if (timer > kWeaponryDelay) gun->SetLayer(Constants::layerShow);
        }
        t.SetPosition(engine::MoveTowards(t.position(), targetPosition, runSpeed * dt));
        t.SetRotation(engine::RotateTowards(t.rotation(), targetRotation, rotationSpeed * dt));
        co_await engine::NextFrame();
    }

    engine::GameObject* gun = weaponry();
    if (!gun || gun->layer() == Constants::layerShow) co_return;
    // A run of 0.3 s leaves about 0.11 s to wait here. Without this wait a short run would show
    // the gun before the draw animation reaches it.
    while (timer < kWeaponryDelay) {
        timer += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    if (engine::GameObject* shown = weaponry()) shown->SetLayer(Constants::layerShow);
}

// ---- Removal ----

void Character::PlayPoof(const glm::vec3* where) {
    engine::GameObject* poof = deathPoof.Get();
    if (!poof) return;
    // Detached from the character, so the effect is not destroyed along with it.
    poof->transform().SetParent(nullptr, true);
    if (where) poof->transform().SetPosition(*where);
    if (poof->activeSelf()) poof->SetActive(false);
    poof->SetActive(true);  // restarts its effect
}

engine::Routine Character::DestroyWithPoof() {
    // The King is refused because the level and his rant still refer to this character.
    if (alienKingScript) {
        engine::Log::Warning("You cannot destroy the Alien King");
        co_return;
    }
    PlayPoof(nullptr);
    // The character stays for the first 0.6 s of the effect, which covers its disappearance.
    co_await engine::WaitSeconds(kPoofTime);
    engine::Destroy(&gameObject());
}

engine::Routine Character::DestroyOtherWithPoof(engine::GameObject* otherGO) {
    if (alienKingScript) {
        engine::Log::Warning("You cannot destroy the Alien King");
        co_return;
    }
    // Held as a reference, not a bare pointer, because the object may be destroyed by something
    // else during the wait. With no object given, the effect plays where it is and nothing is
    // removed.
    const engine::Ref<engine::GameObject> other = otherGO;
    if (otherGO) {
        const glm::vec3 where = otherGO->transform().position();
        PlayPoof(&where);
    } else {
        PlayPoof(nullptr);
    }
    co_await engine::WaitSeconds(kPoofTime);
    if (engine::GameObject* o = other.Get()) engine::Destroy(o);
}

// The reaction handles are left out because OnEnable makes them anew. It also recounts
// enemiesTillEscape, so a loaded value for that field does not outlast enabling.
void Character::VisitFields(engine::FieldVisitor& v) {
    v.Field("animSpeedMultiplier", animSpeedMultiplier);
    v.Field("forceRunAnimation", forceRunAnimation);
    v.Field("characterSection", characterSection);
    v.Field("alwaysInvulnerable", alwaysInvulnerable);
    v.Field("hitpoints", hitpoints);
    v.Field("knockBackSpeed", knockBackSpeed);
    v.Field("setInsideType", setInsideType);
    v.Field("escapeAfterFirstAlien", escapeAfterFirstAlien);
    v.Field("myOutside", myOutside);
    v.Field("overrideInside", overrideInside);
    v.Field("tutorialBody", tutorialBody);
    v.Field("myInside", myInside);
    v.Field("heldObjectRB", heldObjectRB);
    v.Field("alienKingScript", alienKingScript);
    v.Field("isExposedAlien", isExposedAlien);
    v.Field("quickDeath", quickDeath);
    v.Field("currentStatus", currentStatus);
    v.Field("isInvulnerable", isInvulnerable);
    v.Field("invulnerableTime", invulnerableTime);
    v.Field("characterZappedLocalPosition", characterZappedLocalPosition);
    v.Field("deathInWorldSpace", deathInWorldSpace);
    v.Field("deathRotation", deathRotation);
    v.Field("deathPosition", deathPosition);
    v.Field("zapInWorldSpace", zapInWorldSpace);
    v.Field("zapPlayerPosition", zapPlayerPosition);
    v.Field("shootOffset", shootOffset);
    v.Field("deathPoof", deathPoof);
    v.Field("reactTo", reactTo);
    v.Field("enemiesTillEscape", enemiesTillEscape);
    v.Field("scriptedNormal", scriptedNormal);
    v.Field("scriptedCower", scriptedCower);
    v.Field("scriptedEscape", scriptedEscape);
    v.Field("scriptedFailEscape", scriptedFailEscape);
    v.Field("scriptedBeingShot", scriptedBeingShot);
    v.Field("scriptedDeath", scriptedDeath);
    v.Field("interactOnDeath", interactOnDeath);
    v.Field("runSpeed", runSpeed);
    v.Field("rotationSpeed", rotationSpeed);
    v.Field("startAnim", startAnim);
    v.Field("animOffset", animOffset);
    v.Field("startExpression", startExpression);
    v.Field("nextScriptedAction", nextScriptedAction);
}

}  // namespace game
