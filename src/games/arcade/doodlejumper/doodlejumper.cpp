/*
 * Runs the climbing game: it builds the scene, lays out ledges ahead of the jumper, scores
 * landings and diamonds, and includes a scripted player. BuildDoodleJumperScene creates the
 * objects and links them by pointer, and OnSceneReady then calls DoodleGameController::Init, which
 * hands callbacks to the jumper, the column and the catch line. After that, trigger contacts drive
 * the run: a ledge bounces the jumper and may score, a chunk's trigger lays out the next chunk,
 * and the catch line recycles ledges or, when the jumper meets it, starts the twist stage. Ledges
 * and diamonds come from pools and go back through ResetNode, while the few chunk objects are
 * moved up and used again.
 */
#include "games/arcade/doodlejumper/doodlejumper.h"

#include "games/arcade/doodlejumper/doodle_world.h"

#include "core/audio.h"
#include "engine/effects/particles.h"
#include "engine/physics/physics.h"
#include "engine/scene/engine.h"
#include "minigame/game_scene.h"
#include "minigame/game_sounds.h"
#include "minigame/hud_band.h"
#include "minigame/router.h"
#include "minigame/tuning_panel.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

constexpr const char* kSoundBundle = "spaceminer/spaceminersounds";
constexpr float kHalfWidth = DoodleView::HalfWidth();

// The miner's suit and lamp, for the dust and sparks of a fall and a relaunch.
constexpr Color kSuit = Color::Hex(0xFF8A3D);
constexpr Color kLamp = Color::Hex(0xFFE66D);

void Play(const Component& any, const std::string& name) { GameSounds::Play(any, name); }

// Leaves out Burst's last two arguments, so these sprays use its default dot and size.
void Spray(Scene& scene, Vec3 at, Color a, Color b, int count, float speed, float gravity) {
  doodle_world::Burst(scene, at, a, b, count, speed, gravity);
}

}  // namespace

// ---- Platforms and diamonds -------------------------------------------------------------------------------

void DoodleNodes::Init() { InitNode(DoodleView::kAspect, DoodleView::HalfWidth()); }

// The kind must be set before this call, because only a Moveable node starts its sideways travel
// here, from the position it has just been given.
void DoodleNodes::SetNode(Vec3 pos) {
  GetTransform().SetPosition(pos);
  if (nodetype == Nodetype::Moveable) StartSideways(pos);
}

void DoodleNodes::Update() {
  if (nodetype == Nodetype::Moveable) StepSideways();
}

void DoodleNodes::NodeBreaked() {
  // Heavy slabs: each falls at once or twice the world's gravity.
  BreakApart({220, 1.5f, [](Random& random) { return static_cast<float>(random.Range(1, 3)); }});
}

// ---- Column -----------------------------------------------------------------------------------------------

void DoodleObstacleController::Init() {
  // Order matters below: the pools must be filled and the chunks made before GenerateNodes draws
  // on both. The first chunk starts at FirstNode's position, or at the origin if there is none.
  _maxXValue = DoodleView::kOrthographicSize * DoodleView::kAspect * kTheroshold;
  Random& random = GetEngine().GetRandom();
  // Runs with the kind already known, so that Init sees the right nodetype, and leaves the node
  // inactive until it is placed.
  auto prepare = [](DoodleNodes& node, Nodetype kind) {
    node.nodetype = kind;
    node.Init();
    node.GetObject().SetActive(false);
  };
  _baseNodePool.Init(GetScene(), random, BaseNodes, prepare);
  _collectablePool.Init(GetScene(), random, Collectables, prepare);
  GenerateNodeDatas();
  endPoint_ = FirstNode ? FirstNode->GetTransform().Position() : Vec3{0};
  if (!dataList.empty()) GenerateNodes(*dataList.front());
}

// Each maker runs once, and its chunk stays in dataList, inactive until it is placed. The list
// holds plain pointers to components that belong to the scene.
void DoodleObstacleController::GenerateNodeDatas() {
  dataList.clear();
  for (auto& make : DataList) {
    DoodleNodeData& data = make(GetScene());
    data.GetObject().SetActive(false);
    dataList.push_back(&data);
  }
}

