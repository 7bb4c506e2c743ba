/*
 * Opens the WebGL context on the page's canvas and keeps three sizes in step: the window's, the
 * canvas's in CSS pixels and its drawing buffer's in device pixels. Fit derives the last two from
 * the first and passes the buffer size to Screen. ToScreenPixels uses the same sizes to map event
 * positions, so it depends on Fit having run, which Open sees to.
 */
#include "engine/web/WebCanvas.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Screen.h"

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kScreen = "#screen";        // the page element that fills the window
constexpr double kLayoutAspect = 540.0 / 1170.0;  // width over height of the game's layout

// clang-format off
// The current context's renderer, unmasked where the browser allows; matched against the names of
// the software rasterisers a GPU-less browser falls back to.
EM_JS(int, RendererIsSoftware, (), {
    var gl = GLctx;
    if (!gl) return 0;
    var info = gl.getExtension('WEBGL_debug_renderer_info');
    var name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER) || "");
    return /swiftshader|llvmpipe|softpipe|software/i.test(name) ? 1 : 0;
});
// clang-format on

}  // namespace

std::unique_ptr<WebCanvas> WebCanvas::Open() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.depth = true;
    attributes.stencil = true;
    attributes.antialias = false;  // the frame is drawn offscreen and copied; the copy needs no samples
    attributes.premultipliedAlpha = false;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) {
        Log::Error("Could not open the game: this browser gives no WebGL 2 context (error {0})",
                   static_cast<int>(context));
        return nullptr;
    }
    // Must come before RendererIsSoftware, which asks the current context and answers 0 without
    // one.
    emscripten_webgl_make_context_current(context);
    std::unique_ptr<WebCanvas> canvas(new WebCanvas(static_cast<int>(context)));
    canvas->software_ = RendererIsSoftware() != 0;
    canvas->Fit();
    return canvas;
}

WebCanvas::WebCanvas(int context) : context_(context) {}

WebCanvas::~WebCanvas() {
    emscripten_webgl_destroy_context(context_);
}

void WebCanvas::Fit() {
    double windowWidth = 0, windowHeight = 0;
    emscripten_get_element_css_size(kScreen, &windowWidth, &windowHeight);
    const double ratio = std::max(emscripten_get_device_pixel_ratio(), 0.5);
    // ratio_ starts at 0 while ratio is at least 0.5, so the first call gets past this check even
    // if the window measures 0 by 0.
    if (windowWidth == windowWidth_ && windowHeight == windowHeight_ && ratio == ratio_) return;
    windowWidth_ = windowWidth;
    windowHeight_ = windowHeight;
    ratio_ = ratio;
    cssHeight_ = std::max(windowHeight, 1.0);
    // A 1600 x 1170 window gives 540 x 1170; a 400 x 1170 one keeps its 400. At a pixel ratio of 2
    // the first gets a 1080 x 2340 buffer.
    cssWidth_ = std::clamp(windowWidth, 1.0, cssHeight_ * kLayoutAspect);
    emscripten_set_element_css_size(kCanvas, cssWidth_, cssHeight_);
    width_ = std::max(1, static_cast<int>(std::lround(cssWidth_ * ratio)));
    height_ = std::max(1, static_cast<int>(std::lround(cssHeight_ * ratio)));
    emscripten_set_canvas_element_size(kCanvas, width_, height_);
    Screen::SetSize(width_, height_);
}

Vector2 WebCanvas::ToScreenPixels(double cssX, double cssY) const {
    // Scales by the rounded buffer size over the CSS size, not by the raw pixel ratio, so the
    // canvas's edges map exactly onto the buffer's.
    const double sx = width_ / cssWidth_, sy = height_ / cssHeight_;
    // CSS counts y downwards and the screen upwards: on a 540 x 1170 canvas with a 1080 x 2340
    // buffer, (270, 0) becomes (540, 2340).
    return {static_cast<float>(cssX * sx), static_cast<float>(height_ - cssY * sy)};
}

}  // namespace engine
