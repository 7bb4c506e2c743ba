#pragma once
// A player for headless runs that plays like a careful person, through touches only. Before each
// frame it looks at what the last frame left (the panels shown, the mode, the people of the
// section, where they stand on the level camera's screen) and injects the touch a person would
// make: it taps the start button, drags the scanner over each person of the section until it
// has seen what is inside (resting first on any power crystal in view until it is collected), swaps to the
// gun on the tool-change button, taps the aliens, parasites and jammers (never a human, and never where
// someone else stands in front), swaps back when people are left to scan, looks round for anyone it still
// needs who is out of view, and taps through the victory, skin-offer and failure panels. It writes no game
// state; it prints one line per step of the level.
//
// It can also name the moments worth a picture as it reaches them (the start panel as it taps
// it, the scanner resting on the first person, a zap, the map, each closing panel as it taps
// it), and, for pictures of a lost level, zap a human on purpose.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/MathTypes.h"
#include "engine/core/ObjectId.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {
class Character;
class Collectable;
class LevelControl;
class UITransition;
}  // namespace game

namespace app {

class Autoplay {
  public:
    // A player who turns skin offers down instead of taking them.
    // With zapAHuman, a player who zaps a human the first time the gun is out.
    explicit Autoplay(bool declineOffers = false, bool zapAHuman = false)
        : declineOffers_(declineOffers), zapAHuman_(zapAHuman) {}

    // Called with a moment's name in the BeforeFrame that reaches it (each at most once a level),
    // so the frame about to run still shows what the name says.
    using MomentSink = std::function<void(std::string_view moment)>;
    void SetMomentSink(MomentSink sink) { momentSink_ = std::move(sink); }

    // Plans and injects the next frame's touch. Call before each Runtime::Step.
    void BeforeFrame();

    // Taps that were aimed at targets, and scans finished; for tests and the log.
    int shotsAimed() const { return shotsAimed_; }
    int peopleScanned() const { return static_cast<int>(scanned_.size()); }
    // Level scenes the player has seen start (a reloaded level counts again).
    int levelsStarted() const { return levelsStarted_; }

  private:
    enum class Touch { Up, Tapping, Scanning, Turning };

    void Say(std::string_view what) const;
    // Names a moment now, or `delay` seconds from now.
    void Moment(std::string_view name, double delay = 0.0);
    void NameDueMoments();
    bool ZapAHuman(engine::Camera& cam);
    void FollowLevel();
    bool Decide();
    bool DecidePanels();
    bool DecidePlay(game::LevelControl& level, engine::Camera& cam);
    bool TapPanel(const engine::Ref<game::UITransition>& panel, std::string_view buttonName,
                  std::string_view what, std::string_view moment = {});
    bool TapToolChange(game::LevelControl& level, engine::Camera& cam, std::string_view why);
    bool TapTarget(engine::Object* target, engine::Camera& cam,
                   const std::vector<engine::Ref<engine::GameObject>>& colliders, std::string_view name,
                   std::string_view kind);
    bool StartScan(game::LevelControl& level, engine::Camera& cam);
    void ContinueScan(engine::Camera& cam);
    // Turns the view towards someone the player still needs and cannot see; false when no one
    // is out of view or the turns for this section are used up.
    bool TurnTowards(const game::LevelControl& level, const engine::Camera& cam, bool shooting);
    void ContinueTurn();
    game::Character* NextToScan(const game::LevelControl& level, const engine::Camera& cam) const;
    // Where the finger must be for the scanner's screen to sit on `target` (screen pixels).
    engine::Vector2 ScannerAim(const engine::Camera& cam, engine::Vector2 target);
    // The section's collectable still to collect that is on screen, or null.
    game::Collectable* NextToCollect(const engine::Camera& cam) const;
    // Drags the scanner onto the crystal and rests there; false once there is none to hold.
    bool ContinueCollect(engine::Camera& cam);
    bool Scanned(const game::Character& c) const;
    bool RecentlyTapped(const engine::Object* target) const;
    void Tap(engine::Vector2 at);
    void Release();

    bool declineOffers_ = false;
    bool zapAHuman_ = false;
    bool humanZapped_ = false;  // this level's
    MomentSink momentSink_;
    struct PendingMoment {
        std::string name;
        double due;
    };
    std::vector<PendingMoment> pendingMoments_;
    std::vector<std::string> momentsNamed_;  // this level's
    int levelsStarted_ = 0;
    bool zonePicked_ = false;  // the time zones are taken up once a run
    Touch touch_ = Touch::Up;
    engine::Vector2 touchPos_{0.0f};
    engine::Vector2 scannerOffset_{0.0f};  // where the scanner's screen sits from the finger, smoothed
    double now_ = 0;
    double nextDecision_ = 0;
    engine::Ref<game::LevelControl> level_;
    std::string scene_;
    int section_ = -1;
    std::vector<engine::Ref<game::Character>> scanned_;
    engine::Ref<game::Character> scanTarget_;
    engine::Ref<game::Collectable> collectTarget_;
    std::vector<engine::Ref<game::Collectable>> givenUp_;  // held long enough and never taken
    double heldOver_ = 0;
    double turnUntil_ = 0;
    engine::Vector2 turnTo_{0.0f};
    int turns_ = 0;  // this section's
    struct Tapped {
        engine::ObjectId target;
        double time;
    };
    std::vector<Tapped> tapped_;
    std::vector<engine::Ref<engine::GameObject>> colliders_;  // scratch
    int shotsAimed_ = 0;
};

}  // namespace app