// Lays a chunk at the end of the column and puts one pooled node on each of its points. The nodes
// take the points' world positions, so the chunk object can later be moved up again without
// disturbing ledges that are already out.
void DoodleObstacleController::GenerateNodes(DoodleNodeData& data) {
  _currentNodeData = &data;
  endPoint_ = data.PlaceAt(endPoint_);
  data.GetObject().SetActive(true);
  for (Object* point : data.NodePoints) {
    ++_inbetweenBreakNodegenCount;
    ++_inbetweenMoveNodegenCount;
    Nodetype type = Nodetype::Normal;
    // Both counters advance at every point, and a breakable ledge wins when both kinds are due.
    // With a _breakNodefrequency of 5, the sixth point since the last breakable one gets the next.
    // Clearing the move counter as well makes the wait for a moving ledge start afresh after it.
    if (_inbetweenBreakNodegenCount > _breakNodefrequency) {
      _inbetweenBreakNodegenCount = 0;
      _inbetweenMoveNodegenCount = 0;
      type = Nodetype::Breakable;
    } else if (_inbetweenMoveNodegenCount > _moveNodefrequency) {
      _inbetweenMoveNodegenCount = 0;
      type = Nodetype::Moveable;
    }
    DoodleNodes* node = _baseNodePool.GetNodeOftype(type);
    // With no free node of the kind, the point stays empty, though the counters have already moved
    // on.
    if (!node) continue;
    node->SetNode(point->GetTransform().Position());
    node->GetObject().SetActive(true);
    ++placed_;
  }
}

// Called when the jumper enters the newest chunk's trigger. That trigger is switched off first, so
// the same chunk cannot ask for a second successor.
void DoodleObstacleController::GenerateNextSetOfNodes() {
  if (_currentNodeData && _currentNodeData->GenarationCollider)
    _currentNodeData->GenarationCollider->SetEnabled(false);
  if (dataList.empty()) return;
  // The integer Range leaves out its upper bound, so the pick is a valid index. The same chunk may
  // be drawn twice running.
  const int pick = GetEngine().GetRandom().Range(0, static_cast<int>(dataList.size()));
  GenerateNodes(*dataList[static_cast<size_t>(pick)]);
}

// Places a diamond near the top of the newest chunk, whatever the jumper's height: the argument is
// not used. Does nothing when the pool has no free diamond or there is no chunk with points.
void DoodleObstacleController::GenerateDimond(float /*playerypos*/) {
  DoodleNodes* diamond = _collectablePool.GetFreeNodeObject();
  if (!diamond || !_currentNodeData || _currentNodeData->NodePoints.empty()) return;
  Random& random = GetEngine().GetRandom();
  const auto& points = _currentNodeData->NodePoints;
  const int count = static_cast<int>(points.size());
  // r is 1 to 4, capped at the number of points, and counts back from the end: with seven points,
  // r = 2 picks index 5, the second highest.
  const int r = std::min(count, random.Range(1, 5));
  const Vec3 at = points[static_cast<size_t>(count - r)]->GetTransform().Position();
  const float h = at.y + 1;
  // Keeps diamonds apart in height. If the last one was at 10 and the chosen ledge is at 11, h is
  // 12 and the gap of 2 is too small, so the new one goes 3 to 7.5 above the last, between 13 and
  // 17.5, at a random x. Either branch raises _currentDimondYpos, so each diamond is placed higher
  // than the one before.
  if (h - _currentDimondYpos < 2.5f) {
    _currentDimondYpos += random.Range(3.0f, 7.5f);
    diamond->SetNode({random.Range(-(_maxXValue - 1), _maxXValue - 1), _currentDimondYpos, 0});
  } else {
    _currentDimondYpos = h;
    diamond->SetNode({at.x, h, at.z});
  }
  // A pickup or the catch line switched this collider off, so a reused diamond needs it back on.
  if (diamond->Collider2D) diamond->Collider2D->SetEnabled(true);
  diamond->GetObject().SetActive(true);
}

void DoodleObstacleController::NodeBreaked(DoodleNodes& node) {
  node.NodeBreaked();
  doodle_world::Crumbled(node);
  Play(*this, "Break");
  // The delayed call holds a handle, not the reference, so it does nothing if the node is gone by
  // then. It is filed under the node's own BreakCall name, which lets ResetNode cancel it for this
  // node.
  auto handle = node.GetHandle<DoodleNodes>();
  Invoke(node.BreakCall(), kBreakSeconds, [this, handle] {
    if (auto* n = handle.Get()) ResetNode(*n);
  });
}

// The one way back to the pools, reached from the catch line, from a finished break and from a
// picked-up diamond. The kind decides which pool takes the node.
void DoodleObstacleController::ResetNode(DoodleNodes& node) {
  // A platform recycled while it breaks is not recycled a second time once it is back in play.
  if (node.nodetype == Nodetype::Breakable) CancelInvoke(node.BreakCall());
  if (node.nodetype == Nodetype::Collectable)
    _collectablePool.PutBackObject(&node);
  else
    _baseNodePool.PutBackObject(&node);
  node.DisableNode();
}

