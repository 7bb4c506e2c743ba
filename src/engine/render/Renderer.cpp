#include "engine/render/Renderer.h"

#include "engine/base/EnabledList.h"
#include "engine/base/Log.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialLibrary.h"

namespace engine {

Renderer::~Renderer() {
    Unlist();
}

const std::vector<Renderer*>& Renderer::allEnabled() {
    return EnabledList<Renderer>::All();
}

void Renderer::OnEnable() {
    EnabledList<Renderer>::Join(this, listed_);
}

void Renderer::OnDisable() {
    Unlist();
}

void Renderer::Unlist() {
    EnabledList<Renderer>::Leave(listed_, &Renderer::listed_);
}

MaterialRef Renderer::sharedMaterial() const {
    return materials_.empty() ? MaterialRef() : materials_.front();
}

void Renderer::SetSharedMaterial(MaterialRef material) {
    if (materials_.empty())
        materials_.push_back(std::move(material));
    else
        materials_.front() = std::move(material);
    SlotsChanged();
}

void Renderer::SetSharedMaterial(size_t slot, MaterialRef material) {
    if (slot >= materials_.size()) {
        Log::Error("Material slot {0} is out of range on '{1}' ({2} slots)", slot, name(), materials_.size());
        return;
    }
    materials_[slot] = std::move(material);
    SlotsChanged();
}

const std::vector<MaterialRef>& Renderer::materials() {
    for (MaterialRef& slot : materials_)
        if (slot && slot->owner() != Id()) {
            slot = MaterialLibrary::Instantiate(*slot, Id());
            SlotsChanged();
        }
    return materials_;
}

MaterialRef Renderer::material() {
    if (materials_.empty()) return {};
    MaterialRef& slot = materials_.front();
    if (slot && slot->owner() != Id()) {
        slot = MaterialLibrary::Instantiate(*slot, Id());
        SlotsChanged();
    }
    return slot;
}

bool Renderer::DrawnBy(const Camera& camera) const {
    return isActiveAndEnabled() && camera.Draws(gameObject().layer());
}

void Renderer::VisitFields(FieldVisitor& v) {
    v.Field("materials", materials_);
    SlotsChanged();  // a visit may have read new slots
    v.Field("castShadows", castShadows);
}

}  // namespace engine
