#pragma once
#include "engine/core/RoutineHandle.h"
// The store-rating request shown once after an early level: five stars and a decline, then a
// thank-you panel; five stars also open the game's store page.

namespace game {

class RatingRequest {
  public:
    // Level index (the level manager's currentLevelNo) whose victory asks for a rating.
    static constexpr int ratingLevelNo = 3;
    // After the victory panels hide.
    static constexpr float delayAfterVictory = 0.5f;
    static constexpr float delayAfterRating = 0.25f;

    // A level manager exists, its current level is the rating level and the player has not rated.
    static bool IsDue();

    // The request, from showing the stars to hiding the thank-you panel; awaited by the victory.
    static engine::Routine AndroidRateUs();
};

}  // namespace game
