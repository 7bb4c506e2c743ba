#pragma once
// The page's canvas ("#canvas") with a WebGL 2 context. It fills the browser's window at the
// device pixel ratio, kept to portrait: on a window wider than the 540 x 1170 layout it is as wide
// as that shape allows, centred by the page. Its size in pixels goes to Screen.
#include <memory>

#include "engine/base/MathTypes.h"

namespace engine {

class WebCanvas {
  public:
    // Null, after one error line, when the browser gives no WebGL 2 context.
    static std::unique_ptr<WebCanvas> Open();
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Resizes to the window when it changed (a rotation, a zoom, a new pixel ratio); cheap
    // otherwise, so it is called every frame.
    void Fit();

    // Whether the browser draws in software (no GPU: SwiftShader, llvmpipe), as its context's
    // renderer says; false where the browser does not tell.
    bool software() const { return software_; }

    int width() const { return width_; }
    int height() const { return height_; }
    // A point in CSS pixels from the canvas's top left (as events give it) in screen pixels.
    Vector2 ToScreenPixels(double cssX, double cssY) const;

  private:
    WebCanvas(int context);
    int context_;
    int width_ = 0, height_ = 0;
    bool software_ = false;
    double cssWidth_ = 0, cssHeight_ = 0;
    double windowWidth_ = 0, windowHeight_ = 0, ratio_ = 0;
};

}  // namespace engine
