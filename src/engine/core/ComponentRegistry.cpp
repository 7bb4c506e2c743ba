#include "engine/core/ComponentRegistry.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Table() {
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> table;
    return table;
}
}  // namespace

bool ComponentRegistry::Add(std::string_view name, Factory factory) {
    return Table().emplace(std::string(name), factory).second;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view name) {
    return Table().contains(name);
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [n, f] : Table()) names.push_back(n);
    return names;
}

}  // namespace engine
