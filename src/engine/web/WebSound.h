#pragma once
// The browser's side of the OpenAL sound (emscripten plays it through Web Audio). A page's audio
// starts suspended and may only start inside a tap or a key press; while the page is hidden the
// sound is held.
namespace engine {

class WebSound {
  public:
    // Lets the sound play; call from inside the first gesture.
    static void Start();
    // Holds every sound while the page is out of view; plays again on return once started.
    static void SetPageVisible(bool visible);
};

}  // namespace engine
