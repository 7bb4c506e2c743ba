#pragma once
// The pose a person strikes as it gets away, talking: laughing and smug, or angry and frowning
// for the Alien King in a bad mood.
namespace game {

class Character;

void ShowEscapeMood(Character& person);

}  // namespace game