// ---- Jumper -----------------------------------------------------------------------------------------------

void DoodlePlayerController::Init(std::function<void()> generateAction,
                                  std::function<void(DoodleNodes&)> nodepassed,
                                  std::function<void(DoodleNodes&)> collectableTaken) {
  _generateAction = std::move(generateAction);
  _nodePassed = std::move(nodepassed);
  _collectableTaken = std::move(collectableTaken);
  // Multiplies the scale the object already has, so Init is meant to run once per jumper: a second
  // call would scale it again.
  GetTransform().SetLocalScale(GetTransform().LocalScale() * (DoodleView::kAspect * kScalefactor));
  _maxValue = DoodleView::HalfWidth();
  GetObject().SetActive(true);
  InvokeRepeating("blink", 2, 3, [this] { PlayEyeBlikAnim(); });
  _isActive = true;
}

void DoodlePlayerController::StartGame() {
  _isActive = true;
  GetObject().SetActive(true);
}

void DoodlePlayerController::SetPosition(Vec3 pos) {
  GetTransform().SetPosition({pos.x, pos.y + 1.5f, pos.z});
  if (body) {
    body->SetKinematic(false);
    body->SetVelocity({0, 0});
    body->SetVelocity({0, 10});
  }
}

// Clearing _isActive stops both steering and trigger handling. Making the body kinematic keeps
// gravity from pulling it down meanwhile.
void DoodlePlayerController::GamePaused() {
  _isActive = false;
  if (body) {
    body->SetVelocity({0, 0});
    body->SetKinematic(true);
  }
}

// Starts a countdown of 0.14 seconds, which Update runs down.
void DoodlePlayerController::PlayEyeBlikAnim() { blink_ = 0.14f; }

void DoodlePlayerController::FixedUpdate() {
  if (!_isActive || !body) return;
  const Vec3 acc = GetEngine().Input().acceleration;
  // Forward tilt does not push the jumper now; it is kept and added to the next bounce. Sideways
  // tilt sets the speed directly, so the jumper has no sideways momentum, and the vertical speed
  // is left to physics.
  _yAcceForce = _xAccelarometerScale * acc.y;
  body->SetVelocity({Xforce * acc.x, body->Velocity().y});
  if (WrapAcross(GetTransform(), _maxValue)) ++wraps_;
}

void DoodlePlayerController::Update() {
  if (blink_ > 0) blink_ -= GetEngine().DeltaTime();
}

void DoodlePlayerController::OnTriggerEnter(Collider& other) {
  if (!_isActive) return;
  Object& o = other.GetObject();
  if (o.HasTag(doodle_tags::kNode)) {
    if (auto* look = GetObject().Get<DoodleMinerLook>()) look->Bounced();
    Play(*this, "DoodleJumpSfx");
    // The jump speed replaces the old velocity instead of adding to it, so a bounce is as high
    // after a long fall as after a short one. The sideways part is zeroed here and set again by
    // the next FixedUpdate.
    float jump = Yforce + _yAcceForce;
    // A ledge pays on its first landing only, and the flag is set before the callback runs. Later
    // landings still bounce. A breakable ledge takes kBreakableLoss off the jump, also on that
    // first landing only.
    if (auto* node = o.Get<DoodleNodes>(); node && !node->IsNodeCrossed) {
      node->IsNodeCrossed = true;
      if (_nodePassed) _nodePassed(*node);
      if (node->nodetype == Nodetype::Breakable) jump -= kBreakableLoss;
    }
    if (body) body->SetVelocity({0, jump});
    if (auto* node = o.Get<DoodleNodes>())
      doodle_world::Landed(*node, GetTransform().Position() + Vec3{0, -0.6f, 0});
  } else if (o.HasTag(doodle_tags::kCollectable)) {
    // Switched off before the callback, so that one diamond cannot be collected twice.
    other.SetEnabled(false);
    Play(*this, "GliderCollectStrength");
    if (auto* node = o.Get<DoodleNodes>(); node && _collectableTaken) _collectableTaken(*node);
  } else if (o.HasTag(doodle_tags::kGeneration)) {
    if (_generateAction) _generateAction();
  }
}

// ---- Camera and catch line --------------------------------------------------------------------------------

void DoodleCameraController::LateUpdate() {
  // Follows in height only and keeps its own x and z. The backdrop and the catch line are carried
  // by the camera, so this step also moves the line that ends a climb.
  if (!_isInitialised || !_targetObject) return;
  Transform& t = GetTransform();
  const Vec3 p = t.Position();
  const float y =
      FollowUpward(p.y, _targetObject->GetTransform().Position().y, _camspeed, GetEngine().DeltaTime());
  if (y != p.y) t.SetPosition({p.x, y, p.z});
}

