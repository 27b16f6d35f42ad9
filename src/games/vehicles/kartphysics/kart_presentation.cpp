/*
 * Turns the kart's state into a chase camera, sounds and particles. Start gives the particle and
 * sound wrappers their conditions, small callbacks that read the kart, and each wrapper's Update
 * polls its condition and switches or fades its source. The callbacks hold the kart pointer found
 * in Start, so the kart must be set or on the same object by then. The camera works in the fixed
 * step instead and needs Initialize first, which makes the two helper nodes it steers by.
 */
#include "games/vehicles/kartphysics/kart_presentation.h"

#include "engine/base/random.h"
#include "engine/physics/physics.h"
#include "games/vehicles/kartphysics/kart_input.h"

#include <algorithm>
#include <cmath>

namespace corvane {

using math::Clamp;

namespace {

// Emitters are gathered again on each call, so ones added later are switched too. The IsPlaying
// tests let this run every frame without restarting a running effect.
void Switch(ParticleEmitter* p, bool on) {
  if (!p) return;
  std::vector<ParticleEmitter*> all = p->GetObject().GetAllInChildren<ParticleEmitter>();
  for (ParticleEmitter* e : all) {
    if (on && !e->IsPlaying()) e->Play();
    if (!on && e->IsPlaying()) e->Stop();
  }
}

}  // namespace

void ConditionalParticle::Update() {
  if (particles) Switch(particles, condition && condition());
}

void ConditionalParticles::Update() {
  // An empty condition counts as off; calling an empty std::function would throw.
  const bool on = condition && condition();
  for (ParticleEmitter* p : particles) Switch(p, on);
}

void ConditionalSound::Update(float frameSeconds) {
  pitchInverted = onPitch < offPitch;
  if (!snd) return;
  const bool on = condition && condition();
  // The fade is linear in volume and the power shapes what is heard: 0.5 with volumePower 2 plays
  // at 0.25. The clamp lands on exactly 0, which the stop test below relies on.
  volume = Clamp(volume + (on ? onRate : -offRate) * frameSeconds, 0, maxVolume);
  snd->SetVolume(std::pow(volume, volumePower));
  // Clamp needs its bounds in order, and onPitch may be the lower of the two.
  const float lo = std::min(onPitch, offPitch), hi = std::max(onPitch, offPitch);
  pitch = Clamp(
      math::MoveTowards(pitch, on ? onPitch : offPitch, (on ? onPitchRate : offPitchRate) * frameSeconds), lo,
      hi);
  snd->SetPitch(pitch);
  // Playback depends on volume, not on the condition, so the sound keeps running through its
  // fade-out and stops only at silence.
  if (volume > 0 && !snd->IsPlaying()) snd->Play();
  if (volume <= 0 && snd->IsPlaying()) snd->Stop();
}

// ---- Camera ----------------------------------------------------------------------------------------------

void KartCamera::Initialize(Kart* kart) {
  targetKart = kart;
  if (!kart || !kart->rotator) return;
  Scene& scene = GetScene();
  // The nodes are made once and reused when the camera is given another kart. They are then
  // snapped to its rotator, so the smoothing does not sweep over from the old pose.
  if (!smoothObj) smoothObj = &scene.Create("Kart Camera Smoother");
  if (!tempRot) tempRot = &scene.Create("Kart Camera Rotator");
  const Transform& rt = kart->rotator->GetTransform();
  smoothObj->GetTransform().SetPosition(rt.Position());
  smoothObj->GetTransform().SetRotation(rt.Rotation());
  tempRot->SetParent(smoothObj, false);
  tempRot->GetTransform().SetLocalPosition(Vec3(0));
  tempRot->GetTransform().SetLocalRotation(Quat(1, 0, 0, 0));
  targetBody = kart->Body();
}

void KartCamera::OnDestroy() {
  if (tempRot) tempRot->Destroy();
  if (smoothObj) smoothObj->Destroy();
  // Cleared pointers make FixedUpdate return early.
  tempRot = smoothObj = nullptr;
}

// Finds what blocks the line between two points, skipping triggers and every collider that belongs
// to the target kart, which would otherwise block its own camera. It takes the first accepted hit
// in the order the query returns them.
bool KartCamera::Line(Vec3 from, Vec3 to, RaycastHit& out) const {
  const Vec3 d = to - from;
  const float length = glm::length(d);
  // A line this short has no usable direction; dividing by its length could give NaN.
  if (length < 1e-5f) return false;
  // Against the world as the last step left it: the camera is a step behind at most, and its lines,
  // drawn between its own moves, call for no pass over the world's poses.
  Physics& physics = Physics::Of(GetEngine());
  SolidQueries solid(physics);
  for (const RaycastHit& h : physics.RaycastAllAsStepped(from, d / length, length, castMask)) {
    if (!h.collider || h.collider->IsTrigger()) continue;
    if (targetKart && kart_f::GetTopmostParentComponent<Kart>(h.collider->GetObject()) == targetKart)
      continue;
    out = h;
    return true;
  }
  return false;
}

void KartCamera::FixedUpdate() {
  if (!targetKart || !targetKart->rotator || !smoothObj || !tempRot) return;
  const float dt = GetEngine().FixedDeltaTime();
  const Transform& rt = targetKart->rotator->GetTransform();
  Transform& st = smoothObj->GetTransform();
  Transform& tt = tempRot->GetTransform();
  // 1, 2.
  smoothVel = math::Lerp(smoothVel, targetKart->localVel, Clamp(smoothRate * dt, 0, 1));
  // A tenth of the ground speed is added, up to maxVelDist: with the defaults, speed 5 gives 6.5
  // and speed 10 or more gives 7.
  distance = initialDist + std::min(maxVelDist, glm::length(Vec3{smoothVel.x, 0, smoothVel.z}) * 0.1f);
  // Rising lowers the camera and falling lifts it: an upward speed of 5 turns height 2 into 1.5.
  height = initialHeight - Clamp(smoothVel.y * 0.1f, -maxVelDist, maxVelDist);
  // 3.
  st.SetPosition(rt.Position() - rt.Right() * Clamp(smoothVel.x * 0.1f, -maxVelDist, maxVelDist));
  // Only the rotation lags; the position was taken straight from the rotator, less a shift against
  // sideways speed.
  st.SetRotation(math::Slerp(st.Rotation(), rt.Rotation(), smoothRate * dt));
  // 4.
  const Vec2 c = InputManager::camRotInput;
  // Inside the dead zone the angle is 0, which puts the camera straight behind. A stick at (1, 0)
  // gives a quarter turn and a direction of (-1, 0, 0), the kart's left.
  const float angle = glm::length(c) >= inputDeadZone ? std::atan2(c.x, c.y) : 0.0f;
  // Looking back snaps, while orbiting blends a tenth of the way each fixed step.
  const bool back = InputManager::lookBackButton;
  if (back)
    localDir = {0, 0, -1};
  else
    localDir = math::Slerp(localDir, Vec3{-std::sin(angle), 0, -std::cos(angle)}, 0.1f);
  // Looking back keeps localDir pointing behind and flips signs instead: here the node goes in
  // front of the kart, and below its forward is reversed to face the kart. On release the blend
  // therefore starts from straight behind.
  const float s = back ? -1.0f : 1.0f;
  // 5.
  tt.SetLocalPosition(Vec3{localDir.x * distance, 0, s * localDir.z * distance} + math::kUp * height);
  const Vec3 look = st.Rotation() * -localDir;
  tt.SetRotation(math::LookRotation(look, math::kUp));
  // 6.
  highPoint = st.TransformPoint(math::kUp * height);
  RaycastHit hit;
  const float nearClip = cam ? cam->nearClip : 0.3f;
  // Under a low ceiling the high point drops to just below the hit, by the near clip distance, so
  // the second line starts on the kart's side of it.
  if (Line(st.Position(), highPoint, hit))
    highPoint = hit.point + math::Normalized(st.Position() - highPoint) * nearClip;
  const Vec3 rotatorAt = tt.Position();
  // castDist is the share of the way pulled in from the wanted place to the high point. A hit 2
  // along a line of 8 gives 0.75, which puts the camera at the hit. It jumps in at once but eases
  // back out when the line clears.
  if (Line(highPoint, rotatorAt, hit))
    castDist = 1 - hit.distance / std::max(1e-4f, glm::length(rotatorAt - highPoint));
  else
    castDist = math::Lerp(castDist, 0.0f, smoothRate * dt);
  // 7.
  targetPos = rotatorAt + castDist * (highPoint - rotatorAt);
  targetRot = math::LookRotation(s * tt.Forward(), tt.Up());
  GetTransform().SetPosition(targetPos);
  GetTransform().SetRotation(targetRot);
}

// ---- Audio -----------------------------------------------------------------------------------------------

void KartAudio::Start() {
  if (!theKart) theKart = GetObject().Get<Kart>();
  Kart* kart = theKart;
  boostSnd.condition = [kart] { return kart && kart->boostReserve > 0; };
  tireSnd.condition = [kart] { return kart && kart->IsWheelSliding(); };
  if (zeroDoppler)
    for (AudioSource* s : {engineSnd, oneShotSource, boostSnd.snd, tireSnd.snd})
      if (s) s->dopplerLevel = 0;
  StartEngineLoop();
}

void KartAudio::StartEngineLoop() {
  if (!engineSnd || !engineSnd->Clip()) return;
  const double length = engineSnd->Clip()->lengthSeconds;
  engineSnd->SetLoop(true);
  // A sound's own random source: when a clip arrives never changes the game's draws.
  Random random(static_cast<std::uint64_t>(GetObject().Id()) + 1);
  // The last 0.01 s is left out so that the loop never starts at the clip's very end; shorter
  // clips start at 0.
  engineSnd->SetStartOffset(length > 0.01 ? random.Range(0.0f, static_cast<float>(length - 0.01)) : 0.0);
  engineSnd->Play();
}

void KartAudio::Play(const std::shared_ptr<const AudioClip>& clip, float volume) {
  if (clip && oneShotSource) oneShotSource->PlayOneShot(clip, volume);
}

void KartAudio::PlayCollisionSnd(float speed) {
  if (collisionSnds.empty() || !oneShotSource) return;
  // This draws from the engine's own random source, so an extra call shifts later draws; the
  // return above takes none.
  const int i = GetEngine().GetRandom().Range(0, static_cast<int>(collisionSnds.size()));
  // At the default scale of 0.1, speed 5 plays at half volume and 10 or more at full.
  Play(collisionSnds[static_cast<size_t>(i)], Clamp(collisionVelocityVolumeScale * speed, 0, 1));
}

// ---- Effects ---------------------------------------------------------------------------------------------

void KartEffects::Start() {
  if (!theKart) theKart = GetObject().Get<Kart>();
  Kart* kart = theKart;
  exhaustParticles.condition = [kart] { return kart && !kart->IsBoostReady(); };
  exhaustBoostReadyParticles.condition = [kart] { return kart && kart->IsBoostReady(); };
  boostParticles.condition = [kart] { return kart && kart->boostReserve > 0; };
  // Emptied first so that a second Start cannot shift the indices shared with driftBoostParticles.
  driftBoostStartPositions.clear();
  driftBoostStartRotations.clear();
  for (size_t i = 0; i < driftBoostParticles.size(); ++i) {
    ConditionalParticle& d = driftBoostParticles[i];
    // Index 0 answers to boostCount 1, and the test is for equality, so sets do not stack as the
    // level climbs.
    const int level = static_cast<int>(i) + 1;
    d.condition = [kart, level] {
      return kart && kart->boostType == KartBoostType::DriftAuto && kart->boostCount == level;
    };
    // A missing emitter still gets a placeholder pose, keeping the three lists in step.
    const Transform* t = d.particles ? &d.particles->GetTransform() : nullptr;
    driftBoostStartPositions.push_back(t ? t->LocalPosition() : Vec3(0));
    driftBoostStartRotations.push_back(t ? t->LocalRotation() : Quat(1, 0, 0, 0));
  }
}

void KartEffects::Update() {
  if (!theKart) return;
  exhaustParticles.Update();
  exhaustBoostReadyParticles.Update();
  boostParticles.Update();
  if (theKart->boostType != KartBoostType::DriftAuto) return;
  for (size_t i = 0; i < driftBoostParticles.size(); ++i) {
    ConditionalParticle& d = driftBoostParticles[i];
    d.Update();
    if (!moveParticlesWithDrift || !d.particles || !d.particles->IsPlaying()) continue;
    const float side = static_cast<float>(theKart->driftDir);
    // Works from the stored starting pose, so repeated flips do not build up. An x of -0.7 becomes
    // 0.7 for driftDir 1 and -0.7 for -1.
    const Vec3 p = driftBoostStartPositions[i];
    Transform& t = d.particles->GetTransform();
    t.SetLocalPosition({std::fabs(p.x) * side, p.y, p.z});
    const Quat r = driftBoostStartRotations[i];
    // The lean is mirrored by giving the sideways parts of forward and up the drift's sign, then
    // rebuilding a rotation from the two.
    Vec3 f = r * math::kForward, u = r * math::kUp;
    f.x = std::fabs(f.x) * side;
    u.x = std::fabs(u.x) * side;
    t.SetLocalRotation(math::LookRotation(f, u));
  }
}

}  // namespace corvane
