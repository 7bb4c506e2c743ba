#pragma once
// Store links on a desktop: each opened link is recorded; with a launcher program (usually
// "xdg-open") the store's web page for the identifier is also handed to it, as one argument of
// an argument vector: no shell ever sees it.
#include <sys/types.h>

#include <string>
#include <vector>

#include "engine/services/StoreLinks.h"

namespace engine {

class DesktopStoreLinks : public StoreLinks {
  public:
    static constexpr std::string_view webPagePrefix = "https://play.google.com/store/apps/details?id=";

    // Records only: for tests and headless runs.
    DesktopStoreLinks() = default;
    // Records and starts `launcher` (found on PATH) with the web page; does not wait for it.
    explicit DesktopStoreLinks(std::string launcher) : launcher_(std::move(launcher)) {}
    ~DesktopStoreLinks() override;

    const std::vector<std::string>& opened() const { return opened_; }

  protected:
    void Open(const std::string& link, std::string_view identifier) override;

  private:
    void Launch(const std::string& url);
    void ReapFinished();

    std::string launcher_;
    std::vector<std::string> opened_;
    std::vector<pid_t> running_;
};

}  // namespace engine