float DoodleViewFit::HalfHeight(Object& cameraObject) {
  const auto* camera = cameraObject.Get<Camera>();
  return camera ? camera->orthographicSize : DoodleView::kOrthographicSize;
}

// Refits the view to the screen's shape every frame and keeps the catch line kCatchBelow under the
// bottom edge, so a resized screen cannot leave the line inside the view. The comparison can be
// exact because the stored value comes from the same expression.
void DoodleViewFit::LateUpdate() {
  auto* camera = GetObject().Get<Camera>();
  if (!camera) return;
  const float half = DoodleView::HalfHeightFor(camera->Aspect(GetEngine().Input().screenSize));
  camera->orthographicSize = half;
  if (!catchLine) return;
  Transform& t = catchLine->GetTransform();
  const Vec3 p = t.LocalPosition();
  if (p.y != -half - kCatchBelow) t.SetLocalPosition({p.x, -half - kCatchBelow, p.z});
}

void DoodleBaseColliderController::OnTriggerEnter(Collider& other) {
  Object& o = other.GetObject();
  if (o.HasTag(doodle_tags::kPlayer)) {
    // Despite its name, this callback is wired to StartTwist: falling out of view opens the twist
    // stage and does not end the run.
    if (_gameOverCallback) _gameOverCallback();
    return;
  }
  if (o.HasTag(doodle_tags::kGeneration)) return;  // chunks are moved up, never recycled
  other.SetEnabled(false);
  if (auto* node = o.Get<DoodleNodes>(); node && _resetCallback) _resetCallback(*node);
}

// ---- HUD --------------------------------------------------------------------------------------------------

void DoodleHUDScreen::Awake() {
  GameHUDController::Awake();
  // The extras are created under the HUD's own parent, as a sibling. The game controller's Init
  // uses both sliders without a check, so this Awake must run before it.
  Object& extras = GetScene().Create("DoodleExtras", GetObject().Parent());
  auto& panel = extras.Add<UiPanel>();
  panel.SetLayout("doodlejumper/DoodleExtras");
  WidgetSet& w = panel.Widgets();
  const TuningPanel tuning = TuningPanel::Add(w, "Tuning", false);
  SettingsButton = tuning.open;
  SettingsPanel = tuning.panel;
  CloseSettings = tuning.close;
  SpeedSlider = &w.Add<Slider>("SpeedSlider");
  // Sets Xforce, the sideways speed per unit of tilt: at a tilt of 0.2, the range 4 to 20 gives
  // speeds of 0.8 to 4 units a second.
  SpeedSlider->SetRange(4, 20);
  JumpSlider = &w.Add<Slider>("JumpSlider");
  // Sets Yforce, the bounce speed. Under a gravity of 9.81, 7 rises about 2.5 units and 13 about
  // 8.6, before forward tilt adds to it.
  JumpSlider->SetRange(7, 13);
}

// ---- Run --------------------------------------------------------------------------------------------------

