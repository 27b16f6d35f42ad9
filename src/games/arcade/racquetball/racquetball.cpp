/*
 * Runs a one-player racquetball game and builds its court. Tilt moves a racquet whose trigger box,
 * on meeting the ball, picks an aim and hands it to the run controller, which scores and launches
 * the ball. The front wall sends the ball back at a set pace, and a collider behind the player
 * counts the balls that get past; the third one hides the ball and asks for a twist, after which
 * the run serves again. BuildRacquetballScene makes the objects and links the controllers, and
 * OnSceneReady then loads the sounds and calls Init, so the links must be set by then. A timer
 * shrinks the ball during the run, and a scripted player can supply the tilts instead of a person.
 */
#include "games/arcade/racquetball/racquetball.h"

#include "core/audio.h"
#include "core/corvane_helper.h"
#include "core/persistence_manager.h"
#include "core/preferences_store.h"
#include "engine/effects/particles.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/scene/engine.h"
#include "minigame/fill_gauge.h"
#include "minigame/game_scene.h"
#include "minigame/game_sounds.h"
#include "minigame/look.h"
#include "minigame/parts.h"
#include "minigame/router.h"
#include "minigame/tuning_panel.h"

#include <cmath>

namespace corvane {
namespace {

constexpr const char* kSoundBundle = "racquetball/racquetballsounds";
constexpr const char* kSpeedKey = "RBPlayerSpeed";
constexpr float kBallRadius = 0.32f;
// The ball is built here and remembers the spot as initialPos_, so the y of 3 is also the height
// from which each returned shot starts.
constexpr Vec3 kServePoint{0, 3, 2};

// The court's palette: a bright club court, a maple floor, pale walls with a coral band and a navy
// skirting, and the glass back wall that the gallery watches through.
constexpr Color kFloor = Color::Hex(0xD9A066);
constexpr Color kFloorSeam = Color::Hex(0xB97F45);
constexpr Color kFloorLine = Color::Hex(0xC8102E);
constexpr Color kWall = Color::Hex(0xDDE6EE);
constexpr Color kFrontWall = Color::Hex(0xEEF3F8);
constexpr Color kSkirting = Color::Hex(0x1D3557);
constexpr Color kStripe = Color::Hex(0xFF6B4A);
constexpr Color kGlass = Color::Hex(0x8FC6E0);
constexpr Color kSkin = Color::Hex(0xE0A47A);
constexpr Color kShirt = Color::Hex(0xFFB627);
constexpr Color kShorts = Color::Hex(0x14213D);

void Play(const Component& any, const std::string& name) { GameSounds::Play(any, name); }

/// A burst of particles that removes itself.
void Sparks(Scene& scene, Vec3 at, Color a, Color b, int count, float speed) {
  Object& o = scene.Create("Sparks");
  o.GetTransform().SetPosition(at);
  auto& emitter = o.Add<ParticleEmitter>();
  emitter.looping = false;
  emitter.playOnAwake = false;
  // With no steady emission and no play on awake, the particles come only from the single Emit
  // call below.
  emitter.rateOverTime = 0;
  emitter.startLifetime = {0.35f, 0.7f};
  emitter.startSpeed = {speed * 0.5f, speed};
  emitter.startSize = {0.12f, 0.3f};
  emitter.startColor = a;
  emitter.startColorB = b;
  emitter.randomColor = true;
  emitter.gravityModifier = 1;
  emitter.drag = 1.5f;
  emitter.space = SimulationSpace::World;
  emitter.shape = EmitterShape::Sphere;
  emitter.radius = 0.2f;
  emitter.maxParticles = 64;
  emitter.Emit(count);
  struct Expire : Component {
    void Start() override {
      // The longest particle life is 0.7 seconds, so the one-second wait lets the burst fade
      // before its object goes.
      Invoke("expire", 1, [this] { GetObject().Destroy(); });
    }
  };
  o.Add<Expire>();
}

// A coloured cube without a collider: it is only seen, and the ball passes through it. Wall adds
// the collider and tag that make a block part of play.
Object& Block(Scene& scene, Object* parent, const char* name, Vec3 at, Vec3 size, Color color) {
  Object& o = scene.Create(name, parent);
  o.GetTransform().SetPosition(at);
  o.GetTransform().SetLocalScale(size);
  auto& mesh = o.Add<MeshRenderer>();
  mesh.mesh = "cube";
  mesh.color = color;
  return o;
}

/// A solid wall of the court with its surface.
Object& Wall(Scene& scene, const char* name, Vec3 at, Vec3 size, Color color, float bounciness,
             const char* tag) {
  Object& o = Block(scene, nullptr, name, at, size, color);
  o.SetTag(tag);
  auto& box = o.Add<BoxCollider>();
  box.SetMaterial({bounciness, 0.2f});
  return o;
}

}  // namespace

// ---- Racquet ----------------------------------------------------------------------------------------------

void RBPlayerController::Init(std::function<void(Vec3)> ballHitAction) {
  ballHitAction_ = std::move(ballHitAction);
  _isPlaying = true;
  // A saved speed replaces the default; if none is saved, the default is written so that the key
  // exists from then on. Without a PersistenceManager the default simply stays in use.
  if (PersistenceManager* prefs = PersistenceManager::Find()) {
    PreferencesStore& store = prefs->Store();
    if (store.HasKey(kSpeedKey))
      _movementSpeed = store.GetFloat(kSpeedKey);
    else
      store.SetFloat(kSpeedKey, _movementSpeed);
  }
  // Starting from the real position keeps the first Update from taking the racquet's starting
  // place for a sideways move.
  previousXpos_ = GetTransform().Position().x;
}

// Takes effect on the next Update and is saved at once. Only the free-movement branch of Update
// uses this speed; the smoothed sideways branch works from _speed and Velocity.
void RBPlayerController::ChangeSpeed(float v) {
  _movementSpeed = v;
  if (PersistenceManager* prefs = PersistenceManager::Find()) prefs->Store().SetFloat(kSpeedKey, v);
}

// Turns the arm first and moves the racquet second, so a swing already begun still finishes after
// _isPlaying goes false.
void RBPlayerController::Update() {
  const float dt = GetEngine().DeltaTime();
  if (arm) {
    // The swing: the arm sweeps across and back.
    float angle = 0;
    // A negative swing_ means no swing is running; OnTriggerEnter sets it to 0 to start one.
    if (swing_ >= 0) {
      swing_ += dt;
      const float k = math::Clamp01(swing_ / kSwingSeconds);
      // Half a sine wave brings the arm out and back in one formula: 0 degrees at k = 0, 95 at k =
      // 0.5 and 0 again at k = 1. IsLeft picks the direction.
      angle = std::sin(k * math::kPi) * 95 * (IsLeft ? 1.0f : -1.0f);
      if (k >= 1) swing_ = -1;
    }
    arm->GetTransform().SetLocalEuler({0, angle, IsLeft ? 20.0f : -20.0f});
  }
  if (!_isPlaying) return;
  const Vec3 acc = GetEngine().Input().acceleration;
  // A reading of exactly zero on both axes leaves the racquet where it is rather than easing it to
  // the centre. RacquetPlayer::Play avoids sending an exact zero for this reason.
  if (acc.x == 0 && acc.y == 0) return;
  Transform& t = GetTransform();
  if (isYAxisEnabled) {
    // The tilt names a place in the lane, not a speed: acc.x * _speed / GyroMax is the target, and
    // each frame covers part of the distance to it. RacquetPlayer::Play inverts this formula, so
    // the two must change together.
    currentXPos = math::Lerp(currentXPos, acc.x * _speed / GyroMax, dt * Velocity);
    t.SetPosition({math::Clamp(currentXPos, kLaneLeft, kLaneRight), kHeight, kDepth});
  } else {
    // Here the tilt is a speed: x moves the racquet sideways and y moves it up or down the court,
    // with depth kept between kDepth and 2.
    Vec3 p = t.Position() + Vec3{acc.x * _movementSpeed * dt, 0, acc.y * _movementSpeed * dt};
    t.SetPosition({math::Clamp(p.x, kLaneLeft, kLaneRight), 1.69f, math::Clamp(p.z, kDepth, 2)});
  }
  const float x = t.Position().x;
  // previousXpos_ moves on only when the racquet has gone more than kSwingSide from it. Slow
  // movement therefore adds up over several frames until it changes the side, while small jitter
  // does not flip the arm.
  if (x - previousXpos_ < -kSwingSide)
    IsLeft = true;
  else if (x - previousXpos_ > kSwingSide)
    IsLeft = false;
  else
    return;
  previousXpos_ = x;
}

// Chooses where the return should land on the front wall, starts the swing and passes the
// direction on. The ball itself is launched by the run controller through ballHitAction_, which
// ignores the hit if the run is no longer playing.
void RBPlayerController::OnTriggerEnter(Collider& other) {
  if (!_isPlaying || !other.GetObject().HasTag(rb_tags::kBall)) return;
  const Vec3 at = GetTransform().Position();
  aimVector_.x = static_cast<float>(GetEngine().GetRandom().Range(-6, 6));
  Play(*this, "BatHit");
  // From near a side wall a far cross-court aim is pulled in to 4 units from the racquet. At x =
  // -8 with an aim of 3 the gap is 11, so the aim becomes -4; between -7 and 7 the random aim
  // stands.
  if (std::fabs(at.x - aimVector_.x) > 4) {
    if (at.x < -7)
      aimVector_.x = at.x + 4;
    else if (at.x > 7)
      aimVector_.x = at.x - 4;
  }
  // The front wall is centred at z = 13.5 and is 1 thick, so 13 is its near face. The upward part
  // of a shot is not set here; HitBall adds it from the ball's size.
  const Vec3 d = math::Normalized(Vec3{aimVector_.x, 0, 13} - at);
  swing_ = 0;
  if (ballHitAction_) ballHitAction_(d);
}

// ---- Ball -------------------------------------------------------------------------------------------------

const RBBallController::Size RBBallController::kSizes[3] = {
    {1.5f, Color::Hex(0x7CE35B), 90, 9.65f},
    {1.0f, Color::Hex(0xFFE14D), 75, 9.55f},
    {0.6f, Color::Hex(0xFF4D4D), 65, 9.45f},
};

void RBBallController::Init(std::function<void()> resetCallBack, std::function<void(int)> ballMissed) {
  _isPlaying = true;
  initialPos_ = GetTransform().Position();
  body_ = GetObject().Get<Rigidbody>();
  resetCallBack_ = std::move(resetCallBack);
  ballMissed_ = std::move(ballMissed);
  // The first serve waits, and ResizeBall(0) below has set the hitting force by the time ResetBall
  // needs it.
  Invoke("serve", kServeDelaySeconds, [this] { ResetBall(); });
  ResizeBall(0);
}

// Applies one row of kSizes: scale, colour, hitting force and upward lift. Smaller balls are hit
// more softly, 90 for the largest and 65 for the smallest. An id outside 0 to 2 changes nothing.
void RBBallController::ResizeBall(int id) {
  if (id < 0 || id > 2) return;
  sizeId_ = id;
  const Size& size = kSizes[id];
  GetTransform().SetLocalScale(Vec3{size.scale});
  if (auto* mesh = GetObject().GetInChildren<MeshRenderer>(true)) mesh->color = size.color;
  _ballhitForce = size.force;
  _additionalElivationForce = {0, size.lift, 0};
}

// Places the ball directly, with the body kinematic during the move so that physics does not drive
// it meanwhile. Callers set the velocity afterwards, since the ball should leave the new spot with
// a fresh speed.
void RBBallController::MoveTo(Vec3 position) {
  if (!body_) return;
  body_->SetKinematic(true);
  GetTransform().SetPosition(position);
  body_->SetKinematic(false);
}

// Each shot starts at the serve height whatever the height of contact, which keeps returns alike.
// The sparks still appear at the point of contact, because p is read before the move.
void RBBallController::HitBall(Vec3 direction) {
  const Vec3 p = GetTransform().Position();
  MoveTo({p.x, initialPos_.y, p.z});
  Random& random = GetEngine().GetRandom();
  // The two forces are put in order first, so the random range stays valid even if a smaller
  // ball's force is below _minballhitForce.
  const float r =
      random.Range(std::min(_minballhitForce, _ballhitForce), std::max(_minballhitForce, _ballhitForce));
  if (body_) body_->SetVelocity(direction * r + _additionalElivationForce);
  Sparks(GetScene(), p, kSizes[sizeId_].color, Color::Hex(0xFFFFFF), 14, 6);
}

// Serves the ball and starts a new set of three misses. It runs for the first serve and again
// after a twist; the size reached so far is kept.
void RBBallController::ResetBall() {
  _ballloose = 0;
  // Cleared here too, so that a guard left over from the last miss cannot make the new serve's
  // first miss go uncounted.
  backColliderFlag_ = false;
  // The third miss switched the object off, so it must be on again before it can be served.
  GetObject().SetActive(true);
  if (!body_) return;
  body_->SetKinematic(false);
  body_->SetVelocity(Vec3{0});
  MoveTo(initialPos_);
  if (auto* mesh = GetObject().GetInChildren<MeshRenderer>(true)) mesh->color = kSizes[sizeId_].color;
  body_->SetVelocity(math::Normalized(_aimVector) * _ballhitForce);
}

void RBBallController::StopMovement() {
  _isPlaying = false;
  if (!body_) return;
  body_->SetVelocity(Vec3{0});
  // A kinematic body no longer answers to gravity, so the ball hangs where it stopped. The
  // velocity is cleared first.
  body_->SetKinematic(true);
}

void RBBallController::OnCollisionEnter(const Collision& collision) {
  if (!_isPlaying) return;
  Object& other = collision.GetObject();
  if (other.HasTag(rb_tags::kWall)) {
    // This branch depends on the object's name: renaming "FrontWall" in BuildRacquetballScene
    // would leave only the ordinary bounce.
    Play(*this, "Bounce");
    // The front wall takes the pace off the ball: it always comes back at a speed a player can meet.
    if (other.Name() == "FrontWall" && body_) {
      Vec3 v = body_->Velocity();
      // Negative z is toward the player. Replacing z instead of scaling it gives the same return
      // pace for a hard or a soft shot, while the sideways part is scaled and the upward part only
      // raised to a minimum.
      v.z = -kReturnSpeed;
      v.x *= kReturnSideways;
      v.y = std::max(v.y, kReturnLift);
      body_->SetVelocity(v);
    }
    return;
  }
  // One miss can touch the back collider more than once; the flag lets only the first contact
  // count until the guard time has passed.
  if (!other.HasTag(rb_tags::kBackCollider) || backColliderFlag_) return;
  backColliderFlag_ = true;
  _ballloose += 1;
  // Reported before the branch below, so the third miss lights its marker too.
  if (ballMissed_) ballMissed_(_ballloose);
  Invoke("miss guard", kMissGuardSeconds, [this] { backColliderFlag_ = false; });
  Play(*this, "Miss");
  const Vec3 p = GetTransform().Position();
  Sparks(GetScene(), p, Color::Hex(0xFF5D5D), Color::Hex(0xFFB627), 20, 7);
  // The first two misses send the ball straight back into play from the back line; the third falls
  // through and ends the rally.
  if (_ballloose <= 2) {
    _aimVector.x = static_cast<float>(GetEngine().GetRandom().Range(-6, 6));
    // Keeps a ball lost near a side wall from being sent far across the court or into the wall. At
    // p.x = -8 with an aim of 5 the gap is 13, so the aim becomes 2.
    if (std::fabs(p.x - _aimVector.x) > 2) {
      if (p.x < -6)
        _aimVector.x = 2;
      else if (p.x > 6)
        _aimVector.x = -2;
    }
    // With a serve height of 3 the ball restarts at 2.5, keeping the x and z where it was lost.
    MoveTo({p.x, initialPos_.y - 0.5f, p.z});
    if (body_) body_->SetVelocity(math::Normalized(_aimVector) * _ballhitForce);
    return;
  }
  if (body_) body_->SetVelocity(Vec3{0});
  // The run controller stops the racquet and asks for the twist. The miss count stays at 3 until
  // ResetBall runs.
  if (resetCallBack_) resetCallBack_();
  GetObject().SetActive(false);
}

// ---- HUD --------------------------------------------------------------------------------------------------

void RBHudController::Awake() {
  // The base class sets itself up first; the racquetball widgets then go in a separate panel
  // beside it, under the same parent.
  GameHUDController::Awake();
  Object& extras = GetScene().Create("RacquetExtras", GetObject().Parent());
  auto& panel = extras.Add<UiPanel>();
  panel.SetLayout("racquetball/RacquetExtras");
  WidgetSet& w = panel.Widgets();
  for (int i = 1; i <= 3; ++i) {
    Image& marker = w.Add<Image>("Miss" + std::to_string(i));
    marker.SetVisible(false);
    BallMissIndicators.push_back(&marker);
  }
  Blinking = &w.Add<Text>("Blinking");
  Blinking->SetText("MISSED!");
  Blinking->SetVisible(false);
  const TuningPanel tuning = TuningPanel::Add(w, "Tuning", false);
  SettingsButton = tuning.open;
  SettingsPanel = tuning.panel;
  CloseSettings = tuning.close;
  AxisToggle = &w.Add<Toggle>("AxisToggle");
  AxisToggle->SetText("Smooth sideways");
  SpeedSlider = &w.Add<Slider>("SpeedSlider");
  SpeedSlider->SetRange(10, 100);
}

void RBHudController::BallMissed(int n) {
  // Misses count from 1 and the list from 0, so miss 1 lights entry 0. Markers stay lit until
  // ResetBallMisIndicators.
  if (n >= 1 && n <= static_cast<int>(BallMissIndicators.size()))
    BallMissIndicators[static_cast<size_t>(n - 1)]->SetVisible(true);
  // Ending a blink still in progress keeps two tasks from switching the same text on and off
  // against each other.
  StopTask("blink");
  StartTask(Blink(), "blink");
}

// Two flashes of 0.3 seconds on and 0.3 off, 1.2 seconds in all, ending with the text hidden.
Task RBHudController::Blink() {
  for (int i = 0; i < 2; ++i) {
    Blinking->SetVisible(true);
    co_await Seconds(0.3);
    Blinking->SetVisible(false);
    co_await Seconds(0.3);
  }
}

void RBHudController::ResetBallMisIndicators() {
  for (Image* marker : BallMissIndicators) marker->SetVisible(false);
}

// ---- Run --------------------------------------------------------------------------------------------------

void RBGameController::Init() {
  GameSounds::PlayMusic(GameSoundEfect::RacquetBGM, CorvaneMusic::RacquetBall, "Raquetball");
  // The callbacks hold a handle and look the controller up on each call, so one that arrives after
  // it is gone does nothing.
  auto self = GetHandle<RBGameController>();
  // Must come before the slider is set below, because this call loads the saved speed that the
  // slider shows.
  PlayerController->Init([self](Vec3 d) {
    if (auto* game = self.Get()) game->Hit(d);
  });
  BallController->Init(
      [self] {
        if (auto* game = self.Get()) game->ThirdMiss();
      },
      [self](int n) {
        if (auto* game = self.Get()) game->Missed(n);
      });
  HudController->Init([self] {
    if (auto* game = self.Get()) {
      // Cleared before leaving, so that a late hit or a waiting re-serve finds the run over.
      game->isGamePlaying_ = false;
      game->GameOver();
    }
  });
  HudController->ResetBallMisIndicators();
  // Both controls get their values before anything subscribes to them, so filling them in does not
  // count as a change by the player or write the speed back to storage.
  HudController->AxisToggle->SetIsOn(PlayerController->isYAxisEnabled);
  HudController->SpeedSlider->SetValue(PlayerController->_movementSpeed);
  HudController->AxisToggle->ValueChanged.Subscribe(self.Weak().lock(), [self](bool on) {
    if (auto* game = self.Get()) {
      game->PlayerController->AxisChanged(on);
      game->BallController->AxisChanged(on);
    }
  });
  HudController->SpeedSlider->ValueChanged.Subscribe(self.Weak().lock(), [self](float v) {
    if (auto* game = self.Get()) game->PlayerController->ChangeSpeed(v);
  });
  Run->OnReStartMenuInvoked.Subscribe(self.Weak().lock(), [self] {
    if (auto* game = self.Get()) game->RestartMenuOpened();
  });
  GetEngine().Input().gyroEnabled = true;
  SetScreenOrientation(GetEngine(), ScreenOrientation::LandscapeLeft);
  isGamePlaying_ = true;
  Run->playing = true;
  shrink_ = StartTask(ShrinkTimer(), "shrink");
}

// The one place where a hit scores and launches the ball, so the check here covers both.
void RBGameController::Hit(Vec3 direction) {
  if (!isGamePlaying_) return;
  score_ += kHitValue;
  HudController->UpdateScoreCount(score_);
  BallController->HitBall(direction);
}

void RBGameController::Missed(int n) { HudController->BallMissed(n); }

// Steps the ball down a size after each wait. From size 0 the first wait gives 1 and the second
// gives 2, the last row of kSizes, and the task ends. ballsizeid_ is a member, so the size reached
// survives when a twist stops the task.
Task RBGameController::ShrinkTimer() {
  for (;;) {
    co_await Seconds(kShrinkSeconds);
    ballsizeid_ += 1;
    if (isGamePlaying_) {
      BallController->ResizeBall(ballsizeid_);
      Play(*this, "Shrink");
    }
    if (ballsizeid_ > 1) co_return;
  }
}

// Holds the racquet and the shrink timer while the twist is shown. The run still counts as
// playing, which is what lets TwistDone carry on.
void RBGameController::ThirdMiss() {
  PlayerController->_isPlaying = false;
  StopTask(shrink_);
  auto self = GetHandle<RBGameController>();
  Run->ShowTwist([self](int points) {
    if (auto* game = self.Get()) game->TwistDone(points);
  });
}

void RBGameController::TwistDone(int points) {
  // Once the restart menu is open nothing scores or serves again.
  if (!isGamePlaying_) return;
  score_ += points;
  HudController->UpdateScoreCount(score_);
  PlayerController->_isPlaying = true;
  HudController->ResetBallMisIndicators();
  // The wait gives the player time to get ready. The flag is checked again when it ends, since the
  // run may have finished meanwhile.
  Invoke("re-serve", kReServeSeconds, [this] {
    if (isGamePlaying_) BallController->ResetBall();
  });
  // The timer starts over with a full wait, and only if there is a smaller size left to reach.
  if (ballsizeid_ <= 1) shrink_ = StartTask(ShrinkTimer(), "shrink");
}

// Stops each part that could still act: racquet, ball, shrink timer and a re-serve already
// waiting.
void RBGameController::RestartMenuOpened() {
  isGamePlaying_ = false;
  PlayerController->_isPlaying = false;
  BallController->StopMovement();
  StopTask(shrink_);
  CancelInvoke("re-serve");
}

void RBGameController::GameOver() {
  if (MainGameController* router = MainGameController::Find(GetEngine()))
    router->ShowGameOverScene(HudController->GetGameOverInfo());
}

void RBGameSceneController::OnSceneReady() {
  // Loaded before Init so that the sounds are in place when play starts.
  GetObject().Add<GameSounds>().Load(kSoundBundle, {"BatHit", "Bounce", "Miss", "Shrink"});
  // RBGameController here is the member pointer filled in by BuildRacquetballScene, which shares
  // its name with the class.
  if (RBGameController) RBGameController->Init();
}

// ---- Scripted player --------------------------------------------------------------------------------------

BoardMove RacquetPlayer::Play(Engine& engine) {
  // Called again and again to play the game by itself. It works out where the ball will cross the
  // racquet's line, turns that place into a tilt and returns it some calls late, as a person would
  // react. While a twist is active it returns the recovery move instead.
  auto* run = engine.FindComponent<OwnRunController>();
  if (run && run->IsTwisteActive()) {
    ++twistFrames_;
    return {{0, 0}, RecoveryTwist(twistFrames_, 14, 35, 20)};
  }
  twistFrames_ = 0;
  auto* game = engine.FindComponent<RBGameController>();
  float tilt = 0;
  if (game && game->BallController && game->BallController->GetObject().ActiveSelf()) {
    const Object& ball = game->BallController->GetObject();
    const Vec3 p = ball.GetTransform().Position();
    const Rigidbody* body = ball.Get<Rigidbody>();
    const Vec3 v = body ? body->Velocity() : Vec3{0};
    float x = p.x;
    // Only a ball coming toward the player is projected, which also avoids dividing by a speed
    // near zero. With the ball 10 units up the court, v.z = -20 and v.x = 4, it arrives in 0.5
    // seconds, 2 units to the side. The path is taken as straight, with no bounces off the side
    // walls.
    if (v.z < -1) x = p.x + v.x * (p.z - RBPlayerController::kDepth) / -v.z;
    x = math::Clamp(x, RBPlayerController::kLaneLeft, RBPlayerController::kLaneRight);
    const float racquet = game->PlayerController->currentXPos;
    // Lean past the target to hurry the slow racquet, then settle on it.
    const float wanted = x + (x - racquet) * 1.5f;
    tilt =
        math::Clamp(wanted * game->PlayerController->GyroMax / game->PlayerController->_speed, -0.2f, 0.2f);
  }
  // A queue delays each tilt by kLatencyFrames calls. Until it has filled, the answer is the
  // near-zero tilt below.
  pending_.push_back(tilt);
  float late = 0;
  if (pending_.size() > static_cast<size_t>(kLatencyFrames)) {
    late = pending_.front();
    pending_.erase(pending_.begin());
  }
  return {{late == 0 ? 0.001f : late, 0}, 0};
}

// ---- Scene ------------------------------------------------------------------------------------------------

void BuildRacquetballScene(Scene& scene) {
  Engine& engine = scene.GetEngine();
  Physics::Of(engine).SetGravity({0, -9.81f, 0});

  Object& cameraObject = scene.Create("Main Camera");
  cameraObject.SetTag(std::string(Camera::kMainTag));
  // The back line is at z = -20.5, so the camera stands behind it, yet inside the floor, side
  // walls and ceiling, which run from z = -33 to 15.
  const Vec3 eye{0, 7.8f, -29};
  cameraObject.GetTransform().SetPosition(eye);
  cameraObject.GetTransform().SetEuler({13, 0, 0});  // over the player, down the court to the front wall
  auto& camera = cameraObject.Add<Camera>();
  camera.fieldOfView = 56;
  camera.skyGradient = true;
  camera.skyTop = Color::Hex(0x1B2433);
  camera.skyHorizon = Color::Hex(0x3A4A63);
  camera.fog = true;
  camera.fogColor = Color::Hex(0x2A3447);
  camera.fogStart = 60;
  camera.fogEnd = 140;
  Object& sun = scene.Create("Court Lights");
  sun.GetTransform().SetEuler({55, 30, 0});
  auto& light = sun.Add<Light>();
  light.intensity = 1.05f;
  light.ambient = 0.6f;

  // The court: floor, front wall, side walls, ceiling, and the back line that counts misses.
  // The court runs on behind the back line, where the camera stands.
  Wall(scene, "Floor", {0, -0.5f, -9}, {23, 1, 48}, kFloor, 0.75f, rb_tags::kWall);
  // Its name and its near face at z = 13 both matter: OnCollisionEnter looks for the name, and the
  // racquet aims at that depth.
  Wall(scene, "FrontWall", {0, 7, 13.5f}, {23, 16, 1}, kFrontWall, 0.3f, rb_tags::kWall);
  Wall(scene, "LeftWall", {-11.5f, 7, -9}, {1, 16, 48}, kWall, 0.6f, rb_tags::kWall);
  Wall(scene, "RightWall", {11.5f, 7, -9}, {1, 16, 48}, kWall, 0.6f, rb_tags::kWall);
  Wall(scene, "Ceiling", {0, 15, -9}, {23, 1, 48}, kWall, 0.5f, rb_tags::kWall)
      .Get<MeshRenderer>()
      ->castShadows = false;
  // Behind the player the court is open to the camera: the line that counts misses is not drawn, only a
  // low glass rail marks it.
  Object& back = scene.Create("BackCollider");
  // The ball finds this collider by its tag. It is solid, not a trigger, because misses are
  // counted in OnCollisionEnter.
  back.SetTag(rb_tags::kBackCollider);
  back.GetTransform().SetPosition({0, 7, -20.5f});
  back.GetTransform().SetLocalScale({23, 16, 1});
  back.Add<BoxCollider>().SetMaterial({0.4f, 0.2f});
  Block(scene, nullptr, "Rail", {0, 0.6f, -20.3f}, {23, 1.2f, 0.15f}, kGlass)
      .Get<MeshRenderer>()
      ->castShadows = false;
  // The maple floor's boards run down the court, so that its depth reads at a glance.
  for (int i = -5; i <= 5; ++i)
    Block(scene, nullptr, "Seam", {static_cast<float>(i) * 2.0f, 0.005f, -9}, {0.06f, 0.01f, 48}, kFloorSeam)
        .Get<MeshRenderer>()
        ->castShadows = false;
  // The court's red lines, the walls' navy skirting and coral band, and the front wall's target.
  Block(scene, nullptr, "ServiceLine", {0, 0.01f, 0}, {22, 0.02f, 0.18f}, kFloorLine);
  // The court lines reach a height of 0.02 and the seams only 0.01, so the red covers the seams
  // where they cross.
  Block(scene, nullptr, "ShortLine", {0, 0.01f, -8}, {22, 0.02f, 0.18f}, kFloorLine);
  Block(scene, nullptr, "CentreLine", {0, 0.01f, -14}, {0.18f, 0.02f, 12}, kFloorLine);
  Block(scene, nullptr, "Stripe", {0, 4.5f, 12.98f}, {23, 0.5f, 0.02f}, kStripe);
  Block(scene, nullptr, "Stripe", {0, 1.2f, 12.98f}, {23, 0.25f, 0.02f}, kFloorLine);
  Block(scene, nullptr, "Skirting", {0, 0.35f, 12.97f}, {23, 0.7f, 0.02f}, kSkirting);
  // The side walls' inner faces are at 11, so strips centred at 10.98 and 0.02 thick stand just
  // clear of them and do not flicker against the wall.
  for (float x : {-10.98f, 10.98f}) {
    Block(scene, nullptr, "Skirting", {x, 0.35f, -9}, {0.02f, 0.7f, 48}, kSkirting);
    Block(scene, nullptr, "Band", {x, 4.5f, -9}, {0.02f, 0.5f, 48}, kStripe);
  }
  Object& target = scene.Create("Target");
  target.GetTransform().SetPosition({0, 8.6f, 12.9f});
  for (const auto& [radius, colour] :
       {std::pair{2.6f, kSkirting}, std::pair{2.1f, kFrontWall}, std::pair{1.5f, kStripe},
        std::pair{0.9f, kFrontWall}, std::pair{0.45f, kFloorLine}}) {
    // Smaller rings sit nearer the player so that larger ones do not hide them: radius 2.6 gives z
    // = -0.012 and radius 0.45 about -0.077. The 90-degree turn points the flat faces down the
    // court.
    Object& ring = parts::Part(scene, &target, "Ring", "cylinder", {0, 0, -0.03f * (3 - radius)},
                               {radius, 0.02f, radius}, colour, {90, 0, 0});
    ring.Get<MeshRenderer>()->castShadows = false;
  }
  // The gallery: a row of watchers on a balcony at the top of each side wall, who sway as they watch.
  for (float side : {-1.0f, 1.0f})
    for (int i = 0; i < 9; ++i) {
      static constexpr Color kShirts[] = {Color::Hex(0xFFB627), Color::Hex(0x2EC4B6), Color::Hex(0xE71D36),
                                          Color::Hex(0x6A4C93), Color::Hex(0x1982C4)};
      Object& fan = scene.Create("Fan");
      fan.GetTransform().SetPosition({side * 10.75f, 12.0f, 10.0f - static_cast<float>(i) * 3.4f});
      // Stepping two colours at a time gives neighbours different shirts: 0, 2, 4, 1, 3 on the
      // left wall. The right wall is shifted by one, so watchers facing each other differ as well.
      parts::Part(scene, &fan, "Body", "sphere", {0, 0, 0}, {0.55f, 0.8f, 0.55f},
                  kShirts[(i * 2 + (side > 0)) % 5]);
      parts::Part(scene, &fan, "Head", "sphere", {0, 0.7f, 0}, {0.42f, 0.45f, 0.42f},
                  i % 3 ? kSkin : Color::Hex(0x8D5524));
      auto& bob = fan.Add<Bob>();
      bob.amplitude = 0.12f;
      bob.speed = 2.0f + 0.3f * static_cast<float>(i % 4);
      // Speed and phase vary by seat and side, so the row does not bob in step.
      bob.phase = static_cast<float>(i) * 1.3f + side;
    }
  // Their balcony along each side wall.
  for (float x : {-10.6f, 10.6f})
    Block(scene, nullptr, "Balcony", {x, 11.3f, -9}, {0.8f, 0.3f, 48}, kSkirting)
        .Get<MeshRenderer>()
        ->castShadows = false;
  for (float x : {-7.0f, 0.0f, 7.0f}) {
    Object& lamp = parts::Part(scene, nullptr, "Lamp", "cylinder", {x, 14.4f, -2}, {2.4f, 0.2f, 2.4f},
                               Color::Hex(0xFFF3C4));
    lamp.Get<MeshRenderer>()->emission = 1;
    lamp.Get<MeshRenderer>()->castShadows = false;
  }

  // The ball.
  Object& ballObject =
      parts::Part(scene, nullptr, "Ball", "sphere", kServePoint, Vec3{1}, RBBallController::kSizes[0].color);
  ballObject.SetTag(rb_tags::kBall);
  ballObject.Get<MeshRenderer>()->emission = 0.25f;
  auto& sphere = ballObject.Add<SphereCollider>();
  sphere.radius = kBallRadius;
  sphere.SetMaterial({0, 0.1f});
  auto& body = ballObject.Add<Rigidbody>();
  body.SetMass(1);
  body.SetDrag(0.12f);
  // Shots leave at up to about 90 units a second and the walls are 1 thick; continuous collision
  // keeps the ball from skipping through a wall between two physics steps.
  body.SetContinuous(true);
  auto& ball = ballObject.Add<RBBallController>();

  // The player: a figure from behind with its racquet arm, and the deep trigger that meets the ball.
  Object& racquetObject = scene.Create("Racquet");
  racquetObject.GetTransform().SetPosition({0, RBPlayerController::kHeight, RBPlayerController::kDepth});
  auto& trigger = racquetObject.Add<BoxCollider>();
  trigger.SetTrigger(true);
  // The racquet does not follow the ball's height, so the box is tall enough to meet high and low
  // balls, and deep enough to catch fast ones.
  trigger.size = {3.4f, 7, 4.5f};
  trigger.SetCenter({0, 1.2f, 0});
  auto& player = racquetObject.Add<RBPlayerController>();
  Object& figure = scene.Create("Figure", &racquetObject);
  figure.GetTransform().SetLocalPosition({-1.1f, -2.25f, -0.6f});
  parts::Part(scene, &figure, "LegL", "cylinder", {-0.25f, 0.55f, 0}, {0.28f, 0.55f, 0.28f}, kSkin);
  parts::Part(scene, &figure, "LegR", "cylinder", {0.25f, 0.55f, 0}, {0.28f, 0.55f, 0.28f}, kSkin);
  parts::Part(scene, &figure, "Shorts", "cube", {0, 1.2f, 0}, {0.8f, 0.45f, 0.45f}, kShorts);
  parts::Part(scene, &figure, "Torso", "cylinder", {0, 1.85f, 0}, {0.8f, 0.5f, 0.5f}, kShirt);
  parts::Part(scene, &figure, "Head", "sphere", {0, 2.6f, 0}, {0.55f, 0.6f, 0.55f}, kSkin);
  parts::Part(scene, &figure, "Hair", "sphere", {0, 2.72f, -0.05f}, {0.58f, 0.45f, 0.58f},
              Color::Hex(0x3B2A1E));
  Object& arm = scene.Create("Arm", &figure);
  // This is the shoulder. Update turns this object, so the upper arm, handle, frame and strings
  // swing together around it.
  arm.GetTransform().SetLocalPosition({0.45f, 2.1f, 0});
  parts::Part(scene, &arm, "Upper", "cylinder", {0.35f, -0.1f, 0}, {0.18f, 0.45f, 0.18f}, kSkin, {0, 0, -70});
  parts::Part(scene, &arm, "Handle", "cylinder", {0.95f, -0.25f, 0}, {0.1f, 0.35f, 0.1f},
              Color::Hex(0x222831), {0, 0, -70});
  parts::Part(scene, &arm, "Frame", "cylinder", {1.55f, -0.05f, 0}, {0.85f, 0.05f, 1.05f}, kStripe,
              {90, 0, 20});
  parts::Part(scene, &arm, "Strings", "cylinder", {1.55f, -0.05f, -0.01f}, {0.72f, 0.02f, 0.9f},
              Color::Hex(0xF4F7FB), {90, 0, 20});
  player.arm = &arm;

  // The HUD, the twist gauge and the run.
  auto [hud, gauge, runObject, run] = BuildOwnRunFrame<RBHudController, FillTwistGauge>(
      scene, "RacquetHud", "RBGameController",
      [](Object& ui) -> FillTwistGauge& { return FillTwistGauge::Create(ui); });
  auto& game = runObject.Add<RBGameController>();
  // Init uses these four links without checking them, so they must all be set before the scene is
  // ready.
  game.PlayerController = &player;
  game.BallController = &ball;
  game.HudController = &hud;
  game.Run = &run;
  scene.Create("InGameAudio").Add<InGameAudioController>();
  scene.Create("RacquetBallScene").Add<RBGameSceneController>().RBGameController = &game;
}

void RegisterRacquetballGame(Engine& /*engine*/, GameRegistry& registry) {
  GameEntry entry;
  entry.id = 12;
  entry.enumName = "RacquetBall";
  entry.title = "RACQUET BALL";
  entry.scene = "RacquetBallScene";
  entry.portrait = false;
  entry.frame = GameTemplate::OwnController;
  entry.build = BuildRacquetballScene;
  entry.instructions =
      "Tilt the board left and right to bring your player under the ball.\nReturn every shot off the front "
      "wall: three misses ask for a twist.";
  // Each call makes a new player, so the twist count and the queue of delayed tilts are not
  // carried over from an earlier one.
  entry.player = [] { return std::make_unique<RacquetPlayer>(); };
  registry.Add(std::move(entry));
}

}  // namespace corvane
