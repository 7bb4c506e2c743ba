#include "engine/render/MeshRenderer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshRenderer);

Bounds MeshRenderer::bounds() const {
    const Mesh* m = mesh();
    Bounds world{transform().position(), Vector3(0.0f)};
    if (!m) return world;
    const Bounds& local = m->bounds;
    world.center = transform().TransformPoint(local.center);
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                           (corner & 4) ? 1.0f : -1.0f);
        world.Encapsulate(transform().TransformPoint(local.center + local.extents * sign));
    }
    return world;
}

void MeshRenderer::VisitFields(FieldVisitor& v) {
    Renderer::VisitFields(v);
    mesh_.Visit(v, "mesh");
}

}  // namespace engine
