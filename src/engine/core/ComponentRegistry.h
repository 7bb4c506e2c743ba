#pragma once
// Component types by name, for content files. Each class registers once in its .cpp:
//   ENGINE_REGISTER_COMPONENT(LevelControl);
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class ComponentRegistry {
  public:
    using Factory = std::unique_ptr<Component> (*)();

    template <typename T>
    static bool Register(std::string_view name) {
        return Add(name, []() -> std::unique_ptr<Component> { return std::make_unique<T>(); });
    }
    static bool Add(std::string_view name, Factory factory);
    // A new component of the named type, or null for a name nobody registered.
    static std::unique_ptr<Component> Create(std::string_view name);
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();
};

#define ENGINE_REGISTER_COMPONENT(T) \
    [[maybe_unused]] static const bool T##_registered = ::engine::ComponentRegistry::Register<T>(T::kTypeName)

}  // namespace engine
