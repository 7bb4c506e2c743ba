#pragma once
// Installs a service implementation for one scope and puts the previous one back after it.
// For tests and tools:  engine::ScopedService<engine::Haptics, engine::RecordingHaptics> haptics;
#include <memory>
#include <utility>

namespace engine {

template <class Interface, class Impl>
class ScopedService {
  public:
    template <class... Args>
    explicit ScopedService(Args&&... args) {
        auto service = std::make_unique<Impl>(std::forward<Args>(args)...);
        impl_ = service.get();
        previous_ = Interface::Set(std::move(service));
    }
    ~ScopedService() { Interface::Set(std::move(previous_)); }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

    Impl& operator*() const { return *impl_; }
    Impl* operator->() const { return impl_; }

  private:
    Impl* impl_ = nullptr;
    std::unique_ptr<Interface> previous_;
};

}  // namespace engine
