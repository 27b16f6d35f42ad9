/*
 * Places enlisted sources around the first enlisted listener once a frame, and pumps the audio
 * port. Frame derives speeds from the change in position since the last frame, PlaceFrom turns
 * them into gain, pitch and pan, and the source passes these to its voices. PlaceNow does the same
 * for a source about to start, without movement. The lists hold plain pointers, so whatever is
 * enlisted must be discharged before it dies.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/audio_source.h"
#include "engine/math/maths.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

// How a placed source sounds from a listener at `ear` facing `right`, both moving as given.
AudioSource::Placement PlaceFrom(const AudioSource& source, Vec3 at, Vec3 velocity, Vec3 ear, Vec3 right,
                                 Vec3 earVelocity) {
  float blend = math::Clamp01(source.spatialBlend);
  Vec3 offset = at - ear;
  float distance = glm::length(offset);
  // The floor keeps the gain above zero and the division valid at distance 0, and the next line
  // keeps the clamp's bounds in order.
  float nearest = std::max(source.minDistance, 0.01f);
  float farthest = std::max(source.maxDistance, nearest);
  // With a minimum of 1, distance 0.5 gives 1 and distance 4 gives 0.25.
  float gain = nearest / std::clamp(distance, nearest, farthest);

  float pan = 0;
  float pitch = 1;
  // At the listener's own position there is no direction, so pan and pitch stay neutral.
  if (distance > math::kEpsilon) {
    Vec3 towards = offset / distance;  // from the ear to the source
    pan = glm::dot(towards, right);
    // Closing in raises the pitch, drawing apart lowers it. Speeds near that of sound would blow up.
    float level = std::max(source.dopplerLevel, 0.0f);
    float limit = AudioSystem::kSpeedOfSound * 0.9f;
    float earSpeed = std::clamp(glm::dot(earVelocity, towards) * level, -limit, limit);
    // An approaching source moves against `towards`, so its speed is negative and shrinks the
    // divisor: a tenth of the speed of sound gives 1 / 0.9, about 1.11.
    float sourceSpeed = std::clamp(glm::dot(velocity, towards) * level, -limit, limit);
    pitch = (AudioSystem::kSpeedOfSound + earSpeed) / (AudioSystem::kSpeedOfSound + sourceSpeed);
  }
  // Blends from unplaced to placed: a gain of 0.25 at blend 0.5 becomes 0.625.
  return {math::Lerp(1.0f, gain, blend), math::Lerp(1.0f, pitch, blend), pan * blend};
}

}  // namespace

void AudioSystem::Enlist(AudioSource& source) {
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
  // Forgets the old position, so a move made while disabled is not taken for speed.
  source.heard_ = false;
}

void AudioSystem::Discharge(AudioSource& source) { std::erase(sources_, &source); }

void AudioSystem::Enlist(AudioListener& listener) {
  if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
    listeners_.push_back(&listener);
}

void AudioSystem::Discharge(AudioListener& listener) {
  std::erase(listeners_, &listener);
  // A listener that comes back starts without speed, and no pointer to a destroyed one remains.
  if (heardFrom_ == &listener) heardFrom_ = nullptr;
}

void AudioSystem::Frame(float) {
  // Comes before the early return, so the port is pumped even with no source enlisted.
  if (AudioPort* port = engine_.GetService<AudioPort>()) port->Pump(Engine::kFrameSeconds);
  if (sources_.empty()) return;

  const AudioListener* listener = listeners_.empty() ? nullptr : listeners_.front();
  Vec3 ear{};
  Vec3 right = math::kRight;
  Vec3 earVelocity{};
  if (listener) {
    const Transform& t = listener->GetTransform();
    ear = t.Position();
    right = math::Rotate(t.Rotation(), math::kRight);
    // Only for the same listener as last frame; a switch between two would otherwise look like a
    // huge leap.
    if (listener == heardFrom_) earVelocity = (ear - listenerLast_) / Engine::kFrameSeconds;
    listenerLast_ = ear;
  }
  heardFrom_ = listener;

  for (AudioSource* source : sources_) {
    if (source->spatialBlend <= 0 || !listener) {
      // Back to neutral, so a source does not keep its last fade and pan when the listener goes.
      source->Place({});
      source->heard_ = false;
      continue;
    }
    Vec3 at = source->GetTransform().Position();
    Vec3 velocity = source->heard_ ? (at - source->lastPosition_) / Engine::kFrameSeconds : Vec3{};
    source->lastPosition_ = at;
    source->heard_ = true;
    source->Place(PlaceFrom(*source, at, velocity, ear, right, earVelocity));
  }
}

// Leaves lastPosition_ and heard_ alone, so the next Frame still measures speed over a whole
// frame.
void AudioSystem::PlaceNow(AudioSource& source) {
  const AudioListener* listener = listeners_.empty() ? nullptr : listeners_.front();
  if (source.spatialBlend <= 0 || !listener) return source.Place({});
  const Transform& t = listener->GetTransform();
  Vec3 at = source.GetTransform().Position();
  source.Place(PlaceFrom(source, at, {}, t.Position(), math::Rotate(t.Rotation(), math::kRight), {}));
}

}  // namespace corvane
