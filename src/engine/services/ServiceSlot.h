#pragma once
// The replaceable instance behind a service interface: the embedded default until another is set.
#include <memory>
#include <utility>

namespace engine {

template <class Interface, class Default>
class ServiceSlot {
  public:
    // The current service; the default is made on first use.
    static Interface& Get() {
        auto& slot = Slot();
        if (!slot) slot = std::make_unique<Default>();
        return *slot;
    }

    // Installs a service and returns the one it replaces; null goes back to the embedded default.
    static std::unique_ptr<Interface> Set(std::unique_ptr<Interface> service) {
        return std::exchange(Slot(), std::move(service));
    }

  private:
    static std::unique_ptr<Interface>& Slot() {
        static std::unique_ptr<Interface> slot;
        return slot;
    }
};

}  // namespace engine
