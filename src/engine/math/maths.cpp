#include "engine/math/maths.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace corvane {

Color Lerp(const Color& a, const Color& b, float t) {
  t = math::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace math {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * Clamp01(t); }
Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

template <class V>
static V MoveTowardsVector(V current, V target, float maxDelta) {
  V delta = target - current;
  float distance = glm::length(delta);
  if (distance <= maxDelta || distance == 0.0f) return target;
  return current + delta / distance * maxDelta;
}
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
  return MoveTowardsVector(current, target, maxDelta);
}
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
  return MoveTowardsVector(current, target, maxDelta);
}

float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

float RoundToEven(float v) { return std::nearbyint(v); }  // the default rounding mode is to nearest even
int RoundToEvenInt(float v) { return static_cast<int>(std::nearbyint(v)); }
float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

float WrapDegrees(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0) r += 360.0f;
  return r >= 360.0f ? 0.0f : r;
}
float WrapSigned(float degrees) {
  float r = WrapDegrees(degrees);
  return r > 180.0f ? r - 360.0f : r;
}
float DeltaAngle(float current, float target) { return WrapSigned(target - current); }

Vec2 Normalized(Vec2 v) {
  float l = glm::length(v);
  return l > kEpsilon ? v / l : Vec2(0);
}
Vec3 Normalized(Vec3 v) {
  float l = glm::length(v);
  return l > kEpsilon ? v / l : Vec3(0);
}
Vec3 ClampMagnitude(Vec3 v, float max) {
  float l = glm::length(v);
  return l > max ? v / l * max : v;
}
bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.2e-38f * 8);
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  if (std::fabs(delta) <= maxDelta) return target;
  return current + Sign(delta) * maxDelta;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float maxChange = maxSpeed * smoothTime;
  float change = Clamp(current - target, -maxChange, maxChange);
  float goal = current - change;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = goal + (change + temp) * decay;
  // Never overshoot the target.
  if ((target - current > 0.0f) == (out > target)) {
    out = target;
    velocity = dt > 0 ? (out - target) / dt : 0.0f;
  }
  return out;
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt, float maxSpeed) {
  Vec3 out;
  for (int i = 0; i < 3; ++i)
    out[i] = SmoothDamp(current[i], target[i], velocity[i], smoothTime, dt, maxSpeed);
  return out;
}

Vec2 Reflect(Vec2 direction, Vec2 normal) { return direction - 2.0f * glm::dot(direction, normal) * normal; }
Vec3 Reflect(Vec3 direction, Vec3 normal) { return direction - 2.0f * glm::dot(direction, normal) * normal; }

float Angle(Vec3 from, Vec3 to) {
  float d = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (d < 1e-15f) return 0.0f;
  return std::acos(Clamp(glm::dot(from, to) / d, -1.0f, 1.0f)) * kRadToDeg;
}

float SignedAngle(Vec2 from, Vec2 to) {
  if (glm::length(from) == 0.0f || glm::length(to) == 0.0f) return 0.0f;
  return std::atan2(from.x * to.y - from.y * to.x, glm::dot(from, to)) * kRadToDeg;
}

Quat AngleAxis(float degrees, Vec3 axis) { return glm::angleAxis(degrees * kDegToRad, Normalized(axis)); }

// Left-handed: a positive angle about an axis turns clockwise when looking along the axis from its tip
// toward the origin is what a right-handed system does; here it is mirrored, so z rotations turn
// counter-clockwise as seen by a viewer looking along +z.
namespace {

/// AngleAxis about one of the unit axes, which need no normalizing. A turn of (positive) zero is
/// the identity that the sine and cosine of zero would give, bit for bit, without working them out:
/// most turns made from angles about one or two axes leave the others at zero.
Quat AxisTurn(float degrees, Vec3 unitAxis) {
  if (degrees == 0 && !std::signbit(degrees)) return Quat(1, 0, 0, 0);
  return glm::angleAxis(degrees * kDegToRad, unitAxis);
}

}  // namespace

Quat FromEuler(Vec3 d) {
  // Many objects turn by the same angles in a frame (a row of spinning coins): the last few turns are
  // kept by the bits of their angles, and one asked for again is the same quaternion, bit for bit.
  struct Kept {
    std::uint32_t bits[3];
    Quat turn;
    bool valid;
  };
  constexpr std::size_t kKept = 8;
  thread_local Kept kept[kKept] = {};
  std::uint32_t bits[3];
  std::memcpy(bits, &d, sizeof bits);
  Kept& slot = kept[(bits[0] ^ bits[1] * 3u ^ bits[2] * 7u ^ (bits[2] >> 13)) % kKept];
  if (slot.valid && std::memcmp(slot.bits, bits, sizeof bits) == 0) return slot.turn;
  Quat qy = AxisTurn(d.y, kUp), qx = AxisTurn(d.x, kRight), qz = AxisTurn(d.z, kForward);
  const Quat turn = qy * qx * qz;  // z is applied first, then x, then y
  std::memcpy(slot.bits, bits, sizeof bits);
  slot.turn = turn;
  slot.valid = true;
  return turn;
}

Vec3 ToEuler(const Quat& qIn) {
  Quat q = glm::normalize(qIn);
  // Rotation matrix of q = Ry * Rx * Rz; recover x from the element that only pitch touches.
  glm::mat3 m = glm::mat3_cast(q);
  // m[col][row]. With R = Ry Rx Rz: R[2][1] (row 1, col 2) = -sin(x).
  float sx = -m[2][1];
  sx = Clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold the whole turn into y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {WrapDegrees(x * kRadToDeg), WrapDegrees(y * kRadToDeg), WrapDegrees(z * kRadToDeg)};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  forward = Normalized(forward);
  if (glm::length(forward) == 0.0f) return Quat(1, 0, 0, 0);
  Vec3 right = Normalized(glm::cross(up, forward));
  if (glm::length(right) == 0.0f) right = kRight;
  Vec3 newUp = glm::cross(forward, right);
  glm::mat3 m(right, newUp, forward);
  return glm::quat_cast(m);
}

Vec3 Rotate(const Quat& q, Vec3 v) { return q * v; }

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::normalize(glm::slerp(a, b, Clamp01(t))); }

Vec3 Slerp(Vec3 a, Vec3 b, float t) {
  t = Clamp01(t);
  const float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-6f || lb < 1e-6f) return Lerp(a, b, t);
  const Vec3 na = a / la, nb = b / lb;
  const float cosine = Clamp(glm::dot(na, nb), -1, 1);
  Vec3 across = nb - na * cosine;
  if (glm::length(across) < 1e-6f) {
    if (cosine > 0) return na * LerpUnclamped(la, lb, t);
    // Opposite directions: any way round will do; go round an axis square to a.
    across = glm::cross(na, std::fabs(na.y) < 0.99f ? kUp : kRight);
  }
  const float angle = std::acos(cosine) * t;
  return (na * std::cos(angle) + glm::normalize(across) * std::sin(angle)) * LerpUnclamped(la, lb, t);
}

Quat Lerp(const Quat& a, const Quat& b, float t) {
  t = Clamp01(t);
  const Quat to = glm::dot(a, b) < 0 ? -b : b;
  const Quat q = a * (1 - t) + to * t;
  return glm::dot(q, q) > 0 ? glm::normalize(q) : a;
}

float Angle(const Quat& a, const Quat& b) {
  float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  return d >= 1.0f ? 0.0f : 2.0f * std::acos(d) * kRadToDeg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle <= maxDegrees || angle == 0.0f) return glm::normalize(to);
  return Slerp(from, to, maxDegrees / angle);
}

}  // namespace math
}  // namespace corvane
