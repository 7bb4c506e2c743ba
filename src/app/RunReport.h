#pragma once
// Watches a run frame by frame and keeps, per level played, what happened to it: its scene, its
// outcome, the sections completed, the zaps that landed (and on humans), the taps that fired at
// nothing, the power crystals collected, how the Alien King's containment ended, and the game
// time it took. Works the same under autoplay, a touch timeline or a
// person at the window. Writes the summary, with the save file's state at the end, as JSON.
// Frame times: a level's cover its frames from its start up to the next level's start (its
// outcome, its unload and the next load included); the run's cover every frame.
#include <filesystem>
#include <string>
#include <vector>

#include "app/FrameStats.h"
#include "engine/base/Subscription.h"
#include "engine/core/Ref.h"
#include "game/common/CharacterStatus.h"
#include "game/common/GameMode.h"

namespace game {
class Character;
class LevelControl;
class SAAlienKingContainment;
class ShootableObject;
}  // namespace game

namespace app {

struct LevelRecord {
    std::string scene;  // the level scene's name (its file's stem)
    int buildIndex = -1;
    std::string outcome = "unfinished";  // "victory", "failure" or "unfinished"
    std::string failure;                 // why a level was lost
    int fromSection = 0;                 // where play started (a resumed level starts past 0)
    int sections = 0;                    // completed
    int sectionCount = 0;
    int zaps = 0;          // shots that reached a person or an object
    int humansZapped = 0;  // of those, on people with nothing alien inside
    int misses = 0;        // zap taps that reached nothing that can be zapped
    int crystals = 0;      // power crystals collected in this level
    std::string king;      // the Alien King's end here: "", "contained" or "broke out"
    double startTime = 0;  // game time when the level started
    double time = 0;       // game seconds from start to outcome (or to the end of the run)
    FrameStats frames;
};

class RunReport {
  public:
    RunReport();

    // After each frame, with the CPU time the frame took.
    void Observe(double frameMs);
    // At the end of the run: a level still being played gets its time so far.
    void Finish();

    const std::vector<LevelRecord>& levels() const { return levels_; }
    const FrameStats& frames() const { return frames_; }
    int victories() const { return victories_; }

    // The summary: the run's settings, every level, and the save file as it is now (null when
    // there is none).
    std::string ToJson(unsigned seed, double dt, long frames) const;
    // One error line and false when the file cannot be written.
    bool WriteTo(const std::filesystem::path& file, unsigned seed, double dt, long frames) const;

  private:
    struct Target {
        engine::Ref<game::Character> character;
        engine::Ref<game::ShootableObject> object;
        game::CharacterStatus status = game::CharacterStatus::Default;
        bool parasiteZapped = false;
        bool beingShot = false;
        int hp = 0;
    };

    void BeginLevel(game::LevelControl& level);
    void EndLevel(std::string outcome, std::string failure);
    void RefreshTargets(const game::LevelControl& level);
    int CountZaps();
    void CountShots(int zapsThisFrame);
    // Finds the King's containment among the level's people once, then watches how it ends.
    void WatchKing(const game::LevelControl& level, LevelRecord& r);

    engine::Ref<game::LevelControl> level_;
    engine::Ref<game::Character> king_;
    engine::Ref<game::SAAlienKingContainment> kingCell_;
    int crystalsAtStart_ = 0;
    std::vector<LevelRecord> levels_;
    FrameStats frames_;
    std::vector<Target> targets_;
    size_t registered_ = 0;  // registry entries seen, over all sections
    bool open_ = false;      // the last record still waits for its outcome
    bool victoryRaised_ = false;
    int victories_ = 0;
    game::GameMode lastMode_ = game::GameMode::Finished;
    bool lastHeld_ = false;
    int shotFramesLeft_ = 0;  // a zap tap waits this many frames for its shot to land
    engine::Subscription onVictory_;
};

}  // namespace app