void DoodleGameController::Init() {
  _score = 0;
  _isPaused = false;
  GameSounds::PlayMusic(GameSoundEfect::DoodleBGM, CorvaneMusic::SpaceMiner, "DoodleBGM");
  // The callbacks below capture this handle and not the raw pointer, so one that fires after the
  // controller is gone does nothing.
  auto self = GetHandle<DoodleGameController>();
  if (camera && !camera->Get<DoodleCameraController>()) camera->Add<DoodleCameraController>();
  PlayerController->Init(
      [self] {
        if (auto* g = self.Get()) g->ObstacleController->GenerateNextSetOfNodes();
      },
      [self](DoodleNodes& node) {
        auto* g = self.Get();
        // Landings outside play neither score nor break the ledge, although the jumper still
        // bounces.
        if (!g || !g->_isGamePlaying) return;
        g->AddScore(kNodeValue);
        if (node.nodetype != Nodetype::Collectable) ++g->crossed_[static_cast<int>(node.nodetype)];
        if (node.nodetype == Nodetype::Breakable) g->ObstacleController->NodeBreaked(node);
      },
      [self](DoodleNodes& node) {
        auto* g = self.Get();
        if (!g) return;
        // The diamond goes back to its pool even when play has ended; only the count and the
        // points depend on _isGamePlaying.
        g->ObstacleController->ResetNode(node);
        doodle_world::DiamondTaken(g->GetScene(), node.GetTransform().Position());
        if (!g->_isGamePlaying) return;
        ++g->diamonds_;
        g->AddScore(kCollectableValue);
      });
  ObstacleController->Init();
  JoinCoinGaugeAndHud(*this, *TwistIndicator, *HudController, kCoinValue);
  // The sliders take the jumper's current values before the handlers subscribe, so filling them in
  // cannot call back into the game.
  HudController->SpeedSlider->SetValue(PlayerController->Xforce);
  HudController->JumpSlider->SetValue(PlayerController->Yforce);
  HudController->SpeedSlider->ValueChanged.Subscribe(self.Weak().lock(), [self](float v) {
    if (auto* g = self.Get()) g->PlayerSpeedChanged(v);
  });
  HudController->JumpSlider->ValueChanged.Subscribe(self.Weak().lock(), [self](float v) {
    if (auto* g = self.Get()) g->PlayerjumpHeightChanged(v);
  });
  if (camera) {
    if (auto* follow = camera->Get<DoodleCameraController>()) follow->Init(&PlayerController->GetObject());
  }
  BaseColliderController->Init(
      [self](DoodleNodes& node) {
        if (auto* g = self.Get()) g->ObstacleController->ResetNode(node);
      },
      [self] {
        if (auto* g = self.Get()) g->StartTwist();
      });
  Run->OnReStartMenuInvoked.Subscribe(self.Weak().lock(), [self] {
    if (auto* g = self.Get()) g->RestartMenuOpened();
  });
  GetEngine().Input().gyroEnabled = true;
  SetScreenOrientation(GetEngine(), ScreenOrientation::Portrait);
  _isGamePlaying = true;
  Run->playing = true;
  InvokeRepeating("diamond", kDiamondFirst, kDiamondEvery, [this] { GenerateDimond(); });
}

void DoodleGameController::AddScore(int points) {
  _score += points;
  // The HUD function is handed the whole score, ledges included, and not a count of diamonds.
  HudController->UpdateDimontCount(_score);
}

void DoodleGameController::GenerateDimond() {
  ObstacleController->GenerateDimond(PlayerController->GetTransform().Position().y);
}

void DoodleGameController::StartTwist() {
  // Refuses a second start while a twist is under way, and any start once the menu is open or the
  // clock has run out.
  if (_isPaused || _isTwisteActive || !_isGamePlaying) return;
  _isTwisteActive = true;
  ++falls_;
  CancelInvoke("diamond");
  Play(*this, "Fall");
  // Where the miner dropped out of sight: a puff of dust and sparks rising from the bottom edge.
  if (camera) {
    const Vec3 c = camera->GetTransform().Position();
    const float x = PlayerController->GetTransform().Position().x;
    Spray(GetScene(), {x, c.y - DoodleViewFit::HalfHeight(*camera) + 0.2f, 0}, kSuit, kLamp, 30, 7, -0.6f);
  }
  auto self = GetHandle<DoodleGameController>();
  Run->ShowTwist([self](int) {
    if (auto* g = self.Get()) g->EndTwist();
  });
}

// Relaunches the jumper from the middle of the camera's view when the twist stage reports back. If
// the menu was opened meanwhile, it returns at once and nothing restarts.
void DoodleGameController::EndTwist() {
  if (_isPaused) return;
  _isTwisteActive = false;
  InvokeRepeating("diamond", kDiamondFirst, kDiamondEvery, [this] { GenerateDimond(); });
  if (camera) {
    const Vec3 c = camera->GetTransform().Position();
    // The jumper keeps its own z, since the camera sits at -10, off the plane of play. The spray
    // below reads the position after this move, so it appears at the relaunch point.
    PlayerController->SetPosition({c.x, c.y, PlayerController->GetTransform().Position().z});
  }
  PlayerController->StartGame();
  Play(*this, "Launch");
  Spray(GetScene(), PlayerController->GetTransform().Position(), kLamp, kSuit, 24, 5, 0.3f);
}

void DoodleGameController::RestartMenuOpened() {
  _isGamePlaying = false;
  _isPaused = true;
  PlayerController->GamePaused();
  HudController->StopTime();
  CancelInvoke("diamond");
}

void DoodleGameController::ClockEnded() {
  // Cleared first, so that landings and falls after the clock runs out neither score nor open a
  // twist.
  _isGamePlaying = false;
  GameOver();
}

void DoodleGameController::GameOver() {
  if (MainGameController* router = MainGameController::Find(GetEngine()))
    router->ShowGameOverScene(HudController->GetGameOverInfo());
}

