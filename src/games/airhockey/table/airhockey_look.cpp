/*
 * Drives the moving lights and short-lived effects of the table by rewriting mesh, text and
 * transform values from the engine's clock. Pulses, twinkles, chasers, flares and trails work on
 * objects set up elsewhere and stay until their owner removes them; a flare rests until Fire
 * raises its level. Ripples, sparks and callouts are built whole by a function that creates a new
 * object in the scene, and that object destroys itself when its time is up. The reference such a
 * function returns is therefore good for the effect's lifetime at most.
 */
#include "games/airhockey/table/airhockey_look.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"

#include <cmath>

namespace corvane {

// The sine is mapped from -1..1 to 0..1, so emission stays between low and high. Speed is in
// radians per second: 1.6 gives a swing of about 3.9 seconds.
void AhPulse::Update() {
  auto* mesh = GetObject().Get<MeshRenderer>();
  if (!mesh) return;
  const float t = static_cast<float>(GetEngine().Time()) * speed + phase;
  mesh->emission = low + (high - low) * (0.5f + 0.5f * std::sin(t));
}

void AhTwinkle::Update() {
  const float time = static_cast<float>(GetEngine().Time());
  // The mesh pointers are used unchecked, so each listed mesh must outlive this component or be
  // taken off the list first.
  for (const Light& light : lights)
    light.mesh->emission = low + (high - low) * (0.5f + 0.5f * std::sin(time * light.speed + light.phase));
}

void AhChaser::Update() {
  if (path.size() < 2) return;
  float total = 0;
  for (std::size_t i = 0; i < path.size(); ++i) total += glm::length(path[(i + 1) % path.size()] - path[i]);
  // A path whose points all coincide has no length, and fmod by zero would give NaN.
  if (total <= 0) return;
  // A negative distance marks a chaser that has not started, so the offset is applied once.
  if (travelled_ < 0) travelled_ = offset;
  travelled_ = std::fmod(travelled_ + speed * GetEngine().DeltaTime(), total);
  // Walks the sides until the distance fits. On a square of side 10 with 25 travelled, two sides
  // are taken off and the light stands halfway along the third.
  float left = travelled_;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const Vec3 a = path[i], b = path[(i + 1) % path.size()];
    const float length = glm::length(b - a);
    if (left <= length) {
      GetTransform().SetPosition(a + (b - a) * (length > 0 ? left / length : 0));
      return;
    }
    left -= length;
  }
}

// Taking the larger level keeps a weak hit from dimming a stronger flare still fading.
void AhFlare::Fire(float strength) { level_ = std::max(level_, math::Clamp01(strength)); }

void AhFlare::Update() {
  auto* mesh = GetObject().Get<MeshRenderer>();
  // At level 0 the emission lands exactly on restEmission, so a resting flare stops writing to its
  // mesh.
  if (!mesh || (level_ <= 0 && mesh->emission == restEmission)) return;
  if (level_ > 0) level_ = std::max(0.0f, level_ - GetEngine().DeltaTime() / std::max(seconds, 0.01f));
  mesh->emission = restEmission + (litEmission - restEmission) * level_;
  mesh->color = Color(rest.r + (lit.r - rest.r) * level_, rest.g + (lit.g - rest.g) * level_,
                      rest.b + (lit.b - rest.b) * level_, rest.a + (lit.a - rest.a) * level_);
}

void AhTrail::LateUpdate() {
  if (!target) return;
  const bool shown = target->ActiveInHierarchy();
  const Vec3 now = target->GetTransform().Position();
  // Dropping the history while hidden keeps the trail from stretching back to where the target
  // vanished.
  if (!shown) past_.clear();
  past_.insert(past_.begin(), now);
  // Disc i sits (i + 1) * 2 frames back: three discs read samples 2, 4 and 6, hence seven kept.
  const std::size_t keep = discs.size() * 2 + 1;
  if (past_.size() > keep) past_.resize(keep);
  for (std::size_t i = 0; i < discs.size(); ++i) {
    const std::size_t at = std::min(past_.size() - 1, (i + 1) * 2);
    const bool moving = shown && glm::length(past_[at] - now) > 0.25f;
    discs[i]->SetActive(moving);
    if (moving) discs[i]->GetTransform().SetPosition({past_[at].x, height, past_[at].z});
  }
}

AhRipple& AhRipple::Spawn(Scene& scene, Vec3 at, Color color, float from, float to, float seconds) {
  Object& o = scene.Create("Ripple");
  o.GetTransform().SetPosition({at.x, -0.18f, at.z});
  o.GetTransform().SetLocalScale({from, 0.01f, from});
  auto& mesh = o.Add<MeshRenderer>();
  mesh.mesh = "cylinder";
  mesh.color = color;
  mesh.emission = 1;
  mesh.castShadows = false;
  auto& ripple = o.Add<AhRipple>();
  ripple.mesh_ = &mesh;
  ripple.color_ = color;
  ripple.ice_ = ah_look::kSurface;
  ripple.from_ = from;
  ripple.to_ = to;
  ripple.seconds_ = seconds;
  return ripple;
}

