/*
 * Runs an archery game in which tilting the device turns the camera and each arrow is let go when
 * a timer runs out. The game loop spawns a board, nocks an arrow and fills the timer; then a ray
 * from the camera picks the point the arrow flies to, and the arrow's trigger or its arrival
 * decides between hit and miss, after which a new board and arrow follow. When enough arrows have
 * been nocked, a reload twist comes before the timer. Callbacks reach the game through handles, so
 * one that outlives it does nothing, and IsGamePlaying is the shared gate that ends shooting.
 */
#include "games/pointer/archery/archery.h"

#include "core/audio.h"
#include "core/corvane_helper.h"
#include "engine/base/log.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "minigame/game_sounds.h"
#include "minigame/router.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace corvane {
namespace {

// The same constants serve to load the sounds and to play them, so the two cannot drift apart.
constexpr const char* kShootSound = "ArcheryArrowShoot";
constexpr const char* kRightHitSound = "ArcheryRightHit";
constexpr const char* kWrongHitSound = "ArcheryWrongHit";
/// The arrows fly on a layer of their own, which the line of sight looks through.
constexpr int kArrowLayer = 9;
/// An arrow that arrives where it was sent and has met nothing by then has missed.
constexpr double kUnmetSeconds = 0.1;

}  // namespace

// ---- Boards -----------------------------------------------------------------------------------------------

void AimController::PlayAnimation(const std::string& name) {
  // The name is kept even when there is no animator to play it.
  animName = name;
  if (!anim) return;
  Random& random = GetEngine().GetRandom();
  // A random starting point and speed keep boards of one type from moving alike. A speed drawn
  // near 0 leaves the board almost still.
  const float at = random.Range(0.0f, 1.0f);
  anim->Play(name, at);
  anim->speed = random.Range(0.0f, 3.5f);
}

void AimController::StopAnimation() {
  // Speed zero freezes the board in its present pose instead of returning it to the start, so the
  // arrow finds it where it was aimed at.
  if (anim) anim->speed = 0;
}

void AimItem::StopAnimation() {
  Log("Called");
  if (aim) aim->StopAnimation();
}

AimController* AimMasterController::Current() const {
  // Goes through the handle, which yields null once the board has been destroyed; the plain aimCon
  // pointer could not tell.
  Object* board = Aimboard.Get();
  return board ? board->Get<AimController>() : nullptr;
}

void AimMasterController::SpwanAimBoards() {
  if (Object* old = Aimboard.Get()) {
    // Off at once, so that no line of sight or arrow of this frame meets it before it is gone.
    old->SetActive(false);
    old->Destroy();
  }
  // Both references are cleared before the early return, so an empty list leaves no trace of the
  // old board.
  Aimboard.Reset();
  aimCon = nullptr;
  if (AimList.empty()) return;
  Random& random = GetEngine().GetRandom();
  // The upper end must be exclusive, as the result is used directly as an index.
  const int index = random.Range(0, static_cast<int>(AimList.size()));
  // The list holds factories, not boards: the chosen one builds its board in this scene.
  AimController& board = AimList[static_cast<size_t>(index)](GetScene());
  Aimboard = board.GetObject().GetHandle();
  aimCon = &board;
  Transform& t = board.GetTransform();
  const Vec3 eye = GameCamera ? GameCamera->GetTransform().Position() : Vec3{0};
  switch (board.aimType) {
    case AimType::Piller:
    case AimType::Shape: {
      const float z = random.Range(15.0f, 45.0f);
      const float maxX = GetMaxXValueWithRespectToZ(z);
      // The sideways limit depends on the depth drawn just before, so z has to come first.
      const float x = random.Range(-maxX, maxX);
      t.SetPosition({x, t.Position().y, z});
      // Turns the board along the line from the eye to it. With the eye at x 0, z 0 and the board
      // at x 20, z 20 the yaw is 45 degrees.
      const float yaw = std::atan2(x - eye.x, z - eye.z) * math::kRadToDeg;
      t.SetEuler({0, yaw, 0});
      board.PlayAnimation(board.aimType == AimType::Piller ? "Pillerboard" : "Shapeboard");
      break;
    }
    case AimType::Hang: {
      // A hanging board stays centred and unturned, and its nearest distance is 20 instead of 15.
      const float z = random.Range(20.0f, 45.0f);
      t.SetPosition({0, t.Position().y, z});
      board.PlayAnimation("hangboard");
      break;
    }
    case AimType::Stand:
      // A standing board keeps the place its factory gave it and gets no animation.
      break;
  }
}