void DoodleGameSceneController::OnSceneReady() {
  // The sounds are loaded before the game's Init, which starts the music and the run. By then the
  // scene builder has set all the pointers that Init follows.
  GetObject().Add<GameSounds>().Load(kSoundBundle, {"DoodleJumpSfx", "GliderCollectStrength", "Break", "Fall",
                                                    "Coin", "Launch", "Clank", "Winch"});
  if (GameController) GameController->Init();
}

// ---- Scripted player --------------------------------------------------------------------------------------

BoardMove DoodlePlayer::Play(Engine& engine) {
  auto* run = engine.FindComponent<OwnRunController>();
  if (run && run->IsTwisteActive()) {
    // To and fro, past the gauge's full turn each way, so that each coin is met again and again.
    ++twistFrames_;
    const float phase = static_cast<float>(twistFrames_) / 40.0f * 2 * math::kPi;
    // Drops the steering still waiting in the delay queue, so that tilts chosen before the fall
    // are not played after the relaunch.
    pending_.clear();
    return {{0.001f, 0}, 13 * std::sin(phase)};
  }
  twistFrames_ = 0;
  float tilt = 0;
  auto* game = engine.FindComponent<DoodleGameController>();
  if (game && game->PlayerController && game->PlayerController->body) {
    const Vec3 me = game->PlayerController->GetTransform().Position();
    const Vec2 v = game->PlayerController->body->Velocity();
    // Rising, it makes for the nearest platform above that has not paid yet, within a jump's reach;
    // falling, for the highest platform below. Sideways it goes the short way, through an edge if need be.
    const float width = 2 * game->PlayerController->_maxValue;
    auto across = [&](float x) {
      // Shortest signed distance with the wrap at the edges. With a width of 8, from 3.5 to -3.5
      // is -7 directly, which becomes +1 through the right edge.
      float dx = x - me.x;
      if (dx > width / 2) dx -= width;
      if (dx < -width / 2) dx += width;
      return dx;
    };
    // Now and then a tired spell: it steers for open air below and falls, as a person in a plank does.
    ++frames_;
    // The spell falls at the end of each period. With a period of 100 and a spell of 10,
    // remainders 91 to 99 qualify, which is nine frames.
    if (frames_ % kTiredEveryFrames > kTiredEveryFrames - kTiredFrames) {
      // Splits the width into 18 slots and picks the one whose centre is farthest from its nearest
      // ledge, counting ledges from 12 below to 6 above. Distances here ignore the wrap, and the
      // leftmost slot wins a tie.
      float bestX = 0, bestGap = -1;
      for (int k = 0; k < 18; ++k) {
        const float x = -width / 2 + (static_cast<float>(k) + 0.5f) * width / 18;
        float gap = 1e9f;
        for (const DoodleNodes* node : engine.FindComponents<DoodleNodes>()) {
          if (node->nodetype == Nodetype::Collectable || !node->Collider2D->Enabled()) continue;
          const Vec3 p = node->GetTransform().Position();
          if (p.y - me.y < -12 || p.y - me.y > 6) continue;
          gap = std::min(gap, std::fabs(p.x - x));
        }
        if (gap > bestGap) {
          bestGap = gap;
          bestX = x;
        }
      }
      tilt = math::Clamp((bestX - me.x) * 0.35f, -0.2f, 0.2f);
    } else {
      // A target is chosen at each bounce and kept until the next one.
      const bool bounced = v.y > 4 && lastVy_ <= 4;
      lastVy_ = v.y;
      DoodleNodes* target = target_.Get();
      if (bounced || !target || !target->GetObject().ActiveSelf() || !target->Collider2D->Enabled()) {
        target = nullptr;
        float bestCost = 1e9f;
        for (DoodleNodes* node : engine.FindComponents<DoodleNodes>()) {
          if (node->nodetype == Nodetype::Collectable || !node->Collider2D || !node->Collider2D->Enabled())
            continue;
          const Vec3 p = node->GetTransform().Position();
          const float dy = p.y - me.y;
          const float dx = std::fabs(across(p.x));
          // Lower is better. An unpaid ledge 3 up and 1 across costs 0.9 + 1 = 1.9, while one 2
          // straight below costs 20.8, so the base of 20 puts climbing first. Below, the nearer
          // ledge is cheaper. Ledges above that have already paid, or lie out of reach, keep 1e9
          // and are never chosen.
          float cost = 1e9f;
          if (dy > 0.5f && dy < 4.4f && !node->IsNodeCrossed)
            cost = dy * 0.3f + dx;  // up, to a platform that pays
          else if (dy > -9 && dy < 0.5f)
            cost = 20 - dy * 0.4f + dx;  // else back down to the best one below
          if (cost < bestCost) {
            bestCost = cost;
            target = node;
          }
        }
        target_ = target ? target->GetHandle<DoodleNodes>() : Handle<DoodleNodes>{};
      }
      // The position is read afresh each frame, so a moving ledge is followed. Steering grows with
      // distance and reaches the full 0.2 at about 0.57 units.
      if (target) tilt = math::Clamp(across(target->GetTransform().Position().x) * 0.35f, -0.2f, 0.2f);
    }
  }
  pending_.push_back(tilt);
  float late = 0;
  // Delays each tilt by kLatencyFrames calls, like a person's reaction time. With a delay of 3,
  // the fourth call returns the first tilt, and the calls before it steer practically straight.
  if (pending_.size() > static_cast<size_t>(kLatencyFrames)) {
    late = pending_.front();
    pending_.erase(pending_.begin());
  }
  // Held a little forward all along, for the slightly higher jump that it gives.
  return {{late == 0 ? 0.001f : late, kForwardTilt}, 0};
}