void AhRipple::Update() {
  age_ += GetEngine().DeltaTime();
  // Tested before the division below, so a duration of zero ends the ripple instead of dividing by
  // it.
  if (age_ >= seconds_) {
    GetObject().Destroy();
    return;
  }
  const float k = age_ / seconds_;
  // Spreads fast, then slows: at half its age a ripple from 1 to 3 is already 2.5 wide.
  const float size = from_ + (to_ - from_) * (1 - (1 - k) * (1 - k));
  GetTransform().SetLocalScale({size, 0.01f, size});
  // Fades into the ice it lies on.
  mesh_->color = Color(color_.r + (ice_.r - color_.r) * k, color_.g + (ice_.g - color_.g) * k,
                       color_.b + (ice_.b - color_.b) * k, 1);
  mesh_->emission = 1 - k * 0.8f;
}

ParticleEmitter& AhSparks(Scene& scene, Vec3 at, Color a, Color b, int count, float speed, float size,
                          float life) {
  Object& o = scene.Create("Sparks");
  o.GetTransform().SetPosition(at);
  auto& emitter = o.Add<ParticleEmitter>();
  emitter.looping = false;
  emitter.playOnAwake = false;
  emitter.rateOverTime = 0;
  emitter.startLifetime = {life * 0.5f, life};
  emitter.startSpeed = {speed * 0.35f, speed};
  emitter.startSize = {size * 0.5f, size};
  emitter.startColor = a;
  emitter.startColorB = b;
  emitter.randomColor = true;
  emitter.gravityModifier = 0.6f;
  emitter.drag = 2.2f;
  emitter.space = SimulationSpace::World;
  emitter.shape = EmitterShape::Hemisphere;
  emitter.radius = 0.2f;
  emitter.maxParticles = std::max(count, 8);
  emitter.additive = true;
  emitter.colorOverLifetime = Gradient::Fade(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
  emitter.sizeOverLifetime = AnimationCurve::Line(0, 1, 1, 0.2f);
  emitter.seed = scene.GetEngine().GetLookRandom().NextUInt();
  // With no looping and a rate of zero, this call is the whole burst, so it follows the settings.
  emitter.Emit(count);
  struct Expire : Component {
    double seconds = 1;
    void Start() override {
      Invoke("expire", seconds, [this] { GetObject().Destroy(); });
    }
  };
  // The longest spark lives for life seconds; the extra 0.1 lets it fade before the object goes.
  o.Add<Expire>().seconds = life + 0.1;
  return emitter;
}

AhCallout& AhCallout::Spawn(Scene& scene, Vec3 at, std::string text, Color color, float size) {
  Object& o = scene.Create("Callout");
  o.GetTransform().SetPosition(at);
  // Words are drawn in their object's plane: turned as the camera is, they face it.
  for (Object* camera : scene.FindAllWithTag(Camera::kMainTag))
    o.GetTransform().SetRotation(camera->GetTransform().Rotation());
  auto& word = o.Add<WorldText>();
  word.text = std::move(text);
  // Half size matches the first step of the pop in Update, so the word doesn't jump on its first
  // frame.
  word.size = size * 0.5f;
  word.color = color;
  word.outline = Color::Hex(0x070B1E, 0.8f);
  word.sortingOrder = 120;
  word.maxViewWidth = 0.85f;  // "THEIR GOAL" across an upright phone
  word.passing = true;
  auto& callout = o.Add<AhCallout>();
  callout.text_ = &word;
  callout.color_ = color;
  callout.size_ = size;
  callout.from_ = at;
  return callout;
}

void AhCallout::Update() {
  constexpr float kSeconds = 1.1f;
  age_ += GetEngine().DeltaTime();
  if (age_ >= kSeconds) {
    GetObject().Destroy();
    return;
  }
  const float k = age_ / kSeconds;
  // Pops past its size, settles, then rises as it fades.
  const float pop = k < 0.15f ? 0.5f + k / 0.15f * 0.7f : (k < 0.3f ? 1.2f - (k - 0.15f) / 0.15f * 0.2f : 1);
  text_->size = size_ * pop;
  // Opaque until k = 0.6, then fades evenly: at k = 0.8 alpha is 0.5. The outline follows at 0.8
  // of that.
  text_->color = color_.WithAlpha(k < 0.6f ? 1 : 1 - (k - 0.6f) / 0.4f);
  text_->outline = Color::Hex(0x070B1E, 0.8f * text_->color.a);
  GetTransform().SetPosition(from_ + Vec3{0, k * 1.5f, 0});
}

}  // namespace corvane
