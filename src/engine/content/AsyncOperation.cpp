#include "engine/content/AsyncOperation.h"

#include "engine/content/SceneLookup.h"
#include "engine/core/GameObject.h"

namespace engine {

Scene* AsyncOperation::scene() const {
    if (!op_ || op_->step != content::SceneOperation::Step::Done || op_->failed) return nullptr;
    return content::SceneExists(op_->scene, op_->sceneOrder) ? op_->scene : nullptr;
}

}  // namespace engine