void AimMasterController::StopAnimation() {
  if (AimController* board = Current()) board->StopAnimation();
}

// ---- Arrow ------------------------------------------------------------------------------------------------

void ArrowController::ShootArrow(Vec3 target, std::function<void(Vec3, int)> hitCompletedHandler,
                                 std::function<void()> hitBackgroundWall) {
  GameSounds::Play(*this, kShootSound);
  _hitCompletedHandler = std::move(hitCompletedHandler);
  // Setting this handler also arms the arrow: OnTriggerEnter ignores contacts while it is empty,
  // so a nocked arrow cannot score by touching something.
  _hitBackgroundWall = std::move(hitBackgroundWall);
  // Detached, so that the arrow no longer follows the bow while it flies.
  GetObject().SetParent(nullptr);
  // Nocked, it is drawn at the bow's size; in flight and in the board at its own.
  GetTransform().SetLocalScale(Vec3{1});
  // The goal lies behind the point aimed at, so that the arrow passes into the board's collider
  // instead of halting at its surface.
  _targetPos = target + Vec3{0, 0, kBeyond};
  const Vec3 way = _targetPos - GetTransform().Position();
  // With almost no way to go there is no direction to look along, so the arrow keeps its rotation.
  if (glm::length(way) > 1e-4f) GetTransform().SetRotation(math::LookRotation(way, math::kUp));
  _isTriggred = true;
}

void ArrowController::Update() {
  if (!_isTriggred) return;
  Transform& t = GetTransform();
  t.SetPosition(math::MoveTowards(t.Position(), _targetPos, speed * GetEngine().DeltaTime()));
  // The exact comparison works only because MoveTowards ends on the target itself without
  // overshooting.
  if (_isCollided || t.Position() != _targetPos) return;
  // At the target with nothing met: nothing else would ever end this shot, so it counts as a miss.
  _isTriggred = false;
  // The short wait gives physics time to report a contact made in the last bit of flight. The flag
  // is tested again inside, so such a contact is not also counted as a miss.
  Invoke("unmet", kUnmetSeconds, [this] {
    if (_isCollided) return;
    _isCollided = true;
    if (_hitBackgroundWall) _hitBackgroundWall();
  });
}

void ArrowController::OnTriggerEnter(Collider& other) {
  // Only the first contact counts; an arrow that touches two colliders gives one result.
  if (_isCollided || !_hitBackgroundWall) return;
  Object& object = other.GetObject();
  if (object.HasTag(archery_tags::kBoard)) {
    _isCollided = true;
    GameSounds::Play(*this, kRightHitSound);
    if (AimItem* item = object.Get<AimItem>()) {
      // Ends the movement, so the arrow stays stuck where it hit.
      _isTriggred = false;
      if (_hitCompletedHandler)
        _hitCompletedHandler(object.GetTransform().Position() + distanceOffset, item->Points);
    } else {
      _hitBackgroundWall();
    }
  } else if (object.HasTag(archery_tags::kBarricade)) {
    // A barricade stops the arrow and counts as a miss. Objects with neither tag are ignored, and
    // the arrow flies on through them.
    _isCollided = true;
    _isTriggred = false;
    GameSounds::Play(*this, kWrongHitSound);
    _hitBackgroundWall();
  }
}

