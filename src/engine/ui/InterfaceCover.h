#pragma once
// Whether the interface hides the whole 3D picture this frame: an enabled image without a sprite,
// wholly opaque (its canvas groups too), filled whole and unclipped, whose rectangle takes in every
// corner of the screen, like the cover the game lays over a level while it loads: the renderer
// need not draw the 3D scene under it (software GL takes 100 to 200 ms for a level). Walks the
// canvases' graphics, as drawing the interface does each frame; allocates nothing once its lists
// have grown.
#include <vector>

namespace engine {

class Canvas;
class Graphic;

class InterfaceCover {
  public:
    bool HidesScreen(int width, int height);

  private:
    std::vector<Canvas*> canvases_;
    std::vector<Graphic*> graphics_;
};

}  // namespace engine
