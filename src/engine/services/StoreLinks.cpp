#include "engine/services/StoreLinks.h"

#include "engine/base/Log.h"
#include "engine/services/DesktopStoreLinks.h"
#include "engine/services/ServiceSlot.h"

namespace engine {

namespace {
using Slot = ServiceSlot<StoreLinks, DesktopStoreLinks>;

bool IsIdentifierChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
}
}  // namespace

StoreLinks& StoreLinks::Get() {
    return Slot::Get();
}
std::unique_ptr<StoreLinks> StoreLinks::Set(std::unique_ptr<StoreLinks> storeLinks) {
    return Slot::Set(std::move(storeLinks));
}

bool StoreLinks::IsValidIdentifier(std::string_view identifier) {
    if (identifier.empty()) return false;
    for (char c : identifier)
        if (!IsIdentifierChar(c)) return false;
    return true;
}

void StoreLinks::OpenLink(std::string_view link) {
    if (!link.starts_with(linkPrefix) || !IsValidIdentifier(link.substr(linkPrefix.size()))) {
        Log::Error("store link {:?} refused: it must be \"{}\" followed by letters, digits, '.' or '_'", link,
                   linkPrefix);
        return;
    }
    Get().Open(std::string(link), link.substr(linkPrefix.size()));
}

}  // namespace engine