// ---- Bow --------------------------------------------------------------------------------------------------

void BowController::Start() {
  GetEngine().Input().gyroEnabled = true;
  SetScreenOrientation(GetEngine(), ScreenOrientation::LandscapeLeft);
  IsFired = false;
  UpdateSlider();
}

void BowController::UpdateSlider() {
  if (slider) slidervalue = slider->Value();
  if (slideval) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(slidervalue));
    slideval->SetText(text);
  }
}

// The slider scales the tilt before the limits apply, so a higher setting reaches the limit with
// less tilt but never passes it.
float BowController::Pitch() const { return std::clamp(yMove * slidervalue, kMinPitch, kMaxPitch); }
float BowController::Yaw() const { return std::clamp(xMove * slidervalue, -kMaxYaw, kMaxYaw); }

void BowController::Update() {
  // Without a callback the bow stands still, so it does not move until the game's Init has set
  // one.
  if (!playing || !playing()) return;
  const Vec3 acc = GetEngine().Input().acceleration;
  Vec2 v{acc.x, acc.y};
  // Only readings longer than 1 are shortened, for example (1.2, 0.9) with length 1.5 to (0.8,
  // 0.6); weaker tilts keep their strength.
  if (glm::dot(v, v) > 1) v = glm::normalize(v);
  const float k = GetEngine().DeltaTime() * Velocity;
  // Each frame closes only part of the gap to the new reading, which smooths out a shaky hand.
  xMove = math::Lerp(xMove, v.x * _speed / gyroMax, k);
  yMove = math::Lerp(yMove, v.y * _speed / gyroMax, k);
  if (mainCam) mainCam->GetTransform().SetEuler({Pitch(), Yaw(), 0});
}

// ---- Hit camera -------------------------------------------------------------------------------------------

void PointerController::SetCameraPostion(Vec3 position, std::function<void()> completionHandler) {
  _isAnim = false;
  _completionHandler = std::move(completionHandler);
  GetTransform().SetPosition(position);
  GetTransform().SetEuler({0, 0, 0});
  // The flight starts at the hit itself and ends at this offset from it.
  finalPosition = position + offset;
  if (cam) {
    cam->depth = 2;
    cam->SetEnabled(true);
  }
  // Calls left from an earlier hit must go first: the handler is a member, so an old "done" would
  // run the new handler too soon.
  CancelInvoke("fly");
  CancelInvoke("done");
  Invoke("fly", 0.1, [this] { _isAnim = true; });
}

void PointerController::ResetCamera() {
  _isAnim = false;
  CancelInvoke("fly");
  CancelInvoke("done");
  GetTransform().SetPosition({0, 0, 0});
  GetTransform().SetEuler({0, 0, 0});
  if (cam) {
    cam->depth = 0;
    // Drawn only while it shows a hit.
    cam->SetEnabled(false);
  }
}

void PointerController::Update() {
  if (!_isAnim) return;
  Transform& t = GetTransform();
  // The step is a share of the way still left, so the camera slows down as it nears the end. The
  // clamp to 1 keeps a long frame from carrying it past.
  const float step = math::Clamp01(curve.Evaluate(speed * GetEngine().DeltaTime()));
  t.SetPosition(t.Position() + (finalPosition - t.Position()) * step);
  // Arrival is judged by z alone and with a margin of 0.1, since moving by shares of the rest may
  // never reach the exact value.
  if (t.Position().z < finalPosition.z - 0.1f) return;
  _isAnim = false;
  // The view rests on the hit for a second before the next round is set up.
  Invoke("done", 1, [this] {
    if (_completionHandler) _completionHandler();
  });
}

// ---- Shot timer -------------------------------------------------------------------------------------------

void CoundDownIndicator::ShowProgress(std::function<void()> timeCompletedHandler) {
  _timeCompletedHandler = std::move(timeCompletedHandler);
  if (ProgressBar) ProgressBar->SetFillAmount(0);
  startTime = GetEngine().Time();
  deltaTime = 0;
  elapsedTime = 0;
  _isProgressing = true;
}

