#pragma once
// The root of a screen-space interface. Its rectangle is the whole screen, measured in canvas
// units: the screen's pixels divided by a scale that fits the reference resolution to the screen
// (matchWidthOrHeight 0 keeps the reference width, 1 the reference height, between blends the two
// on a log scale). Elements under it are drawn in hierarchy order, parents before children, so
// the last one drawn is the front-most. Canvases draw in ascending sortingOrder, then in scene
// and hierarchy order. A Canvas under another Canvas is laid out and drawn as part of that one.
#include <vector>

#include "engine/base/MathTypes.h"
#include "engine/core/Behaviour.h"

namespace engine {

class Graphic;
class FieldVisitor;

class Canvas final : public Behaviour {
    ENGINE_COMPONENT(Canvas)
  public:
    Vector2 referenceResolution{540.0f, 1170.0f};  // a side at or below 0 means scale 1
    float matchWidthOrHeight = 0.0f;
    int sortingOrder = 0;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The screen's size in canvas units.
    Vector2 size() const;
    // No Canvas above it: it places the screen rectangle.
    bool isRootCanvas() const;

    // The graphics under this canvas that are active in the hierarchy, back to front (enabled or not).
    void GetGraphics(std::vector<Graphic*>& out) const;
    // The active, enabled root canvases of the scenes not suspended, back to front. Walks only the
    // canvases, which keep a list of themselves as they are enabled and disabled.
    static void GetCanvasesInDrawOrder(std::vector<Canvas*>& out);
    ~Canvas() override;

    void VisitFields(FieldVisitor& v) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
