#pragma once
// Facts about the running app that the game reads.
#include <string>

namespace engine {

class Application {
  public:
    // The app's version text; the front end sets it from the build at start-up.
    static std::string version;
    // True only inside an authoring editor; this engine has none, so it stays false.
    static bool isEditor;
    // Seconds the platform had already shown the start-up picture when the game began (a web
    // page's loading screen shows it); 0 where it showed nothing.
    static double startPictureSeconds;
};

}  // namespace engine