void CoundDownIndicator::Update() {
  if (!_isProgressing) return;
  // Two times run side by side: the engine clock since the start decides when the timer ends,
  // while the sum of frame steps only draws the bar.
  elapsedTime = static_cast<float>(GetEngine().Time() - startTime);
  deltaTime += GetEngine().DeltaTime();
  if (ProgressBar) ProgressBar->SetFillAmount(deltaTime / GAME_TIME);
  if (elapsedTime < GAME_TIME) return;
  // Cleared before the handler runs, so that a handler which starts the timer anew is not switched
  // off again.
  _isProgressing = false;
  if (_timeCompletedHandler) _timeCompletedHandler();
  if (ProgressBar) ProgressBar->SetFillAmount(0);
}

// ---- HUD --------------------------------------------------------------------------------------------------

ArcheryHudController::ArcheryHudController() {
  SetLayout("archery/ArcheryHud");
  WidgetSet& w = Widgets();
  DistanceText = &w.Add<Text>("DistanceText");
  LeftSign = &w.Add<Image>("LeftSign");
  LeftSign->SetVisible(false);
  RightSign = &w.Add<Image>("RightSign");
  RightSign->SetVisible(false);
  ProgressBar = &w.Add<Image>("ProgressBar");
  ProgressBar->SetFillAmount(0);
  AimSlider = &w.Add<Slider>("AimSlider");
  AimSlider->SetRange(0.05f, 0.3f);
  AimSlider->SetValue(0.22f);
  SliderValue = &w.Add<Text>("SliderValue");
  ScoreAnimation = &w.Add<Image>("ScoreAnimation");
  ScoreAnimation->SetVisible(false);
  Scoretext = &w.Add<Text>("Scoretext");
  Crosshair = &w.Add<Image>("Crosshair");
}

void ArcheryHudController::Awake() {
  GameHUDController::Awake();
  InformText->SetText("");
}

// The base version of UpdateScore is called by name because this class's own version adds points
// to the text already shown.
void ArcheryHudController::StartTime(std::function<void()> gameOver) {
  // In a game mix the score goes on from the mix's score so far.
  GameHUDController::UpdateScore(0);
  Init(std::move(gameOver));
}

// The label is the only store of the score. If its text is empty or not a number, from_chars
// leaves the 0 in place.
int ArcheryHudController::Score() const {
  int score = 0;
  const std::string& text = ScoreText->Value();
  std::from_chars(text.data(), text.data() + text.size(), score);
  return score;
}

// With "20" on the label and 16 points the text becomes "36".
void ArcheryHudController::UpdateScore(int points) { ScoreText->SetText(std::to_string(Score() + points)); }

void ArcheryHudController::ShowInformation(std::string text) {
  // A hide still pending from an earlier text would otherwise take the new one away too soon.
  CancelInvoke("hide info");
  InfoTextBox->SetVisible(true);
  InformText->SetText(std::move(text));
}

void ArcheryHudController::HideInformation() {
  CancelInvoke("hide info");
  InfoTextBox->SetVisible(false);
  InformText->SetText("");
}

void ArcheryHudController::UpdateDistance(float d) {
  char text[16];
  // Shows a tenth of the value, rounded and padded to two digits: 347 gives "35" and 42 gives
  // "04".
  std::snprintf(text, sizeof text, "%02d", static_cast<int>(std::lround(d / 10)));
  DistanceText->SetText(text);
}

void ArcheryHudController::DisableIndication() {
  InfoTextBox->SetVisible(false);
  LeftSign->SetVisible(false);
  RightSign->SetVisible(false);
}

// ---- Run --------------------------------------------------------------------------------------------------

