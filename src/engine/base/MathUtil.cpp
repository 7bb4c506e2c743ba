#include "engine/base/MathUtil.h"

#include <climits>
#include <glm/geometric.hpp>

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Wraps into [0, 360); the float result never reads 360.
float WrapDegrees(double degrees) {
    double d = std::fmod(degrees, 360.0);
    if (d < 0.0) d += 360.0;
    float f = static_cast<float>(d) + 0.0f;  // + 0 turns -0 into 0
    return f >= 360.0f ? 0.0f : f;
}

}  // namespace

int RoundToInt(float f) {
    if (std::isnan(f)) return 0;
    double d = f;  // every float and its half fit a double exactly
    double r = std::floor(d + 0.5);
    if (r - d == 0.5 && std::fmod(r, 2.0) != 0.0) r -= 1.0;
    if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
    if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(r);
}

float Angle(const Vector3& from, const Vector3& to) {
    if (glm::dot(from, from) == 0.0f || glm::dot(to, to) == 0.0f) return 0.0f;
    // atan2 keeps small angles precise where acos of the dot product would not.
    return std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)) * kRad2Deg;
}

Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
    t = Clamp01(t);
    float lengthA = glm::length(a);
    float lengthB = glm::length(b);
    if (lengthA < 1e-6f || lengthB < 1e-6f) return Lerp(a, b, t);
    Vector3 dirA = a / lengthA;
    Vector3 dirB = b / lengthB;
    Vector3 axis = glm::cross(dirA, dirB);
    float sinAngle = glm::length(axis);
    float cosAngle = glm::dot(dirA, dirB);
    if (sinAngle < 1e-6f) {
        if (cosAngle > 0.0f) return Lerp(a, b, t);
        // Opposite directions: any axis at right angles to a will do.
        axis = glm::cross(dirA, std::fabs(dirA.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0));
    }
    float angle = std::atan2(sinAngle, cosAngle);
    Vector3 dir = glm::angleAxis(angle * t, glm::normalize(axis)) * dirA;
    return dir * LerpUnclamped(lengthA, lengthB, t);
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    float sqrLength = glm::dot(planeNormal, planeNormal);
    if (sqrLength < 1e-12f) return v;
    return v - planeNormal * (glm::dot(v, planeNormal) / sqrLength);
}

Quaternion Euler(const Vector3& degrees) {
    auto half = [](float deg) { return static_cast<double>(deg) * (kPi / 360.0); };
    double hx = half(degrees.x), hy = half(degrees.y), hz = half(degrees.z);
    glm::dquat qx(std::cos(hx), std::sin(hx), 0.0, 0.0);
    glm::dquat qy(std::cos(hy), 0.0, std::sin(hy), 0.0);
    glm::dquat qz(std::cos(hz), 0.0, 0.0, std::sin(hz));
    return Quaternion(qy * qx * qz);
}

Vector3 EulerAngles(const Quaternion& q) {
    glm::dquat d = glm::normalize(glm::dquat(q));
    double w = d.w, x = d.x, y = d.y, z = d.z;
    // Entries of the rotation matrix R = Ry * Rx * Rz (row, column).
    double m00 = 1 - 2 * (y * y + z * z), m01 = 2 * (x * y - w * z), m02 = 2 * (x * z + w * y);
    double m10 = 2 * (x * y + w * z), m11 = 1 - 2 * (x * x + z * z), m12 = 2 * (y * z - w * x);
    double m22 = 1 - 2 * (x * x + y * y);
    // m12 = -sin X; m02 = sin Y cos X, m22 = cos Y cos X; m10 = sin Z cos X, m11 = cos Z cos X.
    double cosX = std::sqrt(m02 * m02 + m22 * m22);
    double ex = std::atan2(-m12, cosX);
    double ey, ez;
    // Below this X is +-90 to float precision and only Y - Z (or Y + Z) is known.
    if (cosX > 1e-6) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Gimbal lock: put the whole turn into Y. Row 0 is (cos(Y -+ Z), sin(Y -+ Z) or -sin(Y + Z), 0).
        ez = 0.0;
        ey = m12 < 0 ? std::atan2(m01, m00) : std::atan2(-m01, m00);
    }
    const double toDeg = 180.0 / kPi;
    return Vector3(WrapDegrees(ex * toDeg), WrapDegrees(ey * toDeg), WrapDegrees(ez * toDeg));
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    float sqrLength = glm::dot(axis, axis);
    if (sqrLength == 0.0f) return Quaternion(1, 0, 0, 0);
    return glm::angleAxis(degrees * kDeg2Rad, axis / std::sqrt(sqrLength));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    float sqrLength = glm::dot(forward, forward);
    if (sqrLength < 1e-10f) return Quaternion(1, 0, 0, 0);
    Vector3 f = forward / std::sqrt(sqrLength);
    Vector3 right = glm::cross(up, f);  // left-handed: up x forward points right
    float sqrRight = glm::dot(right, right);
    if (sqrRight < 1e-10f * glm::dot(up, up) || sqrRight == 0.0f) {
        // Forward along up: the shortest turn from +Z to forward, which for world up is about X only.
        Vector3 axis = glm::cross(Vector3(0, 0, 1), f);
        float sinAngle = glm::length(axis);
        if (sinAngle < 1e-6f) return f.z > 0.0f ? Quaternion(1, 0, 0, 0) : Quaternion(0, 0, 1, 0);
        return glm::angleAxis(std::atan2(sinAngle, f.z), axis / sinAngle);
    }
    right /= std::sqrt(sqrRight);
    Vector3 trueUp = glm::cross(f, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion to = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(a * (1.0f - t) + to * t);
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle <= maxDegrees || angle == 0.0f) return to;
    return glm::normalize(glm::slerp(from, to, maxDegrees / angle));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    glm::dquat d = glm::conjugate(glm::dquat(a)) * glm::dquat(b);
    double s = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return static_cast<float>(2.0 * std::atan2(s, std::fabs(d.w)) * (180.0 / kPi));
}

}  // namespace engine
