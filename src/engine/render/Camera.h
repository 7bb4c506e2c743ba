#pragma once
// A view into the world: the data the renderer draws from, and the conversions between screen
// pixels and world points that input uses.
//
// Left-handed like the rest of the engine: the camera looks along its transform's +Z, +X is
// screen right, +Y screen up. Screen points are pixels from the bottom-left corner of the
// screen; their z is the distance in front of the camera along its forward axis. Only the
// transform's position and rotation count, not its scale.
#include <vector>

#include "engine/base/EnumInfo.h"
#include "engine/base/MathTypes.h"
#include "engine/base/Screen.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Ray.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

template <>
struct EnumInfo<CameraClearFlags> {
    static constexpr std::pair<std::string_view, int> entries[] = {
        {"Skybox", 1}, {"SolidColor", 2}, {"Depth", 3}, {"Nothing", 4}};
};

class Camera final : public Behaviour {
    ENGINE_COMPONENT(Camera)
  public:
    ~Camera() override;

    float fieldOfView = 60.0f;  // vertical, in degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    int cullingMask = -1;  // bit n draws layer n; -1 draws every layer
    float depth = 0.0f;    // cameras draw in increasing depth; later ones draw over earlier ones
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};

    // Every camera covers the whole screen.
    int pixelWidth() const { return Screen::width(); }
    int pixelHeight() const { return Screen::height(); }
    float aspect() const {
        return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    }

    // Whether this camera draws objects on `layer` (0..31).
    bool Draws(int layer) const;

    // The ray from the near plane through a screen point (z is ignored).
    Ray ScreenPointToRay(const Vector3& screenPoint) const;
    Ray ScreenPointToRay(const Vector2& screenPoint) const {
        return ScreenPointToRay(Vector3(screenPoint, 0.0f));
    }
    // The world point under (x, y) at distance z in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
    // Pixels and the distance along the forward axis. A point behind the camera gets a negative z
    // (and mirrored x, y); one in the camera's own plane has no screen position.
    Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;

    // For the windowed renderer: world to view (+Z forward) and view to OpenGL clip space.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    // The first enabled camera on an active object named "MainCamera"; failing that, the first
    // enabled camera at all (in the order they were enabled); null when there is none.
    static Camera* main();
    // Every enabled camera on an active object, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    void VisitFields(FieldVisitor& v) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    float TanHalfFov() const;
    void Unlist();
};

}  // namespace engine
