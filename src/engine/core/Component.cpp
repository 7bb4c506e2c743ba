/*
 * Draws component memory from the block pool and answers the rest through gameObject_, which must
 * be set first.
 */
#include "engine/core/Component.h"

#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"

namespace engine {

void* Component::operator new(std::size_t size) {
    return BlockPool::Allocate(size);
}
// The virtual destructor makes size that of the most derived class, matching the one given to
// Allocate.
void Component::operator delete(void* p, std::size_t size) noexcept {
    BlockPool::Free(p, size);
}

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
