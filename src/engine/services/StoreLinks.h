#pragma once
// The platform's store: opens "market://details?id=<identifier>" links. Every link is checked here,
// whatever back end is installed: the identifier must be letters, digits, dots and underscores.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class StoreLinks {
  public:
    static constexpr std::string_view linkPrefix = "market://details?id=";

    virtual ~StoreLinks() = default;

    // A valid store link reaches the back end; anything else logs one error and opens nothing.
    static void OpenLink(std::string_view link);
    static bool IsValidIdentifier(std::string_view identifier);

    // The back end: a DesktopStoreLinks that only records, until another is set; null restores it.
    static StoreLinks& Get();
    static std::unique_ptr<StoreLinks> Set(std::unique_ptr<StoreLinks> storeLinks);

  protected:
    // Called with checked links only.
    virtual void Open(const std::string& link, std::string_view identifier) = 0;
};

}  // namespace engine