// ---- Scene ------------------------------------------------------------------------------------------------

namespace {

/// A chunk of platform positions (x, height above the chunk's base), its next base and its trigger.
DoodleNodeData& MakeChunk(Scene& scene, const char* name, std::vector<Vec2> points, float top) {
  // Points, next base and trigger are all children of the chunk, so moving the chunk moves them
  // together.
  Object& o = scene.Create(name);
  auto& data = o.Add<DoodleNodeData>();
  for (Vec2 p : points) {
    Object& marker = scene.Create("Point", &o);
    marker.GetTransform().SetLocalPosition({p.x, p.y, 0});
    data.NodePoints.push_back(&marker);
  }
  Object& next = scene.Create("NextBasePoint", &o);
  next.GetTransform().SetLocalPosition({0, top, 0});
  data.NextBasePoint = &next;
  // Full width and thick, just above the chunk's first platform: the next chunk is laid out a whole
  // chunk ahead of the jumper.
  Object& gen = scene.Create("GenerationCollider", &o);
  gen.SetTag(doodle_tags::kGeneration);
  gen.GetTransform().SetLocalPosition({0, 1.2f, 0});
  auto& box = gen.Add<BoxCollider2D>();
  // Reaches 2 units past each edge of the column, so the jumper cannot slip by at the side. In
  // height it covers 0.7 to 1.7 above the chunk's base.
  box.size = {kHalfWidth * 2 + 4, 1.0f};
  box.SetTrigger(true);
  gen.Add<Rigidbody2D>().SetKinematic(true);
  data.GenarationCollider = &box;
  return data;
}

}  // namespace

