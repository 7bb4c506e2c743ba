/*
 * Plays the scene in which collected crystals power the King's containment, one crystal per bolt
 * and then one per battery cell. RunScriptedAction checks the stock before each; when it runs out,
 * KingEscape takes over and leads to the bad ending, otherwise the scene reaches the good one.
 * Both paths speak through ExtraRant and schedule their ending with GameControl::Interact. The
 * routines span many frames, so they check between steps that the King still exists.
 */
#include "game/characters/SAAlienKingContainment.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/MathUtil.h"
#include "engine/base/Random.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/services/Haptics.h"
#include "game/characters/AlienKing.h"
#include "game/characters/Character.h"
#include "game/common/Constants.h"
#include "game/flow/GameControl.h"
#include "game/flow/LevelManager.h"
#include "game/level/AudioManager.h"
#include "game/level/CameraControl.h"
#include "game/triggers/TriggerActivateGameObject.h"
#include "game/triggers/TriggerParticle.h"
#include "game/triggers/TriggerWhiteScreen.h"
#include "game/ui/UIControl.h"
#include "game/ui/UINumberUpdateAndAnim.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SAAlienKingContainment);

namespace {

constexpr float kSparkRateFullAt = 50.0f;  // crystals spent for the second air-spark rate
constexpr float kPistolPitchVariation = 0.05f;
constexpr float kBoopPitchIncrement = 0.1f;
constexpr float kTapShakeTime = 0.1f;
constexpr float kBreakOutShakeTime = 0.25f;
constexpr float kEndingDelay = 10.0f;

// Switches the text's whole object, not its content. Like the helpers below, it does nothing for
// an empty reference, so the scene plays on without that piece.
void SetShown(const engine::Ref<engine::Text>& text, bool shown) {
    if (engine::Text* t = text.Get()) t->gameObject().SetActive(shown);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

void Play(const engine::Ref<engine::ParticleSystem>& effect) {
    if (engine::ParticleSystem* p = effect.Get()) p->Play();
}

void Stop(const engine::Ref<engine::ParticleSystem>& effect) {
    if (engine::ParticleSystem* p = effect.Get()) p->Stop();
}

// The index comes from the antenna loop while the list is scene data, so an index past its end is
// ignored.
void SetScale(const std::vector<engine::Ref<engine::ParticleSystem>>& effects, size_t i, float scale) {
    if (i >= effects.size()) return;
    if (engine::ParticleSystem* p = effects[i].Get()) p->transform().SetLocalScale(glm::vec3(scale));
}

void ShakeCamera(float seconds) {
    GameControl* gc = GameControl::inst.Get();
    if (CameraControl* cam = gc ? gc->activeCamera() : nullptr) cam->CameraShake(seconds);
}

// Takes a pointer to member so that callers can name a clip without first checking for an
// AudioManager; the result is null when there is none. It points into the manager, so use it at
// once and do not keep it over a wait.
AudioClipInfo* Sound(AudioClipInfo AudioManager::*clip) {
    AudioManager* audio = AudioManager::inst.Get();
    return audio ? &(audio->*clip) : nullptr;
}

UIControl* UI() {
    return UIControl::inst.Get();
}

// Without a UI this gives an empty reference, so callers can pass the result straight to the show
// and hide calls.
engine::Ref<UITransition> LargeCounter() {
    UIControl* ui = UI();
    return ui ? ui->gemCountUI_Large : engine::Ref<UITransition>();
}

void StopLookingAtKing(Character& king) {
    if (AlienKing* boss = king.alienKingScript.Get()) boss->StopLookingAtAlienKing();
}

}  // namespace

// Gives a whole percentage: 1 of 3 is 33 and 2 of 3 is 67. A total of 0 counts as complete, which
// also avoids dividing by zero.
int SAAlienKingContainment::Percent(int done, int total) {
    if (total <= 0) return 100;
    return engine::RoundToInt(static_cast<float>(100.0 * done / total));
}

void SAAlienKingContainment::SetPowerText(const char* stage, int percent) const {
    // Pads to two digits, so 7 shows as 07% and 100 as 100%.
    if (engine::Text* t = powerLeftText.Get()) t->text = fmt::format("{0} AT {1:02}%", stage, percent);
}

void SAAlienKingContainment::ShowSpentCrystals(int spent) const {
    UIControl* ui = UI();
    // powerCrystalCount keeps the starting total throughout and only spent grows: 12 crystals with
    // 5 spent shows 7.
    if (UINumberUpdateAndAnim* large = ui ? ui->gemCountUIText_Large.Get() : nullptr)
        large->UpdateText(powerCrystalCount - spent);
}

void SAAlienKingContainment::SetAirSparkRate(int spent) const {
    if (engine::ParticleSystem* air = airSparks.Get())
        air->rateOverTime = engine::Lerp(airSparksEmission.x, airSparksEmission.y,
                                         static_cast<float>(spent) / kSparkRateFullAt);
}

// Used by the break-out only. The good ending stops just the air and inside sparks and sets the
// antenna sparks back to their starting size.
void SAAlienKingContainment::StopAllSparks() const {
    Stop(airSparks);
    Stop(insideSparks);
    for (const auto& p : antennaCentralParticles) Stop(p);
    for (const auto& p : antennaBatteryParticles) Stop(p);
}

// Frame by frame, from the frame the King's list runs it (C0):
//   C0: the King looks shocked, the large counter shows the crystals and its show time is waited.
//   Lock-down: each bolt slides over boltSlamTime (first step in the frame it starts); in the
//     frame it arrives the crystal is spent, the text and counter change and its sparks play;
//     then the bolt's pause.
//   Two 1 s pauses, then power-up: in the frame a cell lights, its crystal is spent and the
//     antenna sparks grow; then the cell's pause.
//   Before each bolt and each cell the crystals left are checked: none left starts the
//     break-out in that frame.
//   Full power: the portal sound, 2 s, the white flash, 2 s; the King floats subdued, 0.75 s,
//     his capture rant; the good ending is due 10 s after it.
engine::Routine SAAlienKingContainment::RunScriptedAction(engine::Ref<Character> person) {
    // A wait can outlast this object or the King, so both are held as Ref and gone() is asked
    // after each timed pause. The lambda refers to locals of the routine, which live on across its
    // waits.
    const engine::Ref<SAAlienKingContainment> self(this);
    auto gone = [&] { return !self || !person; };

    person->ChangeExpression(FacialExpressions::Shocked);
    // Without a level manager the count stored in the field is used as it is.
    if (GameControl::levelManager) powerCrystalCount = GameControl::CountCollectedPowerCrystals();
    UIControl* ui = UI();
    if (UINumberUpdateAndAnim* large = ui ? ui->gemCountUIText_Large.Get() : nullptr)
        large->UpdateText(powerCrystalCount);
    UIControl::HideUIElement(ui ? ui->gemCountUI_Small : engine::Ref<UITransition>());
    // ShowUIElement returns how long the counter takes to appear, and the scene waits that long
    // before spending anything.
    co_await engine::WaitSeconds(UIControl::ShowUIElement(LargeCounter()));
    if (gone()) co_return;

    // With no crystals at all the King escapes before any spark or lock-down text appears.
    if (powerCrystalCount < 1) {
        co_await KingEscape(person);
        co_return;
    }

    if (engine::ParticleSystem* air = airSparks.Get()) {
        // The rate is set before Play so that the sparks start at the low end of their range.
        air->rateOverTime = airSparksEmission.x;
        air->Play();
    }
    for (const auto& p : antennaCentralParticles) Play(p);
    int spent = 0;
    SetShown(akcuText, false);
    SetShown(powerLeftText, true);
    if (engine::Text* t = powerLeftText.Get()) t->text = "LOCK DOWN AT 0%";

    const int bolts = static_cast<int>(boltGOs.size());
    for (int i = 0; i < bolts; ++i) {
        // The check comes before the bolt moves, since each bolt costs a crystal: with 3 crystals
        // and 4 bolts, three close and the fourth check starts the break-out. Spending the very
        // last crystal on the last step is still enough, as nothing is checked after it.
        if (spent >= powerCrystalCount) {
            co_await KingEscape(person);
            co_return;
        }
        if (engine::GameObject* bolt = boltGOs[static_cast<size_t>(i)].Get()) {
            // The slide takes several frames, so the bolt is looked up through a Ref at each step
            // in case it is destroyed on the way.
            const engine::Ref<engine::GameObject> boltRef(bolt);
            // Both ends are fixed before the slide, so each step is a blend between them and
            // rounding does not add up from frame to frame.
            const glm::vec3 from = bolt->transform().position();
            const glm::vec3 to = from + bolt->transform().right() * boltCloseMoveRightDistance;
            // With no slide time the loop below does not run, so the bolt is put at its end here;
            // this also keeps the division by boltSlamTime away from zero.
            if (boltSlamTime <= 0.0f) bolt->transform().SetPosition(to);
            // The wait sits in the loop's increment, so the first step is taken in the frame the
            // slide starts.
            for (float timer = 0.0f; timer < boltSlamTime; co_await engine::NextFrame()) {
                timer += engine::Time::deltaTime();
                if (engine::GameObject* b = boltRef.Get())
                    b->transform().SetPosition(engine::Lerp(from, to, timer / boltSlamTime));
            }
            if (gone()) co_return;
        } else {
            engine::Log::Error("{0}: bolt {1} is missing", gameObject().name(), i);
        }

        // A missing bolt still costs its crystal and counts as progress, so the total needed
        // depends on the length of the list, not on what it holds.
        ++spent;
        // i is the bolt just closed, hence i + 1: the first of 4 bolts shows 25%.
        SetPowerText("LOCK DOWN", Percent(i + 1, bolts));
        ShowSpentCrystals(spent);
        AudioManager::PlaySingleSound(Sound(&AudioManager::pistolShotSFX), kPistolPitchVariation);
        engine::Haptics::MediumImpact();
        ShakeCamera(kTapShakeTime);
        // The spark list may be shorter than the bolt list; bolts beyond its end close without
        // sparks.
        if (static_cast<size_t>(i) < boltParticles.size()) Play(boltParticles[static_cast<size_t>(i)]);
        SetAirSparkRate(spent);

        // Uses i rather than i + 1, so 4 bolts read the curve at 0, 0.25, 0.5 and 0.75. The
        // curve's value then picks a pause between the two ends of boltSlamDelay.
        const float along = engine::Clamp01(static_cast<float>(i) / static_cast<float>(bolts));
        co_await engine::WaitSeconds(
            engine::Lerp(boltSlamDelay.x, boltSlamDelay.y, boltSlamDelayCurve.Evaluate(along)));
        if (gone()) co_return;
    }

    // All bolt sparks play once more together to close the lock-down.
    for (const auto& p : boltParticles) Play(p);
    co_await engine::WaitSeconds(1.0);
    if (gone()) co_return;
    if (engine::Text* t = powerLeftText.Get()) t->text = "POWER UP AT 0%";
    co_await engine::WaitSeconds(1.0);
    if (gone()) co_return;

    // lit runs on across antennas, so batteryPowerRenderers must list the cells antenna by
    // antenna. The percentage is taken from the list's length while the loops use the constants,
    // so the length has to be kBatteryAntennas times kCellsPerAntenna for the text to end at 100%.
    const int cells = static_cast<int>(batteryPowerRenderers.size());
    int lit = 0;
    for (int a = 0; a < kBatteryAntennas; ++a) {
        if (static_cast<size_t>(a) < antennaBatteryParticles.size())
            Play(antennaBatteryParticles[static_cast<size_t>(a)]);
        for (int s = 0; s < kCellsPerAntenna; ++s) {
            // spent still includes the bolts, so cells are paid for only with what the lock-down
            // left over.
            if (spent >= powerCrystalCount) {
                co_await KingEscape(person);
                co_return;
            }
            if (lit < cells) {
                if (engine::Renderer* cell = batteryPowerRenderers[static_cast<size_t>(lit)].Get())
                    cell->SetSharedMaterial(batteryFullMaterial);
            } else {
                // As with bolts, a missing cell is logged but still costs a crystal and a step.
                engine::Log::Error("{0}: battery cell {1} is missing", gameObject().name(), lit);
            }
            ++lit;
            ++spent;
            SetPowerText("POWER UP", Percent(lit, cells));
            ShowSpentCrystals(spent);
            AudioManager::PlayComboSFX(Sound(&AudioManager::boopSFX), spent - kMaxLitCells,
                                       kBoopPitchIncrement);
            engine::Haptics::MediumImpact();
            ShakeCamera(kTapShakeTime);
            SetAirSparkRate(spent);

            // s starts at 0, so an antenna's first cell shows the small size and its last stays
            // one step short of the full size.
            SetScale(antennaBatteryParticles, static_cast<size_t>(a),
                     engine::Lerp(batteryParticleSize.x, batteryParticleSize.y,
                                  static_cast<float>(s) / kCellsPerAntenna));
            // Antennas 0 and 1 drive the first central spark, 2 and 3 the second, each over half its growth.
            const float centralStep =
                static_cast<float>(a % 2 == 0 ? s : s + kCellsPerAntenna) / (2.0f * kCellsPerAntenna);
            // a / 2 picks the central spark: antennas 0 and 1 give index 0, antennas 2 and 3 index
            // 1. An odd antenna starts at a step of 0.5, so the growth goes on from the antenna
            // before it instead of starting over.
            SetScale(antennaCentralParticles, static_cast<size_t>(a / 2),
                     engine::Lerp(centralParticleSize.x, centralParticleSize.y, centralStep));

            // The bursts grow with progress: the first antenna sets off one per cell, while a = 3
            // with s = 2 sets off six. Bolts are drawn at random, so one may be picked more than
            // once.
            if (!boltParticles.empty())
                for (int k = 0, n = std::max(1, a * s); k < n; ++k)
                    Play(boltParticles[static_cast<size_t>(
                        engine::Random::Range(0, static_cast<int>(boltParticles.size())))]);

            // lit has already been raised, so the curve is read from 1 / cells up to 1, unlike the
            // bolts, which start at 0.
            const float along = cells > 0 ? static_cast<float>(lit) / static_cast<float>(cells) : 1.0f;
            co_await engine::WaitSeconds(engine::Lerp(batteryPowerDelay.x, batteryPowerDelay.y,
                                                      batteryPowerDelayCurve.Evaluate(along)));
            if (gone()) co_return;
        }
    }

    AudioManager::PlaySingleSound(Sound(&AudioManager::portalSFX));
    co_await engine::WaitSeconds(2.0);
    if (gone()) co_return;
    // The flash is triggered 2 s before the King is moved and the texts change, and it is reset
    // only after that. Keep this order so that the change falls within the flash.
    if (TriggerWhiteScreen* white = whiteOutTrigger.Get()) white->Trigger();
    engine::Haptics::LongVibration();
    co_await engine::WaitSeconds(2.0);
    if (gone()) co_return;

    UIControl::HideUIElement(LargeCounter());
    SetShown(powerLeftText, false);
    SetShown(alienKingContainedText, true);
    if (TriggerParticle* confetti = confettiTrigger.Get()) confetti->Trigger();
    Stop(airSparks);
    Stop(insideSparks);
    // The antenna sparks are not stopped here, only shrunk back to the size they had at the first
    // cell.
    for (size_t k = 0; k < antennaBatteryParticles.size(); ++k)
        SetScale(antennaBatteryParticles, k, batteryParticleSize.x);
    for (size_t k = 0; k < antennaCentralParticles.size(); ++k)
        SetScale(antennaCentralParticles, k, centralParticleSize.x);
    person->SetAnim(CharacterAnim::Floating, false);
    // Only the position is taken from the marker; the King keeps his rotation.
    if (engine::GameObject* pos = subduedPos.Get())
        person->transform().SetPosition(pos->transform().position());
    if (TriggerWhiteScreen* white = whiteOutTrigger.Get()) white->ResetTrigger();
    co_await engine::WaitSeconds(0.75);
    if (gone()) co_return;

    // The text, pose and confetti are already in place, so the rant plays over the finished scene.
    co_await ExtraRant(person, captureRant);
    if (gone()) co_return;
    StopLookingAtKing(*person);
    if (TriggerParticle* confetti = confettiTrigger.Get()) confetti->ResetTrigger();
    const InteractPlayer ending(goodEnding, kEndingDelay, false);
    GameControl::Interact(&ending);
}

// Frame by frame: the King shows to everyone, 2 s; the break-out effects and text, 0.6 s; the
// door bursts, the sparks die and he stands laughing at escapePos, 3 s; his escape rant, then his
// escapeSA list, both awaited; the bad ending is due 10 s after it.
engine::Routine SAAlienKingContainment::KingEscape(engine::Ref<Character> person) {
    // The same guard as in RunScriptedAction, needed again because this routine has waits of its
    // own.
    const engine::Ref<SAAlienKingContainment> self(this);
    auto gone = [&] { return !self || !person; };

    person->SetMeshLayer(true, Constants::layerShow);
    co_await engine::WaitSeconds(2.0);
    if (gone()) co_return;

    SetActive(escapeParticleParent, true);
    SetShown(powerLeftText, false);
    SetShown(insufficientPowerText, true);
    co_await engine::WaitSeconds(0.6);
    if (gone()) co_return;

    AudioManager::PlaySingleSound(Sound(&AudioManager::carCrashSFX));
    engine::Haptics::HeavyImpact();
    ShakeCamera(kBreakOutShakeTime);
    UIControl::HideUIElement(LargeCounter());
    // The intact door is swapped for the broken one in the same frame as the crash sound and the
    // shake.
    SetActive(doorGO, false);
    SetActive(brokenDoor, true);
    StopAllSparks();
    // Content keeps the King's parent at the world origin, so the world pose serves as local.
    if (engine::GameObject* pos = escapePos.Get()) {
        person->transform().SetLocalPosition(pos->transform().position());
        person->transform().SetLocalRotation(pos->transform().rotation());
    }
    person->SetAnim(CharacterAnim::Stand_Laugh_Still, false);
    person->ChangeExpression(FacialExpressions::Smug);
    co_await engine::WaitSeconds(3.0);
    if (gone()) co_return;

    co_await ExtraRant(person, escapeRant);
    if (gone()) co_return;
    // escapeSA runs in the Dead slot, whose cursor the King's own list (the one running this
    // action) shares; putting it back lets that list go on after the containment instead of
    // starting it over.
    const int resume = person->nextScriptedAction[static_cast<size_t>(CharacterStatus::Dead)];
    // The King runs this list as his own routine, and the containment waits for it to finish
    // before the cursor is put back.
    co_await person->StartRoutine(person->RunScriptedActions(escapeSA, CharacterStatus::Dead));
    if (gone()) co_return;
    person->SetNextScriptedAction(resume, CharacterStatus::Dead);

    StopLookingAtKing(*person);
    const InteractPlayer ending(badEnding, kEndingDelay, false);
    GameControl::Interact(&ending);
}

// The rant is taken by value, so the routine has its own copy of the lines to walk through across
// its waits.
engine::Routine SAAlienKingContainment::ExtraRant(engine::Ref<Character> person,
                                                  std::vector<Dialogue> inRant) {
    UIControl* ui = UI();
    co_await engine::WaitSeconds(
        UIControl::ShowUIElement(ui ? ui->alienKingUI : engine::Ref<UITransition>()));
    if (!person) co_return;

    // Talking is switched on once for the whole rant, so the mouth keeps moving from line to line.
    person->StartStopTalking(true, true);
    for (const Dialogue& line : inRant) {
        // An empty line is passed over without a wait, so it costs no time and leaves the face and
        // animation as they were.
        if (line.IsEmpty()) continue;
        PresentDialogueLine(line);
        person->ChangeExpression(line.face);
        person->SetAnim(line.animation, true);
        // Returns when the line's time is up or the player taps, so tapping can shorten the rant
        // but not skip it whole.
        co_await HoldDialogueLine(line.maxWaitTime);
        if (!person) co_return;
    }
    person->StartStopTalking(false, true);
    // The King ends on this face whatever the last line asked for.
    person->ChangeExpression(FacialExpressions::Frowning);
    // Fetched again because the UI may have been replaced or removed while the lines were showing.
    ui = UI();
    UIControl::HideUIElement(ui ? ui->alienKingUI : engine::Ref<UITransition>());
}

void SAAlienKingContainment::VisitFields(engine::FieldVisitor& v) {
    ScriptedAction::VisitFields(v);
    // This stored count matters only when no level manager is there to recount the crystals as the
    // scene starts.
    v.Field("powerCrystalCount", powerCrystalCount);
    v.Field("doorGO", doorGO);
    v.Field("boltGOs", boltGOs);
    v.Field("boltSlamTime", boltSlamTime);
    v.Field("boltSlamDelay", boltSlamDelay);
    v.Field("boltSlamDelayCurve", boltSlamDelayCurve);
    v.Field("boltParticles", boltParticles);
    v.Field("batteryPowerRenderers", batteryPowerRenderers);
    v.Field("batteryPowerDelay", batteryPowerDelay);
    v.Field("batteryPowerDelayCurve", batteryPowerDelayCurve);
    v.Field("antennaCentral", antennaCentral);
    v.Field("antennaCentralParticles", antennaCentralParticles);
    v.Field("centralParticleSize", centralParticleSize);
    v.Field("antennaBattery", antennaBattery);
    v.Field("antennaBatteryParticles", antennaBatteryParticles);
    v.Field("batteryParticleSize", batteryParticleSize);
    v.Field("airSparks", airSparks);
    v.Field("airSparksEmission", airSparksEmission);
    v.Field("insideSparks", insideSparks);
    v.Field("boltCloseMoveRightDistance", boltCloseMoveRightDistance);
    v.Field("batteryEmptyMaterial", batteryEmptyMaterial);
    v.Field("batteryFullMaterial", batteryFullMaterial);
    v.Field("escapeParticleParent", escapeParticleParent);
    v.Field("brokenDoor", brokenDoor);
    v.Field("escapePos", escapePos);
    v.Field("captureRant", captureRant);
    v.Field("escapeRant", escapeRant);
    v.Field("escapeSA", escapeSA);
    v.Field("whiteOutTrigger", whiteOutTrigger);
    v.Field("subduedPos", subduedPos);
    v.Field("akcuText", akcuText);
    v.Field("powerLeftText", powerLeftText);
    v.Field("insufficientPowerText", insufficientPowerText);
    v.Field("alienKingContainedText", alienKingContainedText);
    v.Field("confettiTrigger", confettiTrigger);
    v.Field("goodEnding", goodEnding);
    v.Field("badEnding", badEnding);
}

}  // namespace game
