#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform& Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name();
}
bool Component::IsDestroying() const {
    return destroying_ || gameObject_->IsDestroying();
}

}  // namespace engine