int ArcheryGameController::BonusFor(float distance) {
  // The limits themselves are excluded: 36 earns 6 and 43 earns 12, while 32, 41 and 42 earn
  // nothing.
  if (distance > 32 && distance < 40) return 6;
  if (distance > 42) return 12;
  return 0;
}

std::string ArcheryGameController::ResultText(int points, int bonus) {
  // Ten points read "10" without a bonus and "10 + 6 bonus" with one of 6.
  if (bonus == 0) return std::to_string(points);
  return std::to_string(points) + " + " + std::to_string(bonus) + (bonus == 12 ? " bonus " : " bonus");
}

void ArcheryGameController::Init() {
  IsGamePlaying = true;
  GameSounds::PlayMusic(GameSoundEfect::ArcheryBGM, CorvaneMusic::Archery, "ArcheryGameBGM");
  auto self = GetHandle<ArcheryGameController>();
  Run->OnReStartMenuInvoked.Subscribe(self.Weak().lock(), [self] {
    if (auto* game = self.Get()) game->RestartMenuOpened();
  });
  bowController->playing = [self] {
    auto* game = self.Get();
    return game && game->IsGamePlaying;
  };
  aimMasterController->SpwanAimBoards();
  ArrowSpwan();
  ArrowShoot();
  // ArrowShoot may already have opened the reload twist, so the state is taken from that flag and
  // not simply set to true.
  _isPlaying = !_isTwistVisible;
  Run->playing = _isPlaying;
}

void ArcheryGameController::ArrowSpwan() {
  hudController->ScoreAnimation->SetVisible(false);
  // Without a factory or a place to put it no arrow is made, and the count stays as it was.
  if (!Arrow || !ArrowSpwanPoint) return;
  Object& arrow = Arrow(GetScene(), *ArrowSpwanPoint);
  arrow.SetLayer(kArrowLayer);
  arrowController = arrow.Get<ArrowController>();
  // Counts arrows nocked, not arrows shot; ArrowShoot compares this number with the reload limit.
  _arrowSpwaned += 1;
  Emit("loaded", arrow.GetTransform().Position());
}

void ArcheryGameController::ArrowShoot() {
  if (!IsGamePlaying) return;
  // With a limit of 5, nocking the fifth arrow opens the reload. Reload sets the count to 0, so
  // when Reloaded comes back here the same fifth arrow gets its timer and is shot.
  if (_arrowSpwaned < _maxArrowSpwanForReload) {
    auto self = GetHandle<ArcheryGameController>();
    coundDownIndicator->ShowProgress([self] {
      if (auto* game = self.Get()) game->Fire();
    });
    return;
  }
  Reload();
}

void ArcheryGameController::Reload() {
  _arrowSpwaned = 0;
  _isTwistVisible = true;
  _isPlaying = false;
  Run->playing = false;
  // Kept because the twist reports its end in the same way whether the player finished it or the
  // time ran out.
  reloadOpened_ = GetEngine().Time();
  Emit("reload", Vec3{0});
  auto self = GetHandle<ArcheryGameController>();
  Run->ShowThresholdTwist(
      _kTwistFactor, kAutoReloadSeconds,
      [self](bool leftDone) {
        if (auto* game = self.Get())
          game->hudController->ShowInformation(leftDone ? "TWIST RIGHT" : "TWIST LEFT");
      },
      [self] {
        if (auto* game = self.Get()) game->Reloaded();
      });
}

void ArcheryGameController::Reloaded() {
  // Compares the time the twist was open with its limit. The small tolerance keeps rounding from
  // turning a timeout into a finished twist.
  const bool timedOut = GetEngine().Time() - reloadOpened_ >= kAutoReloadSeconds - 1e-6;
  ++reloads_;
  if (timedOut) ++timedOutReloads_;
  _isPlaying = true;
  Run->playing = true;
  _isTwistVisible = false;
  hudController->HideInformation();
  Emit(timedOut ? "reloaded late" : "reloaded", Vec3{0});
  // The arrow nocked before the reload is still waiting, so only its timer has to start.
  ArrowShoot();
}

