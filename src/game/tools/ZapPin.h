#pragma once
// The steps every gun's zap of a person shares: pinning the body that shakes (the person, or the
// parasite lifted out of an infected head), the X-ray flash between inside and outside, and the
// end of the zap (the person left seen from the inside, the parasite handed to Finish, the death
// pose).
#include "engine/base/MathTypes.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class Character;
class Parasite;

struct ZapPin {
    engine::Quaternion endRot{1.0f, 0.0f, 0.0f, 0.0f};  // world
    engine::Vector3 endPos{0.0f};                       // the person's parent's frame
    engine::Vector3 shakePos{0.0f};                     // the shaker's local position while pinned
    engine::Vector3 shakeOffset{0.0f};                  // the shaker's point it turns about
    engine::Ref<engine::GameObject> shaker;
    bool infected = false;     // the person is an infected head
    bool parasiteZap = false;  // the zap went for the parasite

    // The parasite a zap goes for: an infected head's, while its inside body holds one.
    static Parasite* ParasiteOf(const Character& person);
    // Pins the parasite (re-parented beside the person, placed and shown to everyone), or plays
    // the person's Electrify and Zapped face. Plays the bodies' alternative zap animations.
    static ZapPin Pin(Character& person);

    // One flash: inside or outside shown, for a person whose bodies can swap.
    static void Flash(Character& person, bool insideShown);
    // Puts the shaker back on its pin and turns it about its shoot point by a random turn.
    void Shake() const;
    // After the flashes: the person ends seen from the inside; an infected head still holding
    // its parasite goes on to Finish; a parasite that went meanwhile leaves the person cured.
    // Otherwise the person takes the death pose. True when Finish is to start.
    bool Conclude(Character& person) const;
};

}  // namespace game
