/*
 * Runs a ball game on a generated track, in which the ball's colour decides whether a block is
 * smashed or stops it. Once the environment has loaded, the scene controller wires ball, HUD and
 * camera together and starts the run. Segments colour their gates and rows in Paint(), the ball's
 * triggers compare those colours with its own, and a wrong block starts a recovery twist that
 * Update() follows until both sides are done. The ball's _isPlaying and _isTwistVisible decide
 * whether a frame steers or reads the twist. When the clock runs out, the run is paused and its
 * result goes to the router.
 */
#include "games/runners/corechase/core_chase.h"

#include "core/audio.h"
#include "core/corvane_helper.h"
#include "engine/effects/particles.h"
#include "engine/effects/trail.h"
#include "engine/physics/colliders.h"
#include "engine/scene/engine.h"
#include "engine/track/track.h"
#include "minigame/environment_load.h"
#include "minigame/game_sounds.h"
#include "minigame/look.h"
#include "minigame/router.h"
#include "minigame/services.h"

#include <cmath>

namespace corvane {
namespace {

/// d wrapped into -180..180 as the ball's twist and tilt read it.
float Wrap(float d) {
  // At most one turn is added or taken off, which is enough for the difference of two angles
  // within 0..360: -190 becomes 170 and 190 becomes -170.
  if (d < -180) return 360 - std::fabs(d);
  if (d > 180) return d - 360;
  return d;
}

void Play(const Component& any, const std::string& name) { GameSounds::Play(any, name); }

}  // namespace

// ---- Paint and small holders ------------------------------------------------------------------------------

void ChasePaint::Set(int slot, Color color) {
  const auto s = static_cast<std::size_t>(slot);
  // The exact colour stays here whatever the meshes show, so a see-through panel at alpha 0.5
  // still compares equal to the colour it was given.
  slots[s] = color;
  for (auto& mesh : slotMeshes[s])
    if (MeshRenderer* m = mesh.Get()) m->color = color;
  // Has to follow the loop above: a translucent mesh is recognised by already showing the new
  // colour at full alpha.
  for (auto& mesh : translucent)
    if (MeshRenderer* m = mesh.Get(); m && m->color == color) m->color = color.WithAlpha(0.5f);
}

void ChasePaint::SetEmission(int slot, Color color) {
  const auto s = static_cast<std::size_t>(slot);
  emissions[s] = color;
  for (auto& mesh : slotMeshes[s])
    if (MeshRenderer* m = mesh.Get()) m->emissionColor = color;
}

// Asks the paint first and the plain mesh second, in the same order as ColorOf(), so that both
// read an object's colour alike.
Color ColorChaseCollectable::RunningBallColor() const {
  if (const Object* ball = RunningBall.Get()) {
    if (const auto* paint = ball->Get<ChasePaint>()) return paint->Colour();
    if (const auto* mesh = ball->Get<MeshRenderer>()) return mesh->color;
  }
  return Color{1, 1, 1};
}

// ---- Segment colours --------------------------------------------------------------------------------------

Color CoreChaseColorController::ColorOf(const Object& block) {
  if (const auto* paint = block.Get<ChasePaint>()) return paint->Colour();
  if (const auto* mesh = block.Get<MeshRenderer>()) return mesh->color;
  return Color{1, 1, 1};
}

// Without `glow` the emission is left as it was, not cleared, so a block that already glows keeps
// its old light.
void CoreChaseColorController::SetColorOf(Object& block, Color color, bool glow) {
  if (auto* paint = block.Get<ChasePaint>()) {
    paint->Set(paint->colorSlot, color);
    if (glow) paint->SetEmission(paint->colorSlot, color);
  } else if (auto* mesh = block.Get<MeshRenderer>()) {
    mesh->color = color;
    if (glow) mesh->emissionColor = color;
  }
}

void CoreChaseColorController::PaintRow(const std::vector<Handle<Object>>& row, Color color, bool glow) {
  for (const auto& block : row)
    if (Object* o = block.Get()) SetColorOf(*o, color, glow);
}

// Draws three palette entries, lets a gate take one of them, then colours the rows. The gate comes
// first because the single and liner patterns may read the shared ball colour, which by then must
// be that of this segment's own gate if it has one.
void CoreChaseColorController::Paint() {
  _selectedColors.clear();
  _activeColors.clear();
  commonController = GetScene().FindComponent<ColorChaseCommonController>(true);
  Random& random = TrackSegment::RandomFor(*this);
  // A colour with no shade at its index serves as its own background.
  for (std::size_t i = 0; i < colors.size(); ++i)
    _selectedColors.push_back({colors[i], i < colorsShade.size() ? colorsShade[i] : colors[i]});
  CorvaneHelper::ShuffleList(random, _selectedColors);
  // Three draws, each of the first or the second entry left: three different colours.
  for (int i = 0; i < 3 && !_selectedColors.empty(); ++i) {
    // The clamp matters when one entry is left: with a palette of three, the third draw may give
    // 1, which becomes 0.
    const int k = std::min(random.Range(0, 2), static_cast<int>(_selectedColors.size()) - 1);
    _activeColors.push_back(_selectedColors[static_cast<std::size_t>(k)]);
    _selectedColors.erase(_selectedColors.begin() + k);
  }
  if (_activeColors.size() < 3) return;  // a palette of fewer than four is not supported
  if (IsColorChange) {
    // Only the first two active colours can become the gate's. The liner pattern, which does not
    // shuffle again, gives these two to its first and third rows, so a gate in a liner segment
    // shares its colour with one of them.
    const ColorShades& g = _activeColors[static_cast<std::size_t>(random.Range(0, 2))];
    if (Object* gate = ColorBlock.Get()) {
      SetColorOf(*gate, g.BallColor, emissive);
      if (auto* barricade = gate->Get<BarricadeController>()) barricade->shades = g;
    }
    if (commonController) commonController->BallColor = g.BallColor;
    if (ChasePaint* ground = groundRender.Get()) ground->Set(1, g.BGColor);
  }
  switch (coreChasesegmentType) {
    case CoreChaseSegmentType::Single: {
      CorvaneHelper::ShuffleList(random, _activeColors);
      // Of the draws 0 to 99, 33 give the whole row the latest gate's colour, 33 give it one
      // random active colour, and 34 colour it block by block, where colours may repeat.
      const int r = random.Range(0, 100);
      if (r < 33) {
        PaintRow(RowOne, commonController ? commonController->BallColor : _activeColors[0].BallColor);
      } else if (r < 66) {
        PaintRow(RowOne, _activeColors[static_cast<std::size_t>(random.Range(0, 3))].BallColor);
      } else {
        for (const auto& block : RowOne)
          if (Object* o = block.Get())
            SetColorOf(*o, _activeColors[static_cast<std::size_t>(random.Range(0, 3))].BallColor);
      }
      break;
    }
    case CoreChaseSegmentType::Random:
      for (auto* row : {&RowOne, &RowTwo, &RowThree, &RowFour}) {
        // A fresh shuffle for each row puts the three colours in a new order, one to a block;
        // blocks past the third keep the colour they had.
        CorvaneHelper::ShuffleList(random, _activeColors);
        for (std::size_t i = 0; i < row->size() && i < _activeColors.size(); ++i)
          if (Object* o = (*row)[i].Get()) SetColorOf(*o, _activeColors[i].BallColor, emissive);
      }
      break;
    case CoreChaseSegmentType::Liner:
      for (const auto& handle : RowOne) {
        Object* o = handle.Get();
        if (!o) continue;
        const auto* points = o->Get<ColorChaseCollectable>();
        auto* paint = o->Get<ChasePaint>();
        if (emissive && paint && points && points->collectable == ColorChaseCollectableType::Coin) {
          const Color gate = commonController ? commonController->BallColor : _activeColors[0].BallColor;
          paint->Set(1, gate);
          paint->SetEmission(1, gate);
        } else {
          SetColorOf(*o, _activeColors[0].BallColor, emissive);
        }
      }
      PaintRow(RowTwo, _activeColors[2].BallColor, emissive);
      PaintRow(RowThree, _activeColors[1].BallColor, emissive);
      break;
  }
}

// ---- Movers and effects -----------------------------------------------------------------------------------

void PingPongMotionController::Update() {
  const Object* target = goingToB ? pointB.Get() : pointA.Get();
  if (!target) return;
  const float dt = GetEngine().DeltaTime();
  Transform& t = GetTransform();
  wanted = target->GetTransform().Position();
  const Vec3 to = wanted - t.Position();
  // Arrival only flips the flag: `to` still points at the old marker for this frame, and the next
  // Update() takes up the new one. The speed then builds up from 0, so an acceleration of 10
  // reaches the full 5 in half a second.
  if (glm::dot(to, to) < turnDistance * turnDistance) {
    goingToB = !goingToB;
    curSpeed = 0;
  }
  curSpeed = std::min(curSpeed + acceleration * dt, speed);
  // On the marker itself `to` has no direction to look along, so the rotation is left alone.
  if (glm::dot(to, to) > 1e-6f)
    t.SetRotation(math::Slerp(t.Rotation(), math::LookRotation(to), std::min(1.0f, turn * dt)));
  // The step goes along the object's own forward axis and not straight at the marker, so a low
  // `turn` makes it swing round in a wide curve.
  t.SetPosition(t.Position() + t.Forward() * (curSpeed * dt));
}

void ColorChaseBallShadowController::Start() {
  if (Object* shadow = BlobShadowGO.Get()) shadow->SetActive(true);
  if (MeshRenderer* ball = BallRenderer.Get()) ball->castShadows = false;
}

void ColorChaseBallShadowController::LateUpdate() {
  // The blob lies on the track under the ball.
  Object* shadow = BlobShadowGO.Get();
  auto* follower = GetObject().Get<TrackFollower>();
  // Without segments there is no track to sample, so the blob stays where it was.
  if (!shadow || !follower || !follower->Generator() || !follower->Generator()->HasSegments()) return;
  const TrackSample s = follower->CentreSample();
  // The centre point is moved by the ball's own offset, so at a lateralOffset of 1.9 the blob lies
  // 1.9 along the track's right. The 0.03 lifts it just clear of the track's surface.
  shadow->GetTransform().SetPosition(s.point + s.Right() * follower->lateralOffset + s.Up() * 0.03f);
  shadow->GetTransform().SetRotation(s.rotation);
}

void ColorChaseExplosionController::SetColorAndPlay(Color color) {
  if (ParticleEmitter* main = MainParticleSystem.Get()) {
    main->startColor = color;
    main->Play();
  }
  for (auto& system : ParticleSystems)
    if (ParticleEmitter* p = system.Get()) {
      p->startColor = color;
      p->Play();
    }
}

// ---- Ball -------------------------------------------------------------------------------------------------

void ColorChasePlayerController::Awake() {
  if (Object* trail = TrailObject.Get()) trail->SetActive(false);
}

void ColorChasePlayerController::Start() {
  _score = 0;
  if (_laneRunner) _laneRunner->followSpeed = 0;
}

Color ColorChasePlayerController::BallColor() const {
  if (const ChasePaint* paint = _playerMeshRenderer.Get()) return paint->Colour();
  return Color{1, 1, 1};
}

void ColorChasePlayerController::StartGame() {
  const InputState& input = GetEngine().Input();
  _isPlaying = true;
  _twistLeft = _twistRight = false;
  // The way the board is held now becomes neutral. The forward tilt is measured from _baseAngleY
  // for the whole run, while Stop() takes _baseAngle anew each time.
  _baseAngle = input.attitudeEuler.z;
  _baseAngleY = input.attitudeEuler.x;
  _score = 0;
  if (_laneRunner) {
    _laneRunner->follow = true;
    _laneRunner->followSpeed = static_cast<float>(ColorChaseCommonController::InitalSpeed);
  }
  if (collider) collider->SetEnabled(true);
  // ResetGame() hides the ball by switching these renderers off, so a new start has to switch them
  // on again.
  if (ChasePaint* paint = _playerMeshRenderer.Get())
    for (auto& slot : paint->slotMeshes)
      for (auto& mesh : slot)
        if (MeshRenderer* m = mesh.Get()) m->SetEnabled(true);
  if (Object* trail = TrailObject.Get()) trail->SetActive(true);
}

void ColorChasePlayerController::StopPlayer() {
  if (_laneRunner) _laneRunner->follow = false;
  _isPlaying = false;
}

void ColorChasePlayerController::ResumePlayer() {
  if (_laneRunner) _laneRunner->follow = true;
  _isPlaying = true;
}

// Halts the ball through its speed and leaves `follow` as it is, where StopPlayer() does the
// reverse. _isPlaying has to go false as well, because Update() writes followSpeed again on every
// frame of play.
void ColorChasePlayerController::PauseGame() {
  _isPlaying = false;
  if (hudController) hudController->StopTime();
  if (_laneRunner) _laneRunner->followSpeed = 0;
}

void ColorChasePlayerController::ResetGame() {
  _isPlaying = false;
  if (twistIndicatorController) twistIndicatorController->HideIndicator();
  if (hudController) hudController->DisableIndication();
  _score = 0;
  if (ChasePaint* paint = _playerMeshRenderer.Get())
    for (auto& slot : paint->slotMeshes)
      for (auto& mesh : slot)
        if (MeshRenderer* m = mesh.Get()) m->SetEnabled(false);
  if (_laneRunner) {
    _laneRunner->follow = false;
    _laneRunner->followSpeed = 0;
  }
  GetTransform().SetPosition({0, 0, 30});
  // A pending AutoResume would otherwise switch the collider on and set the twist flags after the
  // reset.
  if (_isTwistVisible) {
    _isTwistVisible = false;
    StopTask("AutoResume");
  }
}

void ColorChasePlayerController::Update() {
  const Engine& engine = GetEngine();
  const InputState& input = engine.Input();
  const float dt = engine.DeltaTime();
  if (_isPlaying && _laneRunner) {
    Vec2 v{input.acceleration.x, input.acceleration.y};
    if (glm::dot(v, v) > 1) v = glm::normalize(v);
    const float k = isSquatScene ? _squatSpeed : _speed;
    // The lerp target lies far beyond the limit, so tilt acts as a sideways speed. With v.x = 0.3
    // the target is 0.3 * 0.05 / 0.001 = 15, and at 60 frames a second the factor is 0.2 / 60, so
    // the ball moves about 0.05 in the first frame. The clamp then keeps it within 1.9 of the
    // centre line.
    xMove = math::Clamp(math::Lerp(xMove, v.x * k / gyroMax, dt * Velocity), -kLateralLimit, kLateralLimit);
    _laneRunner->lateralOffset = xMove;
    if (isSquatScene) {
      _laneRunner->followSpeed = static_cast<float>(ColorChaseCommonController::SpeedStep);
    } else {
      // Tilting back counts as 1 degree, so it cannot brake the ball, and anything past 10 counts
      // as 10. That 10 is separate from tiltRange: raising tiltRange alone does not let a steeper
      // tilt through.
      _tiltDown = math::Clamp(Wrap(_baseAngleY - input.attitudeEuler.x), 1, 10);
      _laneRunner->followSpeed = static_cast<float>(ColorChaseCommonController::SpeedStep) +
                                 CorvaneHelper::NormalizedValue(_tiltDown, 1, tiltRange, 1, tiltBoost);
    }
    // The ball rolls: its shell spins about the track's cross axis.
    if (Object* shell = GetObject().FindChild("Shell"))
      shell->GetTransform().Rotate({_rotationSpeed * dt, 0, 0});
  }
  if (Object* trail = TrailObject.Get()) trail->GetTransform().SetPosition(GetTransform().Position());
  if (_isTwistVisible) {
    twist = Wrap(_baseAngle - input.attitudeEuler.z);
    TwistToRestartGame();
  }
}

// Ends a stop once the twist has passed _kTwistFactor on both sides, in either order. The flags
// hold between frames: with a base angle of 0, a reading of 9 gives a twist of -9 and sets the
// left flag, and a later reading of -9 gives 9, sets the right flag and resumes play in the same
// call. A twist of exactly 8 counts for neither side.
void ColorChasePlayerController::TwistToRestartGame() {
  if (_isPlaying) return;
  if (twistIndicatorController) {
    twistIndicatorController->LeftIndicatorProgress(twist);
    twistIndicatorController->RightIndicatorProgress(twist);
  }
  if (twist < -_kTwistFactor) {
    if (!_twistRight && hudController) hudController->ShowInformation("TWIST RIGHT");
    _twistLeft = true;
  } else if (twist > _kTwistFactor) {
    if (!_twistLeft && hudController) hudController->ShowInformation("TWIST LEFT");
    _twistRight = true;
  }
  if (!_twistLeft || !_twistRight) return;
  StopTask("AutoResume");
  // Stop() does not clear these flags, so they must be cleared here; left set, they would end the
  // next stop on its first frame.
  _twistLeft = _twistRight = false;
  if (twistPoints > 0) {
    _score += twistPoints;
    if (hudController) hudController->UpdateScore(_score);
  }
  if (twistIndicatorController) twistIndicatorController->HideIndicator();
  _isTwistVisible = false;
  StoppedBy = {};
  if (hudController) hudController->HideInformation();
  if (collider) collider->SetEnabled(true);
  if (_laneRunner) _laneRunner->follow = true;
  _isPlaying = true;
}

// Frees the ball when the player does not complete the twist. It does not restart play itself:
// with both flags set and _isTwistVisible still on, the next Update() goes through the usual exit
// in TwistToRestartGame().
Task ColorChasePlayerController::AutoResume() {
  co_await Seconds(kAutoResumeSeconds);
  if (_isPlaying) co_return;
  if (twistIndicatorController) twistIndicatorController->HideIndicator();
  if (hudController) hudController->HideInformation();
  if (collider) collider->SetEnabled(true);
  _twistLeft = _twistRight = true;
}

void ColorChasePlayerController::AddPoints(int points, Vec3 at) {
  _score += points;
  if (hudController) {
    hudController->UpdateScore(_score);
    hudController->ShowFlyingScore(at, points);
  }
}

void ColorChasePlayerController::OnTriggerEnter(Collider& other) {
  Object& o = other.GetObject();
  if (o.HasTag(chase_tags::kGate)) {
    const auto* gate = o.Get<BarricadeController>();
    if (!gate) return;
    // The ball takes the gate's colour unchanged. The block test below is an exact comparison, so
    // blending or rounding the colour here would make matching blocks stop the ball.
    if (ChasePaint* paint = _playerMeshRenderer.Get()) paint->Set(paint->colorSlot, gate->shades.BallColor);
    if (Camera* camera = _mainCamera.Get()) camera->background = gate->shades.BGColor;
    for (auto& system : TrailParticleSystems)
      if (ParticleEmitter* p = system.Get()) p->startColor = gate->shades.BallColor;
    if (auto* ribbon = GetObject().Get<TrailRenderer>()) {
      ribbon->startColor = gate->shades.BallColor.WithAlpha(0.75f);
      ribbon->endColor = gate->shades.BallColor.WithAlpha(0);
    }
    ++gates_;
    Play(*this, sounds.colorChange);
    // The gate's panel bursts into the new colour as the ball takes it.
    if (Object* panel = o.FindChild("Panel"); panel && panel->ActiveSelf()) {
      panel->SetActive(false);
      StartTask(SmashEffect(GetTransform().Position() + math::kUp * 1.2f, o.GetTransform().Rotation(),
                            gate->shades.BallColor));
    }
    return;
  }
  if (o.HasTag(chase_tags::kBlock)) {
    if (CoreChaseColorController::ColorOf(o) == BallColor())
      Smash(o);
    else
      Stop(o);
    return;
  }
  if (o.HasTag(chase_tags::kPickup)) {
    const auto* pickup = o.Get<ColorChaseCollectable>();
    // A region pays on the way out, in OnTriggerExit(), so entering it must neither score nor
    // switch it off.
    if (!pickup || pickup->collectable == ColorChaseCollectableType::RunningBallRegion) return;
    AddPoints(pickup->Points, o.GetTransform().Position());
    const ColorChaseCollectableType type = pickup->collectable;
    o.SetActive(false);
    if (type == ColorChaseCollectableType::Coin) {
      ++coins_;
      Play(*this, sounds.coinCollect);
    } else if (type == ColorChaseCollectableType::Arch || type == ColorChaseCollectableType::Ball)
      Play(*this, sounds.correctHit);
  }
}

void ColorChasePlayerController::OnTriggerExit(Collider& other) {
  const auto* region = other.GetObject().Get<ColorChaseCollectable>();
  if (!region || region->collectable != ColorChaseCollectableType::RunningBallRegion) return;
  // Both colours are read at the moment of leaving, so a colour the ball took while inside the
  // region is the one that counts.
  if (BallColor() == region->RunningBallColor()) return;
  Play(*this, sounds.correctHit);
  AddPoints(region->Points, GetTransform().Position());
}

// Points need a ColorChaseCollectable on the block; a block without one is still counted, hidden
// and burst.
void ColorChasePlayerController::Smash(Object& block) {
  if (const auto* points = block.Get<ColorChaseCollectable>()) {
    _score += points->Points;
    Play(*this, sounds.correctHit);
    if (hudController) {
      hudController->UpdateScore(_score);
      hudController->ShowFlyingScore(block.GetTransform().Position(), points->Points);
    }
  }
  ++smashed_;
  // The effect gets copies of colour and pose, since its task runs on for explosionTime after this
  // call and must not depend on the block.
  const Color color = CoreChaseColorController::ColorOf(block);
  const Vec3 at = block.GetTransform().Position() + math::kUp * 0.8f;
  const Quat rotation = block.GetTransform().Rotation();
  block.SetActive(false);
  StartTask(SmashEffect(at, rotation, color));
}

void ColorChasePlayerController::Stop(Object& block) {
  Play(*this, sounds.wrongHit);
  ++stops_;
  StoppedBy = block.GetHandle();
  // The twist is measured from how the board is held at this stop, so any drift since the start
  // counts towards neither side.
  _baseAngle = GetEngine().Input().attitudeEuler.z;
  // With the block's collider off, the ball can roll on through it after the recovery. The ball's
  // own collider stays off while it stands and is switched on again when the stop ends.
  if (auto* blockCollider = block.Get<Collider>()) blockCollider->SetEnabled(false);
  if (collider) collider->SetEnabled(false);
  if (_laneRunner) _laneRunner->follow = false;
  _isPlaying = false;
  if (twistIndicatorController) twistIndicatorController->ShowIndicator();
  _isTwistVisible = true;
  // A countdown still running under this name is dropped, so this stop gets its full three
  // seconds.
  StopTask("AutoResume");
  StartTask(AutoResume(), "AutoResume");
}

Task ColorChasePlayerController::SmashEffect(Vec3 at, Quat rotation, Color color) {
  Object* effect = GetEngine().Instantiate(effectBundle, smashEffect);
  if (!effect) co_return;
  effect->GetTransform().SetPosition(at);
  effect->GetTransform().SetRotation(rotation);
  auto* explosion = effect->Get<ColorChaseExplosionController>();
  if (!explosion) co_return;
  explosion->SetColorAndPlay(color);
  // The effect may be destroyed by something else during the wait, so it is looked up again
  // through a handle afterwards and not through the raw pointer.
  Handle<Object> handle = effect->GetHandle();
  co_await Seconds(explosionTime);
  if (Object* o = handle.Get()) o->Destroy();
}

// ---- HUD --------------------------------------------------------------------------------------------------

void CoreChaseHudController::Awake() {
  GameHUDController::Awake();
  InformText->SetText("");
}

void CoreChaseHudController::StartTime(std::function<void()> gameOver) {
  InformText->SetText("");
  UpdateScore(0);
  Init(std::move(gameOver));
}

void CoreChaseHudController::ShowInformation(std::string text) {
  // A hide still pending under this name would take the new text down early.
  CancelInvoke("hide info");
  InfoTextBox->SetVisible(true);
  InformText->SetText(std::move(text));
}

void CoreChaseHudController::HideInformation() {
  CancelInvoke("hide info");
  InfoTextBox->SetVisible(false);
  InformText->SetText("");
}

void CoreChaseHudController::ShowFlyingScore(Vec3 worldPosition, int points) {
  // A score that rises from where it was won; it holds no state of the run.
  if (points <= 0) return;
  look::Rising(GetScene(), "FlyingScore", worldPosition + math::kUp * 2.2f, "+" + std::to_string(points),
               {0.42f, Color::Hex(0xFFF6C8), Color::Hex(0x1A1030, 0.8f), 2.2f, 0.9f});
}

// ---- Run --------------------------------------------------------------------------------------------------

void ColorChaseGameController::StartGame() {
  IsGamePlaying = false;
  if (ball) ball->StartGame();
  IsGamePlaying = true;
  if (run) {
    run->playing = true;
    run->OnReStartMenuInvoked.Subscribe(GetHandle<ColorChaseGameController>().Weak().lock(),
                                        [this] { MenuOpened(); });
  }
  if (clockDelay > 0)
    Invoke("DelayTimerCall", clockDelay, [this] { StartClock(); });
  else
    StartClock();
}

void ColorChaseGameController::StartClock() {
  if (hud)
    hud->StartTime([self = GetHandle<ColorChaseGameController>()] {
      // The clock can run out after this controller has gone, so the callback holds a handle and
      // does nothing when it comes back empty.
      ColorChaseGameController* game = self.Get();
      if (!game || !game->hud) return;
      // The run is over: nothing rolls or scores while the game-over scene comes.
      game->PauseGame();
      if (game->run) game->run->playing = false;
      if (MainGameController* router = MainGameController::Find(game->GetEngine()))
        router->ShowGameOverScene(game->hud->GetGameOverInfo());
    });
}

void ColorChaseGameController::PauseGame() {
  if (ball) ball->PauseGame();
  IsGamePlaying = false;
}

void ColorChaseGameController::RestartGame() {
  if (hud) {
    hud->ResetTime();
    hud->UpdateScore(0);
  }
  if (generator) generator->Restart();
  IsGamePlaying = false;
}

// Takes the run down for the restart menu. PauseGame() halts the ball, and ResetGame() then hides
// it and ends a recovery twist in progress, so that the twist cannot set the ball rolling behind
// the menu.
void ColorChaseGameController::MenuOpened() {
  // A clock that was still to start stays off: it would end and post the run behind the menu.
  CancelInvoke("DelayTimerCall");
  IsGamePlaying = false;
  _isShowRestartMenu = true;
  if (hud) hud->StopTime();
  PauseGame();
  if (ball) ball->ResetGame();
}

// ---- Camera -----------------------------------------------------------------------------------------------

void CoreChaseCamera::FixedUpdate() {
  // The height changes by 0.05 per physics step, so going from 5 down to 1.6 takes about 68 steps.
  // The flag clears itself at the end, and the rise below works the same way back to startHeight.
  if (isdecreaseHeight) {
    if (cameraHeight > 1.6f)
      cameraHeight -= 0.05f;
    else
      isdecreaseHeight = false;
  }
  if (isIncreaseHeight) {
    if (cameraHeight < startHeight)
      cameraHeight += 0.05f;
    else
      isIncreaseHeight = false;
  }
  if (!runner) return;
  TrackGenerator* generator = runner->Generator();
  if (!generator || !generator->HasSegments()) return;
  // A negative list index is read as the first segment.
  const int index = std::max(0, runner->SegmentListIndex());
  const double global = generator->SegmentToTrackPercent(index, runner->Percent());
  // The camera's point is found by travelling back along the track, not straight behind the ball,
  // so in a bend it stays over the track.
  const TrackSample s = generator->Evaluate(generator->Travel(global, -cameraDistance));
  const float dt = GetEngine().FixedDeltaTime();
  prevPos_ = pos_;
  prevRot_ = rot_;
  // Follows half of the ball's sideways offset, so a ball at 1.9 moves the camera by 0.95. With
  // the default values it sits lift 1 plus cameraHeight 5, so 6 above the track point.
  pos_ = s.point + Vec3{0.5f * runner->lateralOffset, lift, 0} + math::kUp * cameraHeight;
  // The target is almost wholly the track's rotation: with a step of 0.02 s it leans 1% towards
  // the ball's. rotationSmooth then closes 4% of the gap to it per step, which softens bends.
  const Quat r1 = math::Slerp(s.rotation, runner->GetTransform().Rotation(), 0.5f * dt);
  rotationSmooth = math::Slerp(rotationSmooth, r1, 2 * dt);
  // The downward angle goes into rot_ only; kept in rotationSmooth, it would add up from step to
  // step.
  rot_ = rotationSmooth * math::AngleAxis(cameraAngle, math::kRight);
  // On the first step both poses are made equal, so the camera does not sweep in from the origin.
  if (!placed_) {
    prevPos_ = pos_;
    prevRot_ = rot_;
    placed_ = true;
  }
}

void CoreChaseCamera::LateUpdate() {
  if (!placed_) return;
  const float k = math::Clamp01(GetEngine().FixedInterpolation());
  // Drawing blends the last two physics poses, so the camera moves evenly at any frame rate but
  // lags by up to one step: k = 0.5 shows it halfway between them.
  GetTransform().SetPosition(math::Lerp(prevPos_, pos_, k));
  GetTransform().SetRotation(math::Slerp(prevRot_, rot_, k));
}

// ---- Scene ------------------------------------------------------------------------------------------------

void ColorChaseGameSceneController::OnSceneReady() {
  Engine& engine = GetEngine();
  engine.Input().gyroEnabled = true;
  SetScreenOrientation(engine, ScreenOrientation::Portrait);
  GetObject().Add<GameSounds>().Load(soundBundle, soundNames);
  GameSounds::PlayMusic(musicEffect, music, musicName);
  LoadEnvironment(
      *this, assetFolder, environmentName, kLoadTimeoutSeconds, [this] { return !ready_; },
      [this](Object* environment) { EnvironmentReady(environment); });
}

void ColorChaseGameSceneController::EnvironmentReady(Object* environment) {
  if (!environment) return;  // nothing arrives: the backdrop stays and play does not start
  auto* asset = environment->Get<ColorChaseAssetController>();
  if (!asset) return;
  // Set only once the asset controller has been found; the predicate handed to LoadEnvironment()
  // reads this flag.
  ready_ = true;
  tempBgObj = environment->GetHandle();
  ColorChasePlayerController* ball = asset->ColorChasePlayerController.Get();
  if (gameController) {
    gameController->generator = asset->LevelGenerator.Get();
    gameController->ball = ball;
  }
  if (ball) {
    ball->hudController = hudoController;
    ball->gameController = gameController;
    ball->twistIndicatorController = twistIndicator;
    ball->effectBundle = assetFolder;
    if (camera) {
      ball->_mainCamera = camera->GetObject().Get<Camera>()->GetHandle<Camera>();
      // Until this is set, the camera's FixedUpdate() returns early and the camera keeps its
      // place.
      camera->runner = ball->_laneRunner;
    }
    // Called after the shared wiring and before StartGame(), so an override finds the HUD and
    // twist indicator assigned and the run not yet begun.
    Wired(*ball);
  }
  if (gameController) gameController->StartGame();
}

}  // namespace corvane
