/*
 * Holds at most one leading pointer and passes on only its events, so no second down is queued
 * here before the leader's up.
 */
#include "engine/input/PrimaryTouch.h"

#include "engine/input/Input.h"

namespace engine {

void PrimaryTouch::Down(int pointer, Vector2 pixels) {
    if (leader_) return;
    leader_ = pointer;
    Input::InjectDown(pixels.x, pixels.y);
}

void PrimaryTouch::Move(int pointer, Vector2 pixels) {
    if (leader_ == pointer) Input::InjectMove(pixels.x, pixels.y);
}

void PrimaryTouch::Up(int pointer, Vector2 pixels) {
    if (leader_ != pointer) return;
    leader_.reset();
    Input::InjectUp(pixels.x, pixels.y);
}

}  // namespace engine
