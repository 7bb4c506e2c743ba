#pragma once
// Destroy on the current runtime, apart from Runtime.h: most code that removes things needs only
// these two lines. The object (with its children) or component goes at the end of the frame, or
// `delay` seconds of game time later.
namespace engine {

class GameObject;
class Component;

void Destroy(GameObject* object, double delay = 0);
void Destroy(Component* component);

}  // namespace engine
