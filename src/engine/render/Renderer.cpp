#include "engine/render/Renderer.h"

#include "engine/base/Log.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialLibrary.h"

namespace engine {

namespace {
std::vector<Renderer*>& Enabled() {
    static std::vector<Renderer*> list;
    return list;
}
}  // namespace

Renderer::~Renderer() {
    Unlist();
}

const std::vector<Renderer*>& Renderer::allEnabled() {
    return Enabled();
}

void Renderer::OnEnable() {
    if (listed_ != SIZE_MAX) return;
    listed_ = Enabled().size();
    Enabled().push_back(this);
}

void Renderer::OnDisable() {
    Unlist();
}

void Renderer::Unlist() {
    if (listed_ == SIZE_MAX) return;
    auto& list = Enabled();
    list[listed_] = list.back();
    list[listed_]->listed_ = listed_;
    list.pop_back();
    listed_ = SIZE_MAX;
}

MaterialRef Renderer::sharedMaterial() const {
    return materials_.empty() ? MaterialRef() : materials_.front();
}

void Renderer::SetSharedMaterial(MaterialRef material) {
    if (materials_.empty())
        materials_.push_back(std::move(material));
    else
        materials_.front() = std::move(material);
}

void Renderer::SetSharedMaterial(size_t slot, MaterialRef material) {
    if (slot >= materials_.size()) {
        Log::Error("Material slot {0} is out of range on '{1}' ({2} slots)", slot, name(), materials_.size());
        return;
    }
    materials_[slot] = std::move(material);
}

const std::vector<MaterialRef>& Renderer::materials() {
    for (MaterialRef& slot : materials_)
        if (slot && slot->owner() != Id()) slot = MaterialLibrary::Instantiate(*slot, Id());
    return materials_;
}

MaterialRef Renderer::material() {
    if (materials_.empty()) return {};
    MaterialRef& slot = materials_.front();
    if (slot && slot->owner() != Id()) slot = MaterialLibrary::Instantiate(*slot, Id());
    return slot;
}

bool Renderer::DrawnBy(const Camera& camera) const {
    return isActiveAndEnabled() && camera.Draws(gameObject().layer());
}

void Renderer::VisitFields(FieldVisitor& v) {
    v.Field("materials", materials_);
    v.Field("castShadows", castShadows);
}

}  // namespace engine