void ArcheryGameController::UpdateSight() {
  if (!GameCamera) return;
  const Transform& eye = GameCamera->GetTransform();
  // The sight only draws: it casts against the boards as the last physics step left them, a frame at
  // most behind, so it brings no moved pose in first, and it meets boxes by the exact test. The shot
  // itself casts against the boards as they stand, with the rules' test.
  const auto hits =
      Physics::Of(GetEngine())
          .RaycastAllAsStepped(eye.Position(), eye.Forward(), kRayLength, ~LayerBit(kArrowLayer));
  // The first hit is taken as the nearest. With none, the line ends at the ray's full length.
  sightPoint_ = hits.empty() ? eye.Position() + eye.Forward() * kRayLength : hits.front().point;
}

void ArcheryGameController::Update() {
  if (!IsGamePlaying) return;
  // While the arrow is away the laser is not shown, and nothing else reads the sight.
  const bool shown = !bowController || !bowController->IsFired;
  if (shown) UpdateSight();
  if (laserLine && targetStartPoint) {
    laserLine->points = {targetStartPoint->GetTransform().Position(), sightPoint_};
    // An alpha of zero hides the line but keeps its points, the first of which Fire still moves.
    laserLine->color.a = shown ? 0.45f : 0.0f;
  }
}

void ArcheryGameController::Fire() {
  // There is no arrow between a miss and the next loading, and a timer that ends then must not
  // shoot.
  if (!IsGamePlaying || !arrowController) return;
  // Stopped before the ray is cast, so that the point it finds is still on the board when the
  // arrow gets there.
  aimMasterController->StopAnimation();
  bowController->IsFired = true;
  ++shots_;
  const Transform& eye = GameCamera->GetTransform();
  if (laserLine && targetStartPoint) {
    // front() on an empty list is undefined, and the points are empty until Update has drawn the
    // line once.
    if (laserLine->points.empty()) laserLine->points.resize(2);
    laserLine->points.front() = targetStartPoint->GetTransform().Position();
  }
  auto self = GetHandle<ArcheryGameController>();
  const auto hit =
      Physics::Of(GetEngine()).Raycast(eye.Position(), eye.Forward(), kRayLength, ~LayerBit(kArrowLayer));
  Emit("shot", arrowController->GetTransform().Position());
  if (hit) {
    // Shown at once, because RayMiss puts up no text of its own; FreeMiss does that for shots
    // whose ray met nothing.
    if (hit->GetObject().HasTag(archery_tags::kBarricade)) ShowResult(kMissed);
    // The bonus is judged by the distance from the camera at the moment of the shot, so it is
    // copied into the callback.
    const float distance = hit->distance;
    arrowController->ShootArrow(
        hit->point,
        [self, distance](Vec3 at, int points) {
          if (auto* game = self.Get()) game->RayHit(at, points, distance);
        },
        [self] {
          if (auto* game = self.Get()) game->RayMiss();
        });
    return;
  }
  ArrowShootOnNonRaycast();
}

void ArcheryGameController::ArrowShootOnNonRaycast() {
  auto self = GetHandle<ArcheryGameController>();
  // With no point to aim at, the arrow goes to a fixed one. It may still meet a board on the way,
  // but there is no ray distance then and so no bonus.
  arrowController->ShootArrow(
      _arrowShootPointOnNonRaycast,
      [self](Vec3 at, int points) {
        if (auto* game = self.Get()) game->FreeHit(at, points);
      },
      [self] {
        if (auto* game = self.Get()) game->FreeMiss();
      });
}

void ArcheryGameController::ShowResult(std::string text) {
  hudController->Scoretext->SetText(std::move(text));
  // Stays visible until ArrowSpwan hides it for the next arrow.
  hudController->ScoreAnimation->SetVisible(true);
}

