// The era guns and scanners as skins: claimed and chosen in the shipped skin libraries, then
// brought out by the tool changer of a shipped level loaded from content/.
#include <gtest/gtest.h>

#include <string>

#include "app/PlatformSetup.h"
#include "engine/content/Content.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/flow/GameControl.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SkinManager.h"
#include "game/level/LevelControl.h"
#include "game/tools/EgyptScanner.h"
#include "game/tools/GunBoomer.h"
#include "game/tools/GunEgypt.h"
#include "game/tools/MiddleAgeScanner.h"
#include "game/tools/PirateScanner.h"
#include "game/tools/SmartPhoneScanner.h"
#include "game/tools/StoneAgeScanner.h"
#include "game/tools/WildWestScanner.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

// Pairs the skin numbers handed to the skin manager with the checks that recognise the tools those
// numbers must bring out.
struct SkinCase {
    int gun;
    int scanner;
    bool (*isGun)(const game::Gun*);
    bool (*isScanner)(const game::Scanner*);
    const char* name;
};

// T is named in the table and Base is deduced from the function pointer's type, so
// Is<game::GunBoomer> fits a field taking a game::Gun pointer. A null pointer casts to null and
// gives false, so the check may be asked before a tool exists.
template <typename T, typename Base>
bool Is(const Base* b) {
    return dynamic_cast<const T*>(b) != nullptr;
}

}  // namespace

TEST(EraSkins, ClaimedAndChosenTheyAreTheToolsOfTheNextLevel) {
    // Scanners 1 to 6 come up once each while guns 1 and 2 alternate beside them, so six runs
    // cover both lists.
    const SkinCase cases[] = {
        {1, 1, Is<game::GunBoomer>, Is<game::EgyptScanner>, "launcher, eye"},
        {2, 2, Is<game::GunEgypt>, Is<game::MiddleAgeScanner>, "staff, trails"},
        {1, 3, Is<game::GunBoomer>, Is<game::PirateScanner>, "launcher, flames"},
        {2, 4, Is<game::GunEgypt>, Is<game::SmartPhoneScanner>, "staff, phone"},
        {1, 5, Is<game::GunBoomer>, Is<game::StoneAgeScanner>, "launcher, stone"},
        {2, 6, Is<game::GunEgypt>, Is<game::WildWestScanner>, "staff, clockwork"},
    };
    for (const SkinCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder and runtime for each case keep one case's claim out of the next, which
        // expects its gun still locked. The runtime is declared last and so destroyed first, while
        // the folder and the log capture still exist.
        testing_support::TempDataFolder data;
        testing_support::LogCapture log;
        engine::Runtime rt;
        ASSERT_TRUE(app::InstallPlatform(rt, ""));
        engine::Content::SetRoot(PELLOWICK_SOURCE_DIR "/content");
        ASSERT_TRUE(engine::SceneManager::LoadScene(1));
        for (int frame = 0; frame < 3; ++frame) rt.Step(kStep);  // start-up has read the save
        game::SkinManager* skins = game::GameControl::skinManager.Get();
        ASSERT_NE(skins, nullptr);
        // New skins start locked: the default stays in use until one is claimed.
        EXPECT_FALSE(skins->GetSkin(game::SkinType::Gun, c.gun)->unlocked);
        EXPECT_EQ(skins->GetCurrentSkin(game::SkinType::Gun), skins->GetSkin(game::SkinType::Gun, 0));
        // The gun goes by the claim and the scanner by the menu, so each run takes both routes.
        // The scanner's choice is confirmed only by the tool that appears in the level.
        skins->UnlockClaimSkin({static_cast<int>(game::SkinType::Gun), c.gun}, true);  // offered and claimed
        skins->MenuChooseSkin(game::SkinType::Scanner, c.scanner, true);               // from the skin menu
        EXPECT_EQ(skins->GetCurrentSkin(game::SkinType::Gun), skins->GetSkin(game::SkinType::Gun, c.gun));

        // The funnel's first level is the scan level; its start button runs it.
        game::LevelControl* level = nullptr;
        // Waits at most 900 steps, 15 s of game time, reading the level again after each step. It
        // ends early once both tools exist, or at a once-a-second look (frames 59, 119, ...) that
        // finds a level with its controls stopped.
        for (int frame = 0; frame < 900 && !(level && level->levelGun && level->levelScanner); ++frame) {
            rt.Step(kStep);
            level = game::GameControl::CurrentLevel();
            if (level && frame % 60 == 59 &&
                game::GameControl::CurrentMode() == game::GameMode::StopControls && game::GameControl::inst)
                break;
        }
        ASSERT_NE(level, nullptr);
        for (int frame = 0; frame < 120; ++frame) rt.Step(kStep);
        game::GameControl::inst->RunLevel(0.0f);
        bool spawned = false;
        // The tools may take several frames to change, so this polls for up to 5 s and stops at
        // the first frame where gun and scanner both match.
        for (int frame = 0; frame < 300 && !spawned; ++frame) {
            rt.Step(kStep);
            spawned = c.isGun(level->levelGun.Get()) && c.isScanner(level->levelScanner.Get());
        }
        EXPECT_TRUE(spawned) << (level->levelGun ? level->levelGun->gameObject().name() : "no gun") << " / "
                             << (level->levelScanner ? level->levelScanner->gameObject().name()
                                                     : "no scanner")
                             << " " << static_cast<int>(game::GameControl::CurrentMode()) << " " << rt.time();
        // The capture began before the platform was installed, so an error logged during start-up
        // fails the case too.
        for (const auto& line : log.lines) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
}
