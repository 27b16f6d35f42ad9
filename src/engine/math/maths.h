#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace corvane {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// Linear colour with alpha, each channel 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  /// From 0xRRGGBB.
  static constexpr Color Hex(std::uint32_t rgb, float alpha = 1) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
  }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  friend bool operator==(const Color&, const Color&) = default;
};

Color Lerp(const Color& a, const Color& b, float t);

/// A box along the world's axes.
struct Bounds {
  Vec3 min{0}, max{0};
  Vec3 Center() const { return (min + max) * 0.5f; }
  Vec3 Size() const { return max - min; }
  Vec3 Extents() const { return (max - min) * 0.5f; }
  bool Contains(Vec3 p) const {
    return glm::all(glm::greaterThanEqual(p, min)) && glm::all(glm::lessThanEqual(p, max));
  }
  bool Intersects(const Bounds& o) const {
    return glm::all(glm::lessThanEqual(min, o.max)) && glm::all(glm::greaterThanEqual(max, o.min));
  }
  /// Grows to take in a point.
  void Encapsulate(Vec3 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  static Bounds Around(Vec3 p) { return {p, p}; }
};

namespace math {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;
inline constexpr float kEpsilon = 1e-5f;

float Clamp01(float v);
float Clamp(float v, float lo, float hi);
/// Interpolates with the factor clamped to 0..1.
float Lerp(float a, float b, float t);
Vec2 Lerp(Vec2 a, Vec2 b, float t);
Vec3 Lerp(Vec3 a, Vec3 b, float t);
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float v);
/// Moves toward the target by at most maxDelta and lands on it exactly.
float MoveTowards(float current, float target, float maxDelta);
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);
float PingPong(float t, float length);
float Repeat(float t, float length);
/// Rounds halves to the even neighbour, as banker's rounding does.
float RoundToEven(float v);
int RoundToEvenInt(float v);
float Sign(float v);  // 1 for zero and above
float SmoothStep(float from, float to, float t);
/// Shortest signed difference of two angles in degrees, in -180..180.
float DeltaAngle(float current, float target);
/// Wraps degrees into [0, 360).
float WrapDegrees(float degrees);
/// Wraps degrees into (-180, 180].
float WrapSigned(float degrees);
/// Interpolates angles in degrees the short way round, with the factor clamped.
float LerpAngle(float a, float b, float t);
/// Turns toward the target angle by at most maxDelta degrees and lands on it exactly.
float MoveTowardsAngle(float current, float target, float maxDelta);
/// Follows a target like a critically damped spring; velocity carries over between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed = 3.4e38f);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt,
                float maxSpeed = 3.4e38f);
/// Mirrors a direction off a surface with the given unit normal.
Vec2 Reflect(Vec2 direction, Vec2 normal);
Vec3 Reflect(Vec3 direction, Vec3 normal);
/// Unsigned angle between two vectors in degrees; 0 when either is zero.
float Angle(Vec3 from, Vec3 to);
/// Signed angle from one 2D vector to another in degrees, counter-clockwise positive.
float SignedAngle(Vec2 from, Vec2 to);
/// Normalising a zero vector gives zero.
Vec2 Normalized(Vec2 v);
Vec3 Normalized(Vec3 v);
Vec3 ClampMagnitude(Vec3 v, float max);
bool Approximately(float a, float b);

/// Rotation from Euler degrees, applied about z, then x, then y.
Quat FromEuler(Vec3 degrees);
/// Euler degrees of a rotation, each in [0, 360), in the same convention.
Vec3 ToEuler(const Quat& q);
Quat AngleAxis(float degrees, Vec3 axis);
Quat LookRotation(Vec3 forward, Vec3 up = {0, 1, 0});
Vec3 Rotate(const Quat& q, Vec3 v);
/// Spherical interpolation with the factor clamped to 0..1.
Quat Slerp(const Quat& a, const Quat& b, float t);
/// Turns a vector toward another along the arc between their directions, its length going linearly
/// from one length to the other; the factor is clamped to 0..1.
Vec3 Slerp(Vec3 a, Vec3 b, float t);
/// Linear interpolation of rotations along the shorter way, normalised, with the factor clamped to 0..1.
Quat Lerp(const Quat& a, const Quat& b, float t);
/// Turns toward a rotation by at most maxDegrees and lands on it exactly.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
/// The angle between two rotations in degrees.
float Angle(const Quat& a, const Quat& b);

inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};

}  // namespace math
}  // namespace corvane
