/*
 * Plays the game by itself through injected touches, one step before each frame. BeforeFrame reads
 * the clock, notices a new level or section, names the moments that have come due, and then either
 * carries on the touch in progress or, with the finger up and the pause over, decides on a new
 * one. Panels are answered first; otherwise it scans people, collects crystals, zaps targets,
 * changes tool or looks round. The touch state, the finger's position and the time of the next
 * decision link the steps: a Decide or Start method presses, and later frames move or release.
 */
#include "app/Autoplay.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/ScreenTargets.h"
#include "engine/base/Log.h"
#include "engine/base/Screen.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/characters/Character.h"
#include "game/characters/Collectable.h"
#include "game/characters/Jammer.h"
#include "game/characters/ShootableObject.h"
#include "game/common/GameMode.h"
#include "game/flow/GameControl.h"
#include "game/level/CameraControl.h"
#include "game/level/LevelControl.h"
#include "game/level/PlayerInput.h"
#include "game/tools/ChangeTool.h"
#include "game/tools/Scanner.h"
#include "game/ui/UIControl.h"
#include "game/ui/UITransition.h"

namespace app {

namespace {

using game::CharacterStatus;
using game::GameMode;

// A person's pace: a short look between actions, and a little longer after a panel.
constexpr double kPause = 0.35;
constexpr double kPanelPause = 1.0;
// How much of the scanner's newly read offset from the finger is taken each frame.
constexpr float kOffsetSmoothing = 0.15f;
// The scanner rests on a person this long before the player trusts what it shows.
constexpr double kScanLook = 0.4;
// The finger slides at most this far a frame while scanning, and counts as over a person
// within this distance.
constexpr float kDragStep = 45.0f;
constexpr float kOverDistance = 10.0f;
// A target just tapped gets this long to react before it may be tapped again.
constexpr double kRetap = 1.5;
// The reaches are handed to ClearTapPoint with the layer mask, and differ because targets stand in
// the level while the tool-change button has a much shorter limit.
constexpr float kZapReach = 1000.0f;
constexpr float kToolChangeReach = 10.0f;
constexpr float kScreenMargin = 12.0f;
// Looking round: a burst of turning, then a look at what came into view; a few per section.
constexpr double kTurnBurst = 0.3;
// Without a limit, somebody who cannot be brought into view would keep the player turning for the
// whole section.
constexpr int kTurnsPerSection = 24;
constexpr float kStickPull = 300.0f;

bool Shown(const engine::Ref<game::UITransition>& panel) {
    const game::UITransition* t = panel.Get();
    return t && t->gameObject().activeInHierarchy();
}

bool Settled(const game::UITransition& t) {
    return !t.inProgress;
}

// An inactive character counts as not alive, so the scan, zap and turn searches all pass over it.
bool Alive(const game::Character& c) {
    return c.gameObject().activeInHierarchy() && c.currentStatus != CharacterStatus::Dead;
}

// The offset is in the character's own space, so the point follows its position and rotation.
engine::Vector3 AimPoint(const game::Character& c) {
    return c.transform().TransformPoint(c.shootOffset);
}

// Matches any part of the name and takes the first button found, so the text passed in must be
// distinctive within its panel. Null when none matches.
engine::Button* NamedButton(const engine::GameObject& root, std::string_view part) {
    std::vector<engine::Button*> buttons;
    root.GetComponentsInChildren<engine::Button>(buttons, false);
    for (engine::Button* b : buttons)
        if (b->gameObject().name().find(part) != std::string::npos) return b;
    return nullptr;
}

// The camera the player looks through (and player input casts its rays through).
engine::Camera* PlayCamera() {
    // Null while there is no game control, active camera or camera component; callers then start
    // no play and let go of a running scan.
    const game::GameControl* gc = game::GameControl::inst.Get();
    game::CameraControl* cc = gc ? gc->activeCamera() : nullptr;
    return cc ? cc->cam.Get() : nullptr;
}

// The words matter beyond the log: TapTarget compares its kind with "a human" to tell a wrong zap
// from a right one.
std::string_view Kind(const game::Character& c) {
    if (c.IsEnemyAtLarge())
        return c.setInsideType == game::InsideType::Infected_Head ? "a parasite" : "an alien";
    return "a human";
}

}  // namespace

// Stamps the line with the time BeforeFrame read, so all lines of one frame carry the same time.
void Autoplay::Say(std::string_view what) const {
    engine::Log::Info("autoplay {0:.3f} s, {1} section {2}: {3}", now_, scene_.empty() ? "-" : scene_,
                      section_, what);
}

// Each name is reported once a level, since FollowLevel clears the list of names. With no delay
// the sink is called before this returns; with 0.25 s at time 12.0 the moment waits for the first
// frame at 12.25 or later. Without a sink nothing is recorded.
void Autoplay::Moment(std::string_view name, double delay) {
    if (!momentSink_ || std::find(momentsNamed_.begin(), momentsNamed_.end(), name) != momentsNamed_.end())
        return;
    momentsNamed_.emplace_back(name);
    pendingMoments_.push_back({std::string(name), now_ + delay});
    NameDueMoments();
}

void Autoplay::NameDueMoments() {
    for (auto it = pendingMoments_.begin(); it != pendingMoments_.end();) {
        // The small tolerance keeps rounding in the summed frame times from putting a moment off
        // by a whole frame.
        if (it->due > now_ + 1e-9) {
            ++it;
            continue;
        }
        Say(fmt::format("moment: {0}", it->name));
        momentSink_(it->name);
        it = pendingMoments_.erase(it);
    }
}

// Only presses. The next BeforeFrame finds the Tapping state and lifts the finger, so the game
// gets one frame with the touch down.
void Autoplay::Tap(engine::Vector2 at) {
    engine::Input::InjectDown(at.x, at.y);
    touchPos_ = at;
    touch_ = Touch::Tapping;
}

void Autoplay::Release() {
    engine::Input::InjectUp(touchPos_.x, touchPos_.y);
    touch_ = Touch::Up;
    scanTarget_.Reset();
    // Takes the later time, so a longer pause already set survives. A panel tapped at 5.0 s sets
    // 6.0; the release a frame later would ask for about 5.37, and 6.0 stands.
    nextDecision_ = std::max(nextDecision_, now_ + kPause);
}

// The clock must be read first, as everything below uses it, and the level is followed before
// moments are named, so those still pending from the level before are dropped. A frame that
// handles a touch makes no new decision, which keeps a release and the next press in separate
// frames.
void Autoplay::BeforeFrame() {
    now_ = engine::Runtime::Current().time();
    FollowLevel();
    NameDueMoments();
    switch (touch_) {
        case Touch::Tapping:
            Release();
            return;
        case Touch::Scanning: {
            engine::Camera* cam = PlayCamera();
            // The mode can change under a held finger, for instance when the level ends; letting
            // go here keeps the touch from dragging on into a panel.
            if (!cam || game::GameControl::CurrentMode() != GameMode::Scanning) {
                Release();
                return;
            }
            ContinueScan(*cam);
            return;
        }
        case Touch::Turning:
            ContinueTurn();
            return;
        case Touch::Up:
            break;
    }
    if (now_ >= nextDecision_) Decide();
}

void Autoplay::FollowLevel() {
    game::LevelControl* level = game::GameControl::CurrentLevel();
    if (level != level_.Get()) {
        // What was remembered about people, targets and moments belongs to one level, so it is
        // cleared on any change, including to no level. The scene name and section are kept in
        // that case, and log lines between levels still show the last ones.
        level_ = level;
        momentsNamed_.clear();
        pendingMoments_.clear();
        humanZapped_ = false;
        scanned_.clear();
        tapped_.clear();
        givenUp_.clear();
        collectTarget_.Reset();
        turns_ = 0;
        if (!level) return;
        ++levelsStarted_;
        const engine::Scene* scene = level->gameObject().scene();
        scene_ = scene ? scene->name() : "";
        section_ = level->currentSection();
        Say(fmt::format("level started ({0} sections, {1})", level->sections.size(),
                        level->isActionLevel ? "action" : "scan"));
    }
    // A new section gets a fresh allowance of turns. The index may run past the last section, with
    // 3 sections to 3, and that is not logged as a section reached.
    if (level && level->currentSection() != section_) {
        section_ = level->currentSection();
        turns_ = 0;
        if (section_ < static_cast<int>(level->sections.size())) Say("section reached");
    }
}

// Returns whether a touch was begun. On false the decision time is left alone, so the question is
// asked again next frame.
bool Autoplay::Decide() {
    if (DecidePanels()) return true;
    const GameMode mode = game::GameControl::CurrentMode();
    if (mode != GameMode::Scanning && mode != GameMode::Shooting) return false;
    game::LevelControl* level = game::GameControl::CurrentLevel();
    engine::Camera* cam = PlayCamera();
    if (!level || !cam) return false;
    return DecidePlay(*level, *cam);
}

// Taps a named button of the panel or, with an empty name, the panel itself. False means nothing
// was pressed, because the panel is hidden, still moving or has no usable point, and the caller
// may try another.
bool Autoplay::TapPanel(const engine::Ref<game::UITransition>& panel, std::string_view buttonName,
                        std::string_view what, std::string_view moment) {
    if (!Shown(panel) || !Settled(*panel)) return false;
    const engine::GameObject& root = panel->gameObject();
    std::optional<engine::Vector2> at;
    if (!buttonName.empty()) {
        engine::Button* button = NamedButton(root, buttonName);
        if (!button) return false;
        // A button can have a transition of its own that is still running after the panel's has
        // ended.
        if (const auto* t = button->gameObject().GetComponent<game::UITransition>(); t && !Settled(*t))
            return false;
        at = TappableCentre(button->gameObject());
    } else {
        at = TappableCentre(root);
        // A panel without a tappable centre is tapped in the middle of the screen; a named button
        // gets no such fallback, since a tap elsewhere would miss it.
        if (!at) at = engine::Vector2(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f);
    }
    if (!at) return false;
    Say(fmt::format("tap {0} at ({1:.0f}, {2:.0f})", what, at->x, at->y));
    // Named before the press, so the sink is called while the panel is still untouched.
    if (!moment.empty()) Moment(moment);
    Tap(*at);
    nextDecision_ = now_ + kPanelPause;
    return true;
}

bool Autoplay::DecidePanels() {
    const game::UIControl* ui = game::UIControl::inst.Get();
    if (!ui) return false;
    const GameMode mode = game::GameControl::CurrentMode();
    // Once every level has been attempted the start panel offers the time zones: take the offer once
    // a run and go where the map points.
    if (mode == GameMode::ChoosingLevel) {
        if (!TapPanel(ui->selectTimeZoneUI, "Go To Button", "go to the zone on the map", "time-zone map"))
            return false;
        // Set only once the tap was made, so a map still sliding in is tried again on later
        // frames.
        zonePicked_ = true;
        return true;
    }
    if (mode == GameMode::StopControls && !zonePicked_ && Shown(ui->levelStartUI) &&
        TapPanel(ui->selectTimeZoneButton, "", "the time-zone button"))
        return true;
    // The full start panel wins when both are shown; the small one is used only without it.
    if (mode == GameMode::StopControls && (Shown(ui->levelStartUI) || Shown(ui->minLevelStartUI))) {
        const auto& panel = Shown(ui->levelStartUI) ? ui->levelStartUI : ui->minLevelStartUI;
        return TapPanel(panel, "Start Button", "the start button", "start panel");
    }
    // From here the order is the priority: the first panel that can be tapped takes the frame, and
    // the others wait for a later decision.
    if (mode != GameMode::Finished) return false;
    // Half-way through the map's presentation: the tile is being liberated.
    if (Shown(ui->winRewardUI_TopActionA) && Settled(*ui->winRewardUI_TopActionA)) Moment("the map", 2.0);
    // Four stars: an honest answer that does not open the store page.
    if (TapPanel(ui->ratingUI_A, "Star 4", "four stars on the rating request", "rating request")) return true;
    if (TapPanel(ui->ratingUI_B, "", "the rating thanks")) return true;
    if (declineOffers_
            ? TapPanel(ui->winRewardUI_ClaimNoAds, "Reject", "reject on the skin offer", "skin offer")
            : TapPanel(ui->winRewardUI_ClaimNoAds, "Accept", "accept on the skin offer", "skin offer"))
        return true;
    // The three ways on from a win share one moment name, so only the first one tapped in a level
    // reports it.
    if (TapPanel(ui->winRewardUI_Restart, "", "the restart panel", "victory panel")) return true;
    if (TapPanel(ui->winRewardUI_Continue, "", "the continue panel", "victory panel")) return true;
    if (TapPanel(ui->winRewardUI_NextLevel, "", "the next-level panel", "victory panel")) return true;
    if (TapPanel(ui->loseUI, "", "the lose panel", "lose panel")) return true;
    return TapPanel(ui->minLoseUI, "", "the lose panel", "lose panel");
}

bool Autoplay::Scanned(const game::Character& c) const {
    return std::any_of(scanned_.begin(), scanned_.end(), [&](const auto& r) { return r.Get() == &c; });
}

// Compares ids rather than pointers, so an entry never has to reach a target that may be gone.
// Tapped at 10.0 s, a target is refused until 11.5 s; older entries no longer match and stay until
// the level changes.
bool Autoplay::RecentlyTapped(const engine::Object* target) const {
    return std::any_of(tapped_.begin(), tapped_.end(),
                       [&](const Tapped& t) { return t.target == target->Id() && now_ - t.time < kRetap; });
}

// Returns the nearest person on screen who still needs a look, or null. Action levels need no
// scanning, and an alien already exposed has nothing more to show.
game::Character* Autoplay::NextToScan(const game::LevelControl& level, const engine::Camera& cam) const {
    const game::Section* section = game::GameControl::CurrentSection();
    if (!section || level.isActionLevel) return nullptr;
    game::Character* best = nullptr;
    float bestDistance = 0;
    for (const game::CharacterEntry& e : section->characterList) {
        game::Character* c = e.character.Get();
        if (!c || !Alive(*c) || c->isExposedAlien || Scanned(*c)) continue;
        const auto at = OnScreen(cam, AimPoint(*c), kScreenMargin);
        if (!at) continue;
        // Nearest to the finger first, so one drag sweeps the crowd.
        const float d = glm::distance(*at, touchPos_);
        if (!best || d < bestDistance) best = c, bestDistance = d;
    }
    return best;
}

// Returns where the finger should go so that the scanner's screen covers the target. Each call
// moves the smoothed offset on, so call it once a frame.
engine::Vector2 Autoplay::ScannerAim(const engine::Camera& cam, engine::Vector2 target) {
    // The scanner's screen rides above the finger: aim the screen, not the finger, at the target.
    // It follows the finger with a lag, so its offset is smoothed; a raw reading overshoots and
    // swings for ever when frames are long.
    const game::LevelControl* level = level_.Get();
    if (const game::Scanner* scanner = level ? level->levelScanner.Get() : nullptr)
        if (const auto screen = OnScreen(cam, scanner->transform().position(), 0.0f))
            scannerOffset_ += (*screen - touchPos_ - scannerOffset_) * kOffsetSmoothing;
    return target - scannerOffset_;
}

// Takes the first crystal in list order that is on screen, not the nearest, and passes over those
// given up earlier in the level.
game::Collectable* Autoplay::NextToCollect(const engine::Camera& cam) const {
    const game::Section* section = game::GameControl::CurrentSection();
    if (!section) return nullptr;
    for (const game::CollectableEntry& e : section->collectableList) {
        game::Collectable* c = e.collectable.Get();
        if (!c || std::any_of(givenUp_.begin(), givenUp_.end(), [&](const auto& r) { return r.Get() == c; }))
            continue;
        if (OnScreen(cam, c->transform().position(), kScreenMargin)) return c;
    }
    return nullptr;
}

// True means the crystal has the finger for this frame. False means it is finished with, and
// ContinueScan goes on to people in the same frame without lifting the finger.
bool Autoplay::ContinueCollect(engine::Camera& cam) {
    game::Collectable* c = collectTarget_.Get();
    const game::Section* section = game::GameControl::CurrentSection();
    const bool listed =
        c && section &&
        std::any_of(section->collectableList.begin(), section->collectableList.end(),
                    [&](const game::CollectableEntry& e) { return e.collectable.Get() == c; });
    // Success is read from the section's list: a crystal no longer in it is taken as collected.
    if (!listed) {
        if (collectTarget_) Say("collected the crystal");
        collectTarget_.Reset();
        return false;
    }
    const auto at = OnScreen(cam, c->transform().position(), kScreenMargin);
    // Allows two seconds more than the crystal needs. With a collection time of 1.5 s it is left
    // after more than 3.5 s under the scanner, and the given-up list stops StartScan from choosing
    // it again.
    if (!at || heldOver_ > c->collectionTime + 2.0) {
        Say(fmt::format("left the crystal {0}", at ? "untaken" : "out of view"));
        givenUp_.emplace_back(c);
        collectTarget_.Reset();
        heldOver_ = 0;
        return false;
    }
    const engine::Vector2 to = ScannerAim(cam, *at) - touchPos_;
    const float d = glm::length(to);
    if (d > 0.5f) {
        // Scales the move down to the step limit: 90 pixels away gives a factor of 0.5 and a move
        // of 45. The last stretch is covered in one go.
        touchPos_ += d > kDragStep ? to * (kDragStep / d) : to;
        engine::Input::InjectMove(touchPos_.x, touchPos_.y);
    }
    if (d <= kOverDistance) heldOver_ += engine::Runtime::Current().deltaTime();
    return true;
}

// Crystals come before people. The finger goes down on the target itself, and the following frames
// shift it by the scanner's offset.
bool Autoplay::StartScan(game::LevelControl& level, engine::Camera& cam) {
    if (game::Collectable* crystal = NextToCollect(cam)) {
        // Has a value without a check, because NextToCollect has just found this crystal on screen
        // with the same camera and margin.
        const auto at = OnScreen(cam, crystal->transform().position(), kScreenMargin);
        Say(fmt::format("scanner down at ({0:.0f}, {1:.0f}) for the crystal", at->x, at->y));
        engine::Input::InjectDown(at->x, at->y);
        touchPos_ = *at;
        touch_ = Touch::Scanning;
        collectTarget_ = crystal;
        heldOver_ = 0;
        return true;
    }
    game::Character* c = NextToScan(level, cam);
    if (!c) return false;
    const auto at = OnScreen(cam, AimPoint(*c), kScreenMargin);
    if (!at) return false;
    Say(fmt::format("scanner down at ({0:.0f}, {1:.0f})", at->x, at->y));
    engine::Input::InjectDown(at->x, at->y);
    touchPos_ = *at;
    touch_ = Touch::Scanning;
    scanTarget_ = c;
    heldOver_ = 0;
    return true;
}

// One press sweeps many people: when a target is done the finger stays down and slides to the
// next. It is lifted when the level is gone, the scanner is jammed or nobody in view is left to
// scan.
void Autoplay::ContinueScan(engine::Camera& cam) {
    game::LevelControl* level = level_.Get();
    game::Character* c = scanTarget_.Get();
    if (!level) return Release();
    if (level->ScannerJammed()) {
        Say("the scanner is jammed");
        return Release();
    }
    if (collectTarget_ && ContinueCollect(cam)) return;
    // Also reached in the frame after a finished scan, which clears the target. The time over the
    // target starts again for the new person.
    if (!c || !Alive(*c)) {
        c = NextToScan(*level, cam);
        scanTarget_ = c;
        heldOver_ = 0;
        if (!c) {
            Say("scanner up");
            return Release();
        }
    }
    const auto at = OnScreen(cam, AimPoint(*c), kScreenMargin);
    if (!at) {
        // Keeps the finger down; the next frame chooses somebody still in view.
        scanTarget_.Reset();
        return;
    }
    const engine::Vector2 to = ScannerAim(cam, *at) - touchPos_;
    const float d = glm::length(to);
    if (d > 0.5f) {
        touchPos_ += d > kDragStep ? to * (kDragStep / d) : to;
        engine::Input::InjectMove(touchPos_.x, touchPos_.y);
    }
    if (d > kOverDistance) return;
    // Time adds up only in frames that begin with the finger close enough. It is not reset by a
    // short slip away, so at 60 frames a second about 24 such frames complete the look.
    heldOver_ += engine::Runtime::Current().deltaTime();
    if (heldOver_ < kScanLook) return;
    // From now on DecidePlay treats the person as known and may zap them if they are an enemy;
    // NextToScan no longer offers them.
    scanned_.emplace_back(c);
    Say(fmt::format("scanned {0}: {1}", c->gameObject().name(), Kind(*c)));
    Moment("scanner over a person");
    scanTarget_.Reset();
}

// False when the target was tapped a moment ago or has no clear point to tap, and the caller's
// loop then tries the next one.
bool Autoplay::TapTarget(engine::Object* target, engine::Camera& cam,
                         const std::vector<engine::Ref<engine::GameObject>>& colliders, std::string_view name,
                         std::string_view kind) {
    if (RecentlyTapped(target)) return false;
    const game::PlayerInput* input = game::GameControl::playerInput.Get();
    // Uses the player input's own mask, so the tap is tested against the layers the game will
    // test. The fallback turns a layer number into its bit: layer 8 would give 256.
    const int mask = input ? input->zapLayer : (1 << game::Constants::layerZappable);
    const auto at = ClearTapPoint(cam, colliders, mask, kZapReach);
    if (!at) return false;
    Say(fmt::format("zap {0} ({1}) at ({2:.0f}, {3:.0f})", name, kind, at->x, at->y));
    // The beam at its brightest.
    Moment(kind == "a human" ? "a wrong zap" : "a zap", 0.25);
    Tap(*at);
    // Remembered only when a tap was really made, so a target that was blocked can be tried again
    // at once. The shot count likewise counts taps, not hits.
    tapped_.push_back({target->Id(), now_});
    ++shotsAimed_;
    return true;
}

// Used in both directions, from scanning to shooting and back. False when the button is absent,
// hidden or covered.
bool Autoplay::TapToolChange(game::LevelControl& level, engine::Camera& cam, std::string_view why) {
    game::ChangeTool* tool = level.changeTool.Get();
    if (!tool || !tool->gameObject().activeInHierarchy()) return false;
    std::vector<engine::Collider*> found;
    tool->gameObject().GetComponentsInChildren<engine::Collider>(found, false);
    // ClearTapPoint wants the objects that hold the colliders, so the list is rebuilt from the
    // button's children on each call.
    colliders_.clear();
    for (engine::Collider* c : found) colliders_.emplace_back(&c->gameObject());
    const game::PlayerInput* input = game::GameControl::playerInput.Get();
    const int mask = input ? input->toolChangeLayer : (1 << game::Constants::layerToolChange);
    const auto at = ClearTapPoint(cam, colliders_, mask, kToolChangeReach);
    if (!at) return false;
    Say(fmt::format("tap the tool-change button at ({0:.0f}, {1:.0f}): {2}", at->x, at->y, why));
    Tap(*at);
    return true;
}

// Finds the first living person out of view who matters now and starts a turn towards them. False
// when nobody qualifies or the section's turns are used up.
bool Autoplay::TurnTowards(const game::LevelControl& level, const engine::Camera& cam, bool shooting) {
    const game::Section* section = game::GameControl::CurrentSection();
    if (!section || turns_ >= kTurnsPerSection) return false;
    const game::Character* wanted = nullptr;
    for (const game::CharacterEntry& e : section->characterList) {
        const game::Character* c = e.character.Get();
        if (!c || !Alive(*c) || OnScreen(cam, AimPoint(*c), kScreenMargin)) continue;
        const bool seen = c->isExposedAlien || Scanned(*c);
        // A known enemy is worth turning to with either tool; somebody not yet scanned only while
        // scanning, and not in an action level.
        if ((seen && c->IsEnemyAtLarge() && c->IsZappable()) ||
            (!seen && !level.isActionLevel && !shooting)) {
            wanted = c;
            break;
        }
    }
    if (!wanted) return false;
    ++turns_;
    // In the camera's own space a negative x lies to the left. Someone exactly ahead or behind, at
    // 0, counts as right.
    const float side = cam.transform().InverseTransformPoint(AimPoint(*wanted)).x < 0.0f ? -1.0f : 1.0f;
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // Scanning turns while the finger rests near an edge; shooting pulls the drag stick.
    const engine::Vector2 from = shooting ? engine::Vector2(w * 0.5f, h * 0.5f)
                                          : engine::Vector2(side < 0 ? w * 0.04f : w * 0.96f, h * 0.5f);
    // On a screen 1000 wide, scanning presses and stays at 40 or 960, while shooting presses at
    // 500 and is then pulled to 200 or 800.
    turnTo_ = shooting ? from + engine::Vector2(side * kStickPull, 0.0f) : from;
    Say(fmt::format("look {0} for {1}", side < 0 ? "left" : "right", wanted->gameObject().name()));
    engine::Input::InjectDown(from.x, from.y);
    touchPos_ = from;
    touch_ = Touch::Turning;
    turnUntil_ = now_ + kTurnBurst;
    return true;
}

// The pull comes a frame after the press and is a single move; the finger then rests until the
// burst ends. The release also sets the usual pause, which gives the look at what came into view.
void Autoplay::ContinueTurn() {
    const GameMode mode = game::GameControl::CurrentMode();
    if (now_ >= turnUntil_ || (mode != GameMode::Scanning && mode != GameMode::Shooting)) return Release();
    if (touchPos_ != turnTo_) {
        touchPos_ = turnTo_;
        engine::Input::InjectMove(touchPos_.x, touchPos_.y);
    }
}

// Looks for a living person who is no enemy and can be zapped. The flag is set only when the tap
// was made, so with everybody hidden it is tried again at the next decision.
bool Autoplay::ZapAHuman(engine::Camera& cam) {
    const game::Section* section = game::GameControl::CurrentSection();
    if (!section) return false;
    for (const game::CharacterEntry& e : section->characterList) {
        game::Character* c = e.character.Get();
        if (!c || !Alive(*c) || c->IsEnemyAtLarge() || !c->IsZappable()) continue;
        if (TapTarget(c, cam, e.colliders, c->gameObject().name(), "a human")) {
            humanZapped_ = true;
            return true;
        }
    }
    return false;
}

// Surveys the section and picks one action. While shooting, the first target that can be tapped
// ends the survey; otherwise the flags gathered on the way decide between changing tool and
// looking round.
bool Autoplay::DecidePlay(game::LevelControl& level, engine::Camera& cam) {
    const game::Section* section = game::GameControl::CurrentSection();
    if (!section) return false;
    const bool shooting = game::GameControl::CurrentMode() == GameMode::Shooting;
    if (shooting && zapAHuman_ && !humanZapped_ && ZapAHuman(cam)) return true;
    const bool jammed = level.ScannerJammed();

    bool objectsLeft = false;
    for (const game::ShootableObjectEntry& e : section->shootableObjectList) {
        game::ShootableObject* o = e.shootableObject.Get();
        if (!o || o->isDestroyed || !o->gameObject().activeInHierarchy()) continue;
        const auto* jammer = dynamic_cast<const game::Jammer*>(o);
        // Other objects are ignored unless they count as enemies; a jammer matters as long as it
        // is jamming, because it blocks the scanner.
        if (!o->countsAsEnemy && !(jammer && jammer->isJamming)) continue;
        // Set before the checks on tapping, so an object being shot or invulnerable for now still
        // counts as left and holds off the change back to the scanner.
        objectsLeft = true;
        if (shooting && !o->isBeingShot && !o->isInvulnerable &&
            TapTarget(o, cam, e.colliders, o->gameObject().name(), jammer ? "a jammer" : "an enemy object"))
            return true;
    }

    bool enemiesLeft = false;
    bool unscanned = false;
    for (const game::CharacterEntry& e : section->characterList) {
        game::Character* c = e.character.Get();
        if (!c || !Alive(*c)) continue;
        const bool seen = c->isExposedAlien || Scanned(*c);
        if (!seen) {
            // In an action level nobody has to be scanned, so unexposed people there are neither
            // shot at nor a reason to change tool.
            unscanned = unscanned || !level.isActionLevel;
            continue;
        }
        if (!c->IsEnemyAtLarge()) continue;
        enemiesLeft = true;
        if (shooting && c->IsZappable() && TapTarget(c, cam, e.colliders, c->gameObject().name(), Kind(*c)))
            return true;
    }

    if (shooting) {
        // Going back to the scanner is worthwhile only with nothing left to shoot, somebody left
        // to scan and a scanner that works. In other cases the next target may be out of view.
        if (!enemiesLeft && !objectsLeft && unscanned && !jammed)
            return TapToolChange(level, cam, "people are left to scan");
        return TurnTowards(level, cam, true);
    }
    // With the scanner jammed the only useful step is to go and shoot an object. If none is left,
    // it waits.
    if (jammed) return objectsLeft && TapToolChange(level, cam, "the scanner is jammed");
    // Everybody in view is scanned before the tool is changed, so one change serves all the aliens
    // found. Turning comes last, when nobody in view needs a scan and no known target is waiting.
    if (StartScan(level, cam)) return true;
    if (enemiesLeft || objectsLeft) return TapToolChange(level, cam, "aliens found");
    return TurnTowards(level, cam, false);
}

}  // namespace app
