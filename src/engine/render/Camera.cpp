#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Camera);

namespace {
// Live cameras in the order they were enabled; a camera leaves on disable or destruction.
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera::~Camera() {
    Unlist();
}

void Camera::OnEnable() {
    Enabled().push_back(this);
}
void Camera::OnDisable() {
    Unlist();
}
void Camera::Unlist() {
    std::erase(Enabled(), this);
}

bool Camera::Draws(int layer) const {
    if (layer < 0 || layer > 31) return false;
    return (static_cast<uint32_t>(cullingMask) >> layer) & 1u;
}

float Camera::TanHalfFov() const {
    return std::tan(fieldOfView * 0.5f * kDeg2Rad);
}

Ray Camera::ScreenPointToRay(const Vector3& screenPoint) const {
    const float t = TanHalfFov();
    const float ndcX = 2.0f * screenPoint.x / static_cast<float>(pixelWidth()) - 1.0f;
    const float ndcY = 2.0f * screenPoint.y / static_cast<float>(pixelHeight()) - 1.0f;
    const Vector3 view(ndcX * t * aspect(), ndcY * t, 1.0f);
    const Quaternion rotation = transform().rotation();
    return Ray(transform().position() + rotation * (view * nearClipPlane), rotation * view);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPoint) const {
    const float t = TanHalfFov();
    const float ndcX = 2.0f * screenPoint.x / static_cast<float>(pixelWidth()) - 1.0f;
    const float ndcY = 2.0f * screenPoint.y / static_cast<float>(pixelHeight()) - 1.0f;
    const float z = screenPoint.z;
    const Vector3 view(ndcX * t * aspect() * z, ndcY * t * z, z);
    return transform().position() + transform().rotation() * view;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
    const Vector3 view = glm::conjugate(transform().rotation()) * (worldPoint - transform().position());
    const float t = TanHalfFov();
    const float ndcX = view.x / (view.z * t * aspect());
    const float ndcY = view.y / (view.z * t);
    return {(ndcX + 1.0f) * 0.5f * static_cast<float>(pixelWidth()),
            (ndcY + 1.0f) * 0.5f * static_cast<float>(pixelHeight()), view.z};
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Matrix4x4 pose =
        glm::translate(Matrix4x4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(pose);
}

Matrix4x4 Camera::projectionMatrix() const {
    return glm::perspectiveLH_NO(fieldOfView * kDeg2Rad, aspect(), nearClipPlane, farClipPlane);
}

Camera* Camera::main() {
    const auto& cameras = Enabled();
    for (Camera* c : cameras)
        if (c->gameObject().name() == "MainCamera") return c;
    return cameras.empty() ? nullptr : cameras.front();
}

const std::vector<Camera*>& Camera::allCameras() {
    return Enabled();
}

void Camera::VisitFields(FieldVisitor& v) {
    v.Field("fieldOfView", fieldOfView);
    v.Field("nearClipPlane", nearClipPlane);
    v.Field("farClipPlane", farClipPlane);
    v.Field("cullingMask", cullingMask);
    v.Field("depth", depth);
    v.Field("clearFlags", clearFlags);
    v.Field("backgroundColor", backgroundColor);
}

}  // namespace engine
