#include "engine/render/MaterialLibrary.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <string>

namespace engine {

namespace {

struct Registry {
    std::map<std::string, std::shared_ptr<Material>, std::less<>> assets;
    // Copies are held by their renderers, not here; dead entries are swept as the map grows.
    std::map<std::string, std::weak_ptr<Material>, std::less<>> copies;
    MaterialLibrary::FileReader reader = nullptr;
    size_t sweepAt = 64;
    uint64_t copyCount = 0;
};

Registry& registry() {
    static Registry r;
    return r;
}

void SweepCopies(Registry& r) {
    if (r.copies.size() < r.sweepAt) return;
    std::erase_if(r.copies, [](const auto& entry) { return entry.second.expired(); });
    r.sweepAt = std::max<size_t>(64, r.copies.size() * 2);
}

}  // namespace

std::shared_ptr<Material> MaterialLibrary::Find(std::string_view name) {
    Registry& r = registry();
    if (auto it = r.assets.find(name); it != r.assets.end()) return it->second;
    if (auto it = r.copies.find(name); it != r.copies.end()) return it->second.lock();
    return nullptr;
}

std::shared_ptr<Material> MaterialLibrary::Get(std::string_view name) {
    if (name.empty()) return nullptr;
    if (auto found = Find(name)) return found;
    auto made = std::make_shared<Material>(std::string(name));
    if (registry().reader) registry().reader(name, *made);
    registry().assets.emplace(std::string(name), made);
    return made;
}

std::shared_ptr<Material> MaterialLibrary::Instantiate(const Material& source, ObjectId owner) {
    Registry& r = registry();
    std::shared_ptr<Material> copy(new Material(source));
    copy->name_ = fmt::format("{} (Instance {})", source.name_, ++r.copyCount);
    copy->owner_ = owner;
    copy->Touch();
    SweepCopies(r);
    r.copies.emplace(copy->name_, copy);
    return copy;
}

void MaterialLibrary::SetFileReader(FileReader reader) {
    registry().reader = reader;
}

void MaterialLibrary::Assign(Material& to, const Material& from) {
    const std::string name = std::move(to.name_);
    const ObjectId owner = to.owner_;
    to = from;
    to.name_ = name;
    to.owner_ = owner;
    to.Touch();
}

void MaterialLibrary::Clear() {
    registry().assets.clear();
}

}  // namespace engine
