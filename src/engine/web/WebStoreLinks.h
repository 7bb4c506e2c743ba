#pragma once
// Store links in a browser: the store's web page for the identifier opens in a new tab. Links
// reach here checked (StoreLinks::OpenLink), so the address is always the store's.
#include "engine/services/StoreLinks.h"

namespace engine {

class WebStoreLinks : public StoreLinks {
  protected:
    void Open(const std::string& link, std::string_view identifier) override;
};

}  // namespace engine