void ArcheryGameController::RayHit(Vec3 at, int points, float distance) {
  bonusPoint = BonusFor(distance);
  ++hits_;
  hudController->UpdateScore(points + bonusPoint);
  ShowResult(ResultText(points, bonusPoint));
  // The arrow added distanceOffset for the hit camera; taking it off again gives the board's own
  // position.
  Emit(bonusPoint > 0 ? "bonus hit" : "hit", at - arrowController->distanceOffset);
  HitCamera(at);
}

void ArcheryGameController::FreeHit(Vec3 at, int points) {
  ++hits_;
  hudController->UpdateScore(points);
  ShowResult(std::to_string(points));
  Emit("hit", at - arrowController->distanceOffset);
  HitCamera(at);
}

void ArcheryGameController::HitCamera(Vec3 at) {
  auto self = GetHandle<ArcheryGameController>();
  pointCameraController->SetCameraPostion(at, [self] {
    ArcheryGameController* game = self.Get();
    if (!game) return;
    // Runs when the hit camera has finished. The old arrow is let go before ArrowSpwan sets the
    // pointer anew, and the timer starts last, once board, camera and arrow are ready for the next
    // shot.
    game->aimMasterController->SpwanAimBoards();
    if (game->arrowController) game->arrowController->Reset();
    game->arrowController = nullptr;
    game->pointCameraController->ResetCamera();
    game->bowController->IsFired = false;
    game->ArrowSpwan();
    game->ArrowShoot();
  });
}

void ArcheryGameController::RayMiss() {
  ++misses_;
  Emit("miss", arrowController ? arrowController->GetTransform().Position() : Vec3{0});
  aimMasterController->SpwanAimBoards();
  if (arrowController) arrowController->Reset();
  // Stays null until the next arrow is loaded, which is why other methods test it first.
  arrowController = nullptr;
  bowController->IsFired = false;
  // A miss has no hit camera to fill the pause, so a delay stands between it and the next arrow.
  Invoke("load arrow", kMissReloadSeconds, [this] {
    ArrowSpwan();
    ArrowShoot();
  });
}

void ArcheryGameController::FreeMiss() {
  ShowResult(kMissed);
  RayMiss();
}

void ArcheryGameController::RestartMenuOpened() {
  // Shooting ends for good: everything in motion holds where it is.
  IsGamePlaying = false;
  _isPlaying = false;
  aimMasterController->StopAnimation();
  coundDownIndicator->_isProgressing = false;
  if (arrowController) arrowController->_isTriggred = false;
  pointCameraController->_isAnim = false;
  // A pending "done" would otherwise set up a new board and arrow behind the menu.
  pointCameraController->CancelInvoke();
  // Stops the arrow that a miss has already scheduled.
  CancelInvoke("load arrow");
  hudController->StopTime();
}

void ArcheryGameController::GameOver() {
  // Cleared first, so that no timer still running can shoot while the scene changes. Without a
  // router the game just stops.
  IsGamePlaying = false;
  if (MainGameController* router = MainGameController::Find(GetEngine()))
    router->ShowGameOverScene(hudController->GetGameOverInfo());
}

void ArcheryGameSceneController::OnSceneReady() {
  GetEngine().Input().gyroEnabled = true;
  SetScreenOrientation(GetEngine(), ScreenOrientation::LandscapeLeft);
  GetObject().Add<GameSounds>().Load(
      "archery/archerysounds",
      {kShootSound, kRightHitSound, kWrongHitSound, "ArcheryReload", "ArcheryBonus", "ArcheryBoard"});
  // Without a game this is an empty handle, and the clock's callback then does nothing.
  auto game = Game ? Game->GetHandle<ArcheryGameController>() : Handle<ArcheryGameController>{};
  if (hudController)
    hudController->StartTime([game] {
      if (auto* g = game.Get()) g->GameOver();
    });
  // Comes last, when sounds, score and clock are ready, since it starts the first shot timer
  // straight away.
  if (Game) Game->Init();
}

}  // namespace corvane
