#include "game/ui/RatingRequest.h"

#include <string>

#include "engine/core/Routine.h"
#include "engine/input/Input.h"
#include "engine/services/StoreLinks.h"
#include "game/flow/GameControl.h"
#include "game/flow/LevelManager.h"
#include "game/ui/UIControl.h"
#include "game/ui/UITransition.h"

namespace game {

namespace {

using PanelField = engine::Ref<UITransition> UIControl::*;

float Show(PanelField field) {
    UIControl* ui = UIControl::inst.Get();
    return UIControl::ShowUIElement(ui ? ui->*field : engine::Ref<UITransition>());
}

float Hide(PanelField field) {
    UIControl* ui = UIControl::inst.Get();
    return UIControl::HideUIElement(ui ? ui->*field : engine::Ref<UITransition>());
}

}  // namespace

bool RatingRequest::IsDue() {
    const LevelManager* manager = GameControl::levelManager.Get();
    const GameControl* gc = GameControl::inst.Get();
    return manager && gc && manager->currentLevelNo == ratingLevelNo && !gc->alreadyRated;
}

// Frame by frame, from the frame it starts (R0):
//   R0: the last answer is cleared; ratingUI_A shows and its show time is waited.
//   The answer is read in the frame that wait ends, then every frame, until a button sets it.
//   Declined: ratingUI_A hides and its hide time is waited; the request ends.
//   Rated: alreadyRated is set; 0.25 s. One to four stars: ratingUI_A hides (waited), then
//     ratingUI_B shows (waited). Five: the store page opens, ratingUI_A hides (waited), then
//     ratingUI_B shows and the tap is looked for at once.
//   Tap: read in the frame the last wait ends, then every frame; ratingUI_B hides, its hide time
//     is waited and the request ends.
engine::Routine RatingRequest::AndroidRateUs() {
    // A decline stays in `rated`; without clearing it the next request would end unanswered.
    if (UIControl* ui = UIControl::inst.Get()) ui->rated = 0;
    co_await engine::WaitSeconds(Show(&UIControl::ratingUI_A));

    int rated = 0;
    for (;;) {
        // With no panel to answer on, nobody can: the request ends as declined instead of
        // holding the victory forever.
        const UIControl* ui = UIControl::inst.Get();
        if (!ui || !ui->ratingUI_A) co_return;
        rated = ui->rated;
        if (rated != 0) break;
        co_await engine::NextFrame();
    }

    if (rated < 0) {
        co_await engine::WaitSeconds(Hide(&UIControl::ratingUI_A));
        co_return;
    }

    if (GameControl* gc = GameControl::inst.Get()) gc->alreadyRated = true;
    co_await engine::WaitSeconds(delayAfterRating);

    if (rated >= 5) {
        const GameControl* gc = GameControl::inst.Get();
        engine::StoreLinks::OpenLink(std::string(engine::StoreLinks::linkPrefix) +
                                     (gc ? gc->googlePlayBundleID : std::string()));
        co_await engine::WaitSeconds(Hide(&UIControl::ratingUI_A));
        Show(&UIControl::ratingUI_B);
    } else {
        co_await engine::WaitSeconds(Hide(&UIControl::ratingUI_A));
        co_await engine::WaitSeconds(Show(&UIControl::ratingUI_B));
    }

    while (!engine::Input::PrimaryDown()) co_await engine::NextFrame();
    co_await engine::WaitSeconds(Hide(&UIControl::ratingUI_B));
}

}  // namespace game
