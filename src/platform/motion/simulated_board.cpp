#include "platform/motion/simulated_board.h"

#include "engine/scene/engine.h"
#include "platform/motion/sensor_axes.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

constexpr float kG = 9.80665f;
constexpr float kFrame = Engine::kFrameSeconds;

/// The extra push of a squat, in g along the screen's normal: lighter going down, heavier coming up.
float SquatPush(float t) {
  float phase = t / SimulatedBoard::kSquatSeconds;
  return -0.45f * std::sin(phase * 2 * math::kPi);
}

}  // namespace

float SimulatedBoard::Ramp::Advance(float dt) {
  if (!active) return to;
  elapsed += dt;
  float t = math::Clamp01(elapsed / kScriptSeconds);
  if (t >= 1) active = false;
  return math::LerpUnclamped(from, to, math::SmoothStep(0, 1, t));
}

float SimulatedBoard::RampKey(float value, int direction, float rate, float limit, float dt) {
  // A held key leans the board; letting go lets it settle back as a body would.
  float target = static_cast<float>(direction) * limit;
  return math::MoveTowards(value, target, rate * dt);
}

Vec2 SimulatedBoard::PointerTilt() const {
  // Each side of the level place stretches to its edge of the window, so that a board levelled off
  // the centre still leans all the way both ways; a place near an edge leaves a short side.
  auto lean = [](float at, float level) {
    const float room = at >= level ? 1 - level : 1 + level;
    return math::Clamp((at - level) / std::max(room, 0.25f), -1, 1);
  };
  return {lean(pointer_.x, pointerLevel_.x), lean(pointer_.y, pointerLevel_.y)};
}

void SimulatedBoard::Level() {
  pointerLevel_ = pointer_;
  keyTilt_ = {0, 0};
}

void SimulatedBoard::Squat() { squatTime_ = 0; }

void SimulatedBoard::Jolt() {
  joltTime_ = 0;
  ++jolts_;
}

void SimulatedBoard::TiltTo(Vec2 gravity) {
  gravity = glm::clamp(gravity, Vec2(-0.99f), Vec2(0.99f));
  // Right edge down by a gives x = sin(a); the far edge then tips within the tilted board.
  float right = std::asin(gravity.x) * math::kRadToDeg;
  float forward =
      std::asin(math::Clamp(gravity.y / std::cos(right * math::kDegToRad), -1, 1)) * math::kRadToDeg;
  scriptRight_ = {scriptedRight_, right, 0, true};
  scriptForward_ = {scriptedForward_, forward, 0, true};
}

void SimulatedBoard::TwistTo(float degrees) { scriptTwist_ = {scriptedTwist_, degrees, 0, true}; }

bool SimulatedBoard::Moving() const {
  return scriptRight_.active || scriptForward_.active || scriptTwist_.active || squatTime_ >= 0 ||
         joltTime_ >= 0;
}

void SimulatedBoard::Sample(InputState& input) {
  clock_ += kFrame;
  keyTilt_.x = RampKey(keyTilt_.x, tiltKeys_.x, kKeyTiltRate, kMaxTilt, kFrame);
  keyTilt_.y = RampKey(keyTilt_.y, tiltKeys_.y, kKeyTiltRate, kMaxTilt, kFrame);
  keyTwist_ = RampKey(keyTwist_, twistKeys_, kKeyTwistRate, kMaxTwist, kFrame);
  scriptedRight_ = scriptRight_.Advance(kFrame);
  scriptedForward_ = scriptForward_.Advance(kFrame);
  scriptedTwist_ = scriptTwist_.Advance(kFrame);

  const Vec2 pointerTilt = PointerTilt();
  pose_.right = math::Clamp(pointerTilt.x * kMaxTilt + keyTilt_.x + scriptedRight_, -85, 85);
  pose_.forward = math::Clamp(pointerTilt.y * kMaxTilt + keyTilt_.y + scriptedForward_, -85, 85);
  pose_.twist = keyTwist_ + scriptedTwist_;
  const float rest = steady_ ? 0 : kRestTilt;
  float right = std::fabs(pose_.right) < rest ? rest : pose_.right;
  float forward = std::fabs(pose_.forward) < rest ? rest : pose_.forward;

  // The pose as the phone's rotation sensor would see it lying in portrait: a forward tilt turns
  // about -x, a right tilt about +y, a left twist about +z.
  // Gravity comes from the tilt alone: a twist turns the board about the pull of gravity.
  DeviceReading reading;
  reading.rotation = {-forward, right, 0};
  Vec3 down = glm::conjugate(ToBoardMotion(reading, ScreenOrientation::Portrait).attitude) * Vec3(0, 0, -1);
  reading.acceleration = -down * kG;
  reading.rotation.z = pose_.twist;

  if (squatTime_ >= 0) {
    reading.acceleration.z += SquatPush(squatTime_) * kG;
    squatTime_ += kFrame;
    if (squatTime_ > kSquatSeconds) squatTime_ = -1;
  }
  if (joltTime_ >= 0) {
    // A knock from the side and from below; alternate sides so that repeated jolts do not drift.
    float side = (jolts_ % 2) ? 1.0f : -1.0f;
    float fade = 1 - joltTime_ / kJoltSeconds;
    reading.acceleration += Vec3(1.2f * side, 0.8f, 1.5f) * (kG * fade);
    joltTime_ += kFrame;
    if (joltTime_ > kJoltSeconds) joltTime_ = -1;
  }

  reading.acceleration.z -= lift_ * kG;  // the sensor reads the push against gravity's sign

  Apply(ToBoardMotion(reading, ScreenOrientation::Portrait), input);
  input.gyroEnabled = gyroEnabled_;
  touches_.Sample(input.touches);
}

}  // namespace corvane
