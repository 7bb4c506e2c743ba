#pragma once
// Which layers the normal view and the view through a see-through screen draw, and the material
// float that marks a screen. The engine knows no layer numbers of its own: the game hands its
// values over at start-up. The defaults hide nothing and mark no screen.
//
// A renderer with a material that has `screenAmountProperty` is a screen; its value is how far
// the screen is on (0 off .. 1 on). Through its pixels a camera draws `screenLayers` instead of
// its own mask.
#include <cstdint>
#include <string>

namespace engine {

struct XraySettings {
    uint32_t hiddenLayers = 0;         // drawn by no camera
    uint32_t insideLayers = 0;         // drawn only through a screen
    uint32_t screenLayers = ~0u;       // what the view through a screen draws (less hiddenLayers)
    std::string screenAmountProperty;  // empty: nothing is a screen

    // The camera's layers in the normal view.
    uint32_t NormalView(uint32_t cullingMask) const { return cullingMask & ~(hiddenLayers | insideLayers); }
    uint32_t ScreenView() const { return screenLayers & ~hiddenLayers; }

    // The set in use.
    static XraySettings& current();
};

}  // namespace engine
