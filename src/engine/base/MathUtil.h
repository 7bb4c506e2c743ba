#pragma once
// The engine's math conventions: left-handed, +X right, +Y up, +Z forward; angles in degrees.
// Euler angles apply Z, then X, then Y (q = Qy * Qx * Qz) and read back in [0, 360).
// Every helper is a pure function that allocates nothing.
#include <cmath>
#include <limits>

#include "engine/base/MathTypes.h"

namespace engine {

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;

// ---- Scalars ----

inline float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
inline int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}
inline float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

// Exact at both ends: t == 0 gives a, t == 1 gives b.
inline float LerpUnclamped(float a, float b, float t) {
    return t == 1.0f ? b : a + (b - a) * t;
}
inline float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
inline float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

// Blend from `from` to `to` by 3t^2 - 2t^3 of t clamped to [0, 1] (eases in and out; not GLSL's edges form).
inline float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    return LerpUnclamped(from, to, t * t * (3.0f - 2.0f * t));
}

// t wrapped into [0, length] by flooring, so negative t wraps too. length must be > 0.
inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// t folded back and forth over [0, length]: 0 at 0, length at length, 0 again at 2 * length.
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

// Shortest signed turn from current to target, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}

// Blend of two angles the short way round; t clamped to [0, 1]. The result is not wrapped.
inline float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

// 1 for zero and positive values, -1 for negative ones.
inline float Sign(float f) {
    return f >= 0.0f ? 1.0f : -1.0f;
}

// Moves by at most maxDelta and lands exactly on target.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// MoveTowards for angles, the short way round; lands exactly on target (not wrapped).
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

// Equal to within a millionth of the larger magnitude.
inline bool Approximately(float a, float b) {
    float scale = std::fmax(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::fmax(1e-6f * scale, 8.0f * std::numeric_limits<float>::min());
}

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4); saturates at the int range, NaN gives
// 0.
int RoundToInt(float f);

// ---- Vectors ----

template <glm::length_t L, glm::qualifier Q>
glm::vec<L, float, Q> LerpUnclamped(const glm::vec<L, float, Q>& a, const glm::vec<L, float, Q>& b, float t) {
    return t == 1.0f ? b : a + (b - a) * t;
}
template <glm::length_t L, glm::qualifier Q>
glm::vec<L, float, Q> Lerp(const glm::vec<L, float, Q>& a, const glm::vec<L, float, Q>& b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

// A straight step of at most maxDelta; lands exactly on target.
template <glm::length_t L, glm::qualifier Q>
glm::vec<L, float, Q> MoveTowards(const glm::vec<L, float, Q>& current, const glm::vec<L, float, Q>& target,
                                  float maxDelta) {
    glm::vec<L, float, Q> delta = target - current;
    float sqrDistance = glm::dot(delta, delta);
    if (sqrDistance == 0.0f || (maxDelta >= 0.0f && sqrDistance <= maxDelta * maxDelta)) return target;
    return current + delta * (maxDelta / std::sqrt(sqrDistance));
}

// v shortened to maxLength when longer.
template <glm::length_t L, glm::qualifier Q>
glm::vec<L, float, Q> ClampMagnitude(const glm::vec<L, float, Q>& v, float maxLength) {
    float sqrLength = glm::dot(v, v);
    if (sqrLength <= maxLength * maxLength) return v;
    return v * (maxLength / std::sqrt(sqrLength));
}

// "Reached": the squared distance is below 1e-10.
inline bool SamePosition(const Vector3& a, const Vector3& b) {
    Vector3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

// Unsigned angle between two directions in degrees, [0, 180]; 0 when either is zero.
float Angle(const Vector3& from, const Vector3& to);

// Turns the direction of a towards b and blends the length; t clamped to [0, 1].
Vector3 Slerp(const Vector3& a, const Vector3& b, float t);

// v with its component along normal removed; v itself when normal is zero.
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);

// A local point placed by position, rotation and scale: position + rotation * (scale * point).
inline Vector3 TransformPoint(const Vector3& position, const Quaternion& rotation, const Vector3& scale,
                              const Vector3& point) {
    return position + rotation * (scale * point);
}

// ---- Rotations ----

inline Vector3 Forward(const Quaternion& q) {
    return q * Vector3(0.0f, 0.0f, 1.0f);
}
inline Vector3 Up(const Quaternion& q) {
    return q * Vector3(0.0f, 1.0f, 0.0f);
}
inline Vector3 Right(const Quaternion& q) {
    return q * Vector3(1.0f, 0.0f, 0.0f);
}

// Rotation of Euler angles in degrees: Z first, then X, then Y.
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) {
    return Euler(Vector3(x, y, z));
}

// Euler angles of q in degrees, each in [0, 360); X in [0, 90] or [270, 360). At X = +-90, Z reads 0.
Vector3 EulerAngles(const Quaternion& q);

// Turn of `degrees` about axis (need not be unit); identity for a zero axis.
Quaternion AngleAxis(float degrees, const Vector3& axis);

// The rotation whose forward is `forward` and whose up is as close to `up` as it can be.
// A zero forward gives identity; a forward along up turns about X only (straight up is X = 270).
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0.0f, 1.0f, 0.0f));

// Normalised component blend along the shorter way; t clamped to [0, 1].
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);

// Constant-speed blend along the shorter arc; t clamped to [0, 1].
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);

// Turns along the shorter arc by at most maxDegrees; returns `to` itself once within reach.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

// Angle of the turn between two rotations in degrees, [0, 180].
float Angle(const Quaternion& a, const Quaternion& b);

// "Reached": the dot product of the two unit rotations exceeds 0.999999.
inline bool SameRotation(const Quaternion& a, const Quaternion& b) {
    return glm::dot(a, b) > 0.999999f;
}

}  // namespace engine
