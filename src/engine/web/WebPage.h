#pragma once
// The page around the game: whether it is in view, the loading screen, and the player's data
// folder kept in IndexedDB (PersistentStorage.js mounts it before the game starts and writes
// every change back on its own).
#include <functional>

namespace engine {

class WebPage {
  public:
    // The folder that IndexedDB keeps; the front end makes it the persistent-data folder.
    static constexpr const char* kDataFolder = "/pellowick";

    // `onVisibility(visible)` runs when the page goes out of view (another tab, the home screen,
    // a locked phone) or comes back; the data folder is written back when it goes.
    explicit WebPage(std::function<void(bool visible)> onVisibility);
    ~WebPage();
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;

    bool visible() const { return visible_; }
    void Visibility(bool visible);

    // The first picture is up: the page takes its loading screen away.
    static void ShowGame();
    // The game cannot start: the loading screen says why, in the player's words.
    static void ShowFailure(const char* text);
    // Writes the data folder back to IndexedDB now (it also does after each change).
    static void FlushData();

  private:
    std::function<void(bool)> onVisibility_;
    bool visible_ = true;
};

}  // namespace engine