void BuildDoodleJumperScene(Scene& scene) {
  Engine& engine = scene.GetEngine();
  Physics::Of(engine).SetGravity2D({0, -9.81f});

  Object& cameraObject = scene.Create("Main Camera");
  cameraObject.SetTag(std::string(Camera::kMainTag));
  cameraObject.GetTransform().SetPosition({0, 0, -10});
  auto& camera = cameraObject.Add<Camera>();
  camera.projection = Projection::Orthographic;
  // Only a starting value: DoodleViewFit replaces it to suit the screen.
  camera.orthographicSize = DoodleView::kOrthographicSize;
  scene.Create("Sun").Add<Light>().ambient = 1;
  doodle_world::BuildShaft(scene, cameraObject);
  // The shaft climbs in through the top of the screen: its ledges come out from under the HUD's band.
  cameraObject.Add<HudBandCover>().colour = Color::Hex(0x1C0F08);

  // The catch line under the view, carried by the camera.
  Object& catchLine = scene.Create("BaseCollider", &cameraObject);
  // The local z of 10 cancels the camera's -10, which puts the line in the jumper's plane.
  catchLine.GetTransform().SetLocalPosition(
      {0, -DoodleView::kOrthographicSize - DoodleViewFit::kCatchBelow, 10});
  auto& catchBox = catchLine.Add<BoxCollider2D>();
  catchBox.size = {kHalfWidth * 2 + 6, 1.0f};
  catchBox.SetTrigger(true);
  catchLine.Add<Rigidbody2D>().SetKinematic(true);
  auto& base = catchLine.Add<DoodleBaseColliderController>();
  cameraObject.Add<DoodleViewFit>().catchLine = &catchLine;

  // The jumper.
  Object& jumperObject = scene.Create("Jumper");
  jumperObject.SetTag(doodle_tags::kPlayer);
  // Starts above the first ledge of the first chunk, which is based at FirstNode, so the run opens
  // with a short drop onto it.
  jumperObject.GetTransform().SetPosition({0, -3.5f, 0});
  auto& circle = jumperObject.Add<CircleCollider2D>();
  circle.radius = 0.4f;
  circle.SetCenter({0, -0.1f, 0});
  auto& body = jumperObject.Add<Rigidbody2D>();
  body.SetMass(1);
  body.SetGravityScale(1);
  body.SetConstraints(kFreezeRotationZ);
  auto& player = jumperObject.Add<DoodlePlayerController>();
  player.body = &body;
  doodle_world::BuildMiner(scene, player);

  // The column.
  Object& firstNode = scene.Create("FirstNode");
  firstNode.GetTransform().SetPosition({0, -6, 0});
  Object& obstacleObject = scene.Create("DoodleObstacleController");
  auto& obstacles = obstacleObject.Add<DoodleObstacleController>();
  obstacles.FirstNode = &firstNode;
  obstacles.BaseNodes = {{Nodetype::Normal, doodle_world::MakeLedge},
                         {Nodetype::Moveable, doodle_world::MakeCart},
                         {Nodetype::Breakable, doodle_world::MakeCrumble}};
  obstacles.Collectables = {{Nodetype::Collectable, doodle_world::MakeDiamond}};
  // Gaps of 2.3 to 2.9 in height (a jump rises about 5.1) and sideways steps a tilt of 0.2 g covers.
  obstacles.DataList = {
      [](Scene& s) -> DoodleNodeData& {
        // This chunk must stay first in the list: Init always lays out the front one, and its
        // first ledge, at x = 0, is the one under the jumper's start. The others begin at -2.4 and
        // 3.0.
        return MakeChunk(s, "ChunkZigZag",
                         {{0, 0},
                          {-2.5f, 2.6f},
                          {0.4f, 5.2f},
                          {-0.8f, 7.8f},
                          {2.0f, 10.4f},
                          {-0.4f, 13.0f},
                          {1.6f, 15.6f}},
                         18.2f);
      },
      [](Scene& s) -> DoodleNodeData& {
        return MakeChunk(s, "ChunkStairs",
                         {{-2.4f, 0},
                          {-1.0f, 2.5f},
                          {0.6f, 5.0f},
                          {2.2f, 7.5f},
                          {0.8f, 10.0f},
                          {-0.8f, 12.5f},
                          {-2.2f, 15.0f}},
                         17.6f);
      },
      [](Scene& s) -> DoodleNodeData& {
        return MakeChunk(
            s, "ChunkEdges",
            {{3.0f, 0}, {-3.4f, 2.4f}, {-0.8f, 4.8f}, {2.0f, 7.4f}, {3.6f, 9.8f}, {-3.2f, 12.4f}}, 14.9f);
      },
  };

  // The HUD, the coin gauge and the run.
  auto [hud, gauge, runObject, run] = BuildOwnRunFrame<DoodleHUDScreen, CoinTwistGauge>(
      scene, "DoodleHud", "DoodleGameController",
      [](Object& ui) -> CoinTwistGauge& { return CoinTwistGauge::Create(ui); });
  auto& game = runObject.Add<DoodleGameController>();
  game.PlayerController = &player;
  game.ObstacleController = &obstacles;
  game.BaseColliderController = &base;
  game.HudController = &hud;
  game.TwistIndicator = &gauge;
  game.Run = &run;
  game.camera = &cameraObject;
  // The rescue look sits on the camera, built before the game controller existed, so its link can
  // be made only here.
  if (auto* rescue = cameraObject.Get<DoodleRescueLook>()) rescue->game = &game;
  scene.Create("InGameAudio").Add<InGameAudioController>();
  scene.Create("SpaceMiner").Add<DoodleGameSceneController>().GameController = &game;
}

void RegisterDoodleJumperGame(Engine& /*engine*/, GameRegistry& registry) {
  GameEntry entry;
  entry.id = 10;
  entry.enumName = "SpaceMiner";
  entry.title = "RUDER UDIRAV";
  entry.scene = "SpaceMiner";
  entry.portrait = true;
  entry.frame = GameTemplate::OwnController;
  entry.build = BuildDoodleJumperScene;
  entry.instructions =
      "Tilt the board left and right to steer the jumper.\nBounce from platform to platform to climb, and "
      "pick up the diamonds.";
  // Each call makes a new scripted player, whose target, delay queue and frame counts start fresh.
  entry.player = [] { return std::make_unique<DoodlePlayer>(); };
  registry.Add(std::move(entry));
}

}  // namespace corvane
