#include "games/arcade/doodlejumper/doodlejumper.h"

#include "core/audio.h"
#include "engine/effects/particles.h"
#include "engine/physics/physics.h"
#include "engine/scene/engine.h"
#include "minigame/game_scene.h"
#include "minigame/game_sounds.h"
#include "minigame/router.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

constexpr const char* kSoundBundle = "spaceminer/spaceminersounds";
constexpr float kHalfWidth = DoodleView::HalfWidth();
// Templates are drawn at this size over the view's aspect, which the pool applies to every instance.
constexpr float kPlatformScale = 1.6f;

// A night over a crystal quarry: deep violet sky, amber rock ledges, a miner in an orange suit.
constexpr Color kSky = Color::Hex(0x160F33);
constexpr Color kRock = Color::Hex(0x8C5A3C);
constexpr Color kRockTop = Color::Hex(0x6DD47E);
constexpr Color kMetal = Color::Hex(0x4C7BD9);
constexpr Color kMetalLight = Color::Hex(0xA8F0FF);
constexpr Color kSand = Color::Hex(0xD9A55B);
constexpr Color kCrystal = Color::Hex(0x5CF2E6);
constexpr Color kSuit = Color::Hex(0xFF8A3D);
constexpr Color kVisor = Color::Hex(0x2B2D42);
constexpr Color kLamp = Color::Hex(0xFFE66D);

void Play(const Component& any, const std::string& name) { GameSounds::Play(any, name); }

SpriteRenderer& Paint(Object& o, Vec2 size, Color tint, int order, float radius = 0) {
  auto& sprite = o.Add<SpriteRenderer>();
  sprite.size = size;
  sprite.tint = tint;
  sprite.sortingOrder = order;
  sprite.cornerRadius = radius;
  return sprite;
}

Object& Piece(Scene& scene, Object* parent, const char* name, Vec3 local, Vec2 size, Color tint, int order,
              float radius = 0, float angle = 0) {
  Object& o = scene.Create(name, parent);
  o.GetTransform().SetLocalPosition(local);
  o.GetTransform().SetLocalEuler({0, 0, angle});
  Paint(o, size, tint, order, radius);
  return o;
}

/// A burst of particles that removes itself.
void Spray(Scene& scene, Vec3 at, Color a, Color b, int count, float speed, float gravity) {
  Object& o = scene.Create("Burst");
  o.GetTransform().SetPosition(at);
  auto& emitter = o.Add<ParticleEmitter>();
  emitter.looping = false;
  emitter.playOnAwake = false;
  emitter.rateOverTime = 0;
  emitter.startLifetime = {0.3f, 0.7f};
  emitter.startSpeed = {speed * 0.4f, speed};
  emitter.startSize = {0.08f, 0.22f};
  emitter.startColor = a;
  emitter.startColorB = b;
  emitter.randomColor = true;
  emitter.gravityModifier = gravity;
  emitter.drag = 1.2f;
  emitter.space = SimulationSpace::World;
  emitter.shape = EmitterShape::Sphere;
  emitter.radius = 0.15f;
  emitter.maxParticles = 48;
  emitter.Emit(count);
  struct Expire : Component {
    void Start() override {
      Invoke("expire", 1, [this] { GetObject().Destroy(); });
    }
  };
  o.Add<Expire>();
}

}  // namespace

// ---- Platforms and diamonds -------------------------------------------------------------------------------

void DoodleNodes::Init() { InitNode(DoodleView::kAspect, DoodleView::HalfWidth()); }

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
  _maxXValue = DoodleView::kOrthographicSize * DoodleView::kAspect * kTheroshold;
  Random& random = GetEngine().GetRandom();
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

void DoodleObstacleController::GenerateNodeDatas() {
  dataList.clear();
  for (auto& make : DataList) {
    DoodleNodeData& data = make(GetScene());
    data.GetObject().SetActive(false);
    dataList.push_back(&data);
  }
}

void DoodleObstacleController::GenerateNodes(DoodleNodeData& data) {
  _currentNodeData = &data;
  endPoint_ = data.PlaceAt(endPoint_);
  data.GetObject().SetActive(true);
  for (Object* point : data.NodePoints) {
    ++_inbetweenBreakNodegenCount;
    ++_inbetweenMoveNodegenCount;
    Nodetype type = Nodetype::Normal;
    if (_inbetweenBreakNodegenCount > _breakNodefrequency) {
      _inbetweenBreakNodegenCount = 0;
      _inbetweenMoveNodegenCount = 0;
      type = Nodetype::Breakable;
    } else if (_inbetweenMoveNodegenCount > _moveNodefrequency) {
      _inbetweenMoveNodegenCount = 0;
      type = Nodetype::Moveable;
    }
    DoodleNodes* node = _baseNodePool.GetNodeOftype(type);
    if (!node) continue;
    node->SetNode(point->GetTransform().Position());
    node->GetObject().SetActive(true);
    ++placed_;
  }
}

void DoodleObstacleController::GenerateNextSetOfNodes() {
  if (_currentNodeData && _currentNodeData->GenarationCollider)
    _currentNodeData->GenarationCollider->SetEnabled(false);
  if (dataList.empty()) return;
  const int pick = GetEngine().GetRandom().Range(0, static_cast<int>(dataList.size()));
  GenerateNodes(*dataList[static_cast<size_t>(pick)]);
}

void DoodleObstacleController::GenerateDimond(float /*playerypos*/) {
  DoodleNodes* diamond = _collectablePool.GetFreeNodeObject();
  if (!diamond || !_currentNodeData || _currentNodeData->NodePoints.empty()) return;
  Random& random = GetEngine().GetRandom();
  const auto& points = _currentNodeData->NodePoints;
  const int count = static_cast<int>(points.size());
  const int r = std::min(count, random.Range(1, 5));
  const Vec3 at = points[static_cast<size_t>(count - r)]->GetTransform().Position();
  const float h = at.y + 1;
  if (h - _currentDimondYpos < 2.5f) {
    _currentDimondYpos += random.Range(3.0f, 7.5f);
    diamond->SetNode({random.Range(-(_maxXValue - 1), _maxXValue - 1), _currentDimondYpos, 0});
  } else {
    _currentDimondYpos = h;
    diamond->SetNode({at.x, h, at.z});
  }
  if (diamond->Collider2D) diamond->Collider2D->SetEnabled(true);
  diamond->GetObject().SetActive(true);
}

void DoodleObstacleController::NodeBreaked(DoodleNodes& node) {
  node.NodeBreaked();
  Spray(GetScene(), node.GetTransform().Position(), kSand, kRock, 16, 3, 1);
  Play(*this, "Break");
  auto handle = node.GetHandle<DoodleNodes>();
  Invoke(node.BreakCall(), kBreakSeconds, [this, handle] {
    if (auto* n = handle.Get()) ResetNode(*n);
  });
}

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

void DoodlePlayerController::GamePaused() {
  _isActive = false;
  if (body) {
    body->SetVelocity({0, 0});
    body->SetKinematic(true);
  }
}

void DoodlePlayerController::PlayEyeBlikAnim() { blink_ = 0.14f; }

void DoodlePlayerController::FixedUpdate() {
  if (!_isActive || !body) return;
  const Vec3 acc = GetEngine().Input().acceleration;
  _yAcceForce = _xAccelarometerScale * acc.y;
  body->SetVelocity({Xforce * acc.x, body->Velocity().y});
  if (WrapAcross(GetTransform(), _maxValue)) ++wraps_;
}

void DoodlePlayerController::Update() {
  const float dt = GetEngine().DeltaTime();
  if (figure) {
    // The jump's squash eases back to round; the figure leans into its sideways speed.
    squash_ += (1 - squash_) * std::min(1.0f, dt * 9);
    const float lean = body ? math::Clamp(-body->Velocity().x * 4, -18.0f, 18.0f) : 0;
    figure->GetTransform().SetLocalScale({2 - squash_, squash_, 1});
    figure->GetTransform().SetLocalEuler({0, 0, lean});
  }
  if (blink_ > 0) blink_ -= dt;
  for (Object* eye : eyes) eye->GetTransform().SetLocalScale({1, blink_ > 0 ? 0.15f : 1.0f, 1});
}

void DoodlePlayerController::OnTriggerEnter(Collider& other) {
  if (!_isActive) return;
  Object& o = other.GetObject();
  if (o.HasTag(doodle_tags::kNode)) {
    squash_ = 0.6f;
    Play(*this, "DoodleJumpSfx");
    float jump = Yforce + _yAcceForce;
    if (auto* node = o.Get<DoodleNodes>(); node && !node->IsNodeCrossed) {
      node->IsNodeCrossed = true;
      if (_nodePassed) _nodePassed(*node);
      if (node->nodetype == Nodetype::Breakable) jump -= kBreakableLoss;
    }
    if (body) body->SetVelocity({0, jump});
    Spray(GetScene(), GetTransform().Position() + Vec3{0, -0.5f, 0}, Color::Hex(0xFFFFFF), kRockTop, 8, 2,
          0.5f);
  } else if (o.HasTag(doodle_tags::kCollectable)) {
    other.SetEnabled(false);
    Play(*this, "GliderCollectStrength");
    if (auto* node = o.Get<DoodleNodes>(); node && _collectableTaken) _collectableTaken(*node);
  } else if (o.HasTag(doodle_tags::kGeneration)) {
    if (_generateAction) _generateAction();
  }
}

// ---- Camera and catch line --------------------------------------------------------------------------------

void DoodleCameraController::LateUpdate() {
  if (!_isInitialised || !_targetObject) return;
  Transform& t = GetTransform();
  const Vec3 p = t.Position();
  const float y =
      FollowUpward(p.y, _targetObject->GetTransform().Position().y, _camspeed, GetEngine().DeltaTime());
  if (y != p.y) t.SetPosition({p.x, y, p.z});
}

void DoodleBaseColliderController::OnTriggerEnter(Collider& other) {
  Object& o = other.GetObject();
  if (o.HasTag(doodle_tags::kPlayer)) {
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
  Object& extras = GetScene().Create("DoodleExtras", GetObject().Parent());
  auto& panel = extras.Add<UiPanel>();
  panel.SetLayout("spaceminer/DoodleExtras");
  WidgetSet& w = panel.Widgets();
  SettingsButton = &w.Add<Button>("SettingsButton");
  SettingsButton->SetText("Tuning");
  SettingsButton->SetVisible(false);  // tuning changes the odds: it stays out of the way
  SettingsPanel = &w.Add<Image>("SettingsPanel");
  SettingsPanel->SetVisible(false);
  CloseSettings = &w.Add<Button>("CloseSettings");
  CloseSettings->SetText("Close");
  SpeedSlider = &w.Add<Slider>("SpeedSlider");
  SpeedSlider->SetRange(4, 20);
  JumpSlider = &w.Add<Slider>("JumpSlider");
  JumpSlider->SetRange(7, 13);
  SettingsButton->Clicked.Subscribe([this] {
    SettingsButton->SetVisible(false);
    SettingsPanel->SetVisible(true);
  });
  CloseSettings->Clicked.Subscribe([this] {
    SettingsButton->SetVisible(true);
    SettingsPanel->SetVisible(false);
  });
}

// ---- Run --------------------------------------------------------------------------------------------------

void DoodleGameController::Init() {
  _score = 0;
  _isPaused = false;
  GameSounds::PlayMusic(GameSoundEfect::DoodleBGM, CorvaneMusic::SpaceMiner, "DoodleBGM");
  auto self = GetHandle<DoodleGameController>();
  if (camera && !camera->Get<DoodleCameraController>()) camera->Add<DoodleCameraController>();
  PlayerController->Init(
      [self] {
        if (auto* g = self.Get()) g->ObstacleController->GenerateNextSetOfNodes();
      },
      [self](DoodleNodes& node) {
        auto* g = self.Get();
        if (!g || !g->_isGamePlaying) return;
        g->AddScore(kNodeValue);
        if (node.nodetype != Nodetype::Collectable) ++g->crossed_[static_cast<int>(node.nodetype)];
        if (node.nodetype == Nodetype::Breakable) g->ObstacleController->NodeBreaked(node);
      },
      [self](DoodleNodes& node) {
        auto* g = self.Get();
        if (!g) return;
        g->ObstacleController->ResetNode(node);
        Spray(g->GetScene(), node.GetTransform().Position(), kCrystal, Color::Hex(0xFFFFFF), 22, 4, 0);
        if (!g->_isGamePlaying) return;
        ++g->diamonds_;
        g->AddScore(kCollectableValue);
      });
  ObstacleController->Init();
  JoinCoinGaugeAndHud(*this, *TwistIndicator, *HudController, kCoinValue);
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
  HudController->UpdateDimontCount(_score);
}

void DoodleGameController::GenerateDimond() {
  ObstacleController->GenerateDimond(PlayerController->GetTransform().Position().y);
}

void DoodleGameController::StartTwist() {
  if (_isPaused || _isTwisteActive || !_isGamePlaying) return;
  _isTwisteActive = true;
  ++falls_;
  CancelInvoke("diamond");
  Play(*this, "Fall");
  // Where the miner dropped out of sight: a puff of dust and sparks rising from the bottom edge.
  if (camera) {
    const Vec3 c = camera->GetTransform().Position();
    const float x = PlayerController->GetTransform().Position().x;
    Spray(GetScene(), {x, c.y - DoodleView::kOrthographicSize + 0.2f, 0}, kSuit, kLamp, 30, 7, -0.6f);
  }
  auto self = GetHandle<DoodleGameController>();
  Run->ShowTwist([self](int) {
    if (auto* g = self.Get()) g->EndTwist();
  });
}

void DoodleGameController::EndTwist() {
  if (_isPaused) return;
  _isTwisteActive = false;
  InvokeRepeating("diamond", kDiamondFirst, kDiamondEvery, [this] { GenerateDimond(); });
  if (camera) {
    const Vec3 c = camera->GetTransform().Position();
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
  _isGamePlaying = false;
  GameOver();
}

void DoodleGameController::GameOver() {
  if (MainGameController* router = MainGameController::Find(GetEngine()))
    router->ShowGameOverScene(HudController->GetGameOverInfo());
}

void DoodleGameSceneController::OnSceneReady() {
  GetObject().Add<GameSounds>().Load(
      kSoundBundle, {"DoodleJumpSfx", "GliderCollectStrength", "Break", "Fall", "Coin", "Launch"});
  if (GameController) GameController->Init();
}

// ---- Scripted player --------------------------------------------------------------------------------------

BoardMove DoodlePlayer::Play(Engine& engine) {
  auto* run = engine.FindComponent<OwnRunController>();
  if (run && run->IsTwisteActive()) {
    // To and fro, past the gauge's full turn each way, so that each coin is met again and again.
    ++twistFrames_;
    const float phase = static_cast<float>(twistFrames_) / 40.0f * 2 * math::kPi;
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
      float dx = x - me.x;
      if (dx > width / 2) dx -= width;
      if (dx < -width / 2) dx += width;
      return dx;
    };
    // Now and then a tired spell: it steers for open air below and falls, as a person in a plank does.
    ++frames_;
    if (frames_ % kTiredEveryFrames > kTiredEveryFrames - kTiredFrames) {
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
      if (target) tilt = math::Clamp(across(target->GetTransform().Position().x) * 0.35f, -0.2f, 0.2f);
    }
  }
  pending_.push_back(tilt);
  float late = 0;
  if (pending_.size() > static_cast<size_t>(kLatencyFrames)) {
    late = pending_.front();
    pending_.erase(pending_.begin());
  }
  // Held a little forward all along, for the slightly higher jump that it gives.
  return {{late == 0 ? 0.001f : late, kForwardTilt}, 0};
}

// ---- Scene ------------------------------------------------------------------------------------------------

namespace {

/// A platform's trigger: a thin box along its top, so the jumper meets it with its feet.
Collider& NodeTrigger(Object& o, Vec2 size) {
  auto& box = o.Add<BoxCollider2D>();
  box.size = size;
  box.SetTrigger(true);
  auto& body = o.Add<Rigidbody2D>();
  body.SetKinematic(true);
  return box;
}

DoodleNodes& MakeLedge(Scene& scene) {
  Object& o = scene.Create("Ledge");
  o.SetTag(doodle_tags::kNode);
  Piece(scene, &o, "Rock", {0, -0.12f, 0}, {2.2f, 0.42f}, kRock, 0, 0.2f);
  Piece(scene, &o, "Moss", {0, 0.1f, 0}, {2.3f, 0.16f}, kRockTop, 1, 0.08f);
  Piece(scene, &o, "Pebble", {-0.5f, -0.18f, 0}, {0.3f, 0.14f}, Color::Hex(0x6B4330), 1, 0.07f);
  Piece(scene, &o, "Pebble", {0.6f, -0.1f, 0}, {0.22f, 0.12f}, Color::Hex(0x6B4330), 1, 0.06f);
  auto& node = o.Add<DoodleNodes>();
  node.Scalefactor = kPlatformScale;
  node.Collider2D = &NodeTrigger(o, {2.2f, 0.5f});
  return node;
}

DoodleNodes& MakeGlider(Scene& scene) {
  Object& o = scene.Create("Glider");
  o.SetTag(doodle_tags::kNode);
  Piece(scene, &o, "Deck", {0, 0, 0}, {2.0f, 0.36f}, kMetal, 0, 0.18f);
  Piece(scene, &o, "Stripe", {0, 0.02f, 0}, {1.6f, 0.07f}, kMetalLight, 1, 0.03f);
  for (float x : {-0.7f, 0.0f, 0.7f})
    Piece(scene, &o, "Light", {x, -0.22f, 0}, {0.16f, 0.16f}, kLamp, 1, 0.08f);
  auto& node = o.Add<DoodleNodes>();
  node.Scalefactor = kPlatformScale;
  node.Collider2D = &NodeTrigger(o, {2.0f, 0.45f});
  return node;
}

DoodleNodes& MakeCrumble(Scene& scene) {
  Object& o = scene.Create("Crumble");
  o.SetTag(doodle_tags::kNode);
  auto& node = o.Add<DoodleNodes>();
  node.Scalefactor = kPlatformScale;
  // Three slabs with cracks between them; each falls on its own body (no collider) when it breaks.
  for (float x : {-0.72f, 0.0f, 0.72f}) {
    Object& piece = scene.Create("Slab", &o);
    Piece(scene, &piece, "Sand", {x, 0, 0}, {0.66f, 0.36f}, kSand, 0, 0.1f);
    Piece(scene, &piece, "Crack", {x + 0.12f, 0.04f, 0}, {0.05f, 0.2f}, Color::Hex(0x8A5A2B), 1, 0, 25);
    auto& body = piece.Add<Rigidbody2D>();
    body.SetKinematic(true);
    node.Pieces.push_back(&body);
  }
  node.Collider2D = &NodeTrigger(o, {2.1f, 0.45f});
  return node;
}

DoodleNodes& MakeDiamond(Scene& scene) {
  Object& o = scene.Create("Diamond");
  o.SetTag(doodle_tags::kCollectable);
  Piece(scene, &o, "Glow", {0, 0, 0}, {1.1f, 1.1f}, Color(0.36f, 0.95f, 0.9f, 0.25f), 1, 0.55f);
  Piece(scene, &o, "Gem", {0, 0, 0}, {0.62f, 0.62f}, kCrystal, 2, 0.06f, 45);
  Piece(scene, &o, "Facet", {-0.08f, 0.1f, 0}, {0.22f, 0.22f}, Color::Hex(0xE8FFFD), 3, 0.03f, 45);
  auto& box = o.Add<CircleCollider2D>();
  box.radius = 0.5f;
  box.SetTrigger(true);
  o.Add<Rigidbody2D>().SetKinematic(true);
  auto& node = o.Add<DoodleNodes>();
  node.Scalefactor = kPlatformScale;
  node.Collider2D = &box;
  return node;
}

/// A chunk of platform positions (x, height above the chunk's base), its next base and its trigger.
DoodleNodeData& MakeChunk(Scene& scene, const char* name, std::vector<Vec2> points, float top) {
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
  box.size = {kHalfWidth * 2 + 4, 1.0f};
  box.SetTrigger(true);
  gen.Add<Rigidbody2D>().SetKinematic(true);
  data.GenarationCollider = &box;
  return data;
}

/// Stars and nebulae that drift behind the column at their own fraction of the camera's climb.
class DoodleBackdrop : public Component {
 public:
  struct Layer {
    std::vector<Object*> items;
    float follow = 0;
    float span = 0;
  };
  std::vector<Layer> layers;
  Object* camera = nullptr;

 protected:
  void LateUpdate() override {
    if (!camera) return;
    const float cy = camera->GetTransform().Position().y;
    for (Layer& layer : layers)
      for (Object* item : layer.items) {
        Transform& t = item->GetTransform();
        Vec3 p = t.Position();
        // Each item keeps its place on the layer, which moves at `follow` of the camera.
        float y = p.y;
        while (y < cy - layer.span / 2) y += layer.span;
        while (y > cy + layer.span / 2) y -= layer.span;
        t.SetPosition({p.x, y, p.z});
      }
    const float dy = cy - lastY_;
    lastY_ = cy;
    for (Layer& layer : layers)
      for (Object* item : layer.items) {
        const Vec3 p = item->GetTransform().Position();
        item->GetTransform().SetPosition({p.x, p.y + dy * layer.follow, p.z});
      }
  }

 private:
  float lastY_ = 0;
};

void BuildBackdrop(Scene& scene, Object& cameraObject) {
  Random& random = scene.GetEngine().GetRandom();
  auto& backdrop = scene.Create("Backdrop").Add<DoodleBackdrop>();
  backdrop.camera = &cameraObject;
  const float span = DoodleView::kOrthographicSize * 2 + 4;
  // Far: faint nebulae; middle: small stars; near: bright stars and the quarry's crystal spires.
  DoodleBackdrop::Layer nebulae{{}, 0.9f, span * 1.5f};
  const Color nebulaColors[] = {Color(0.45f, 0.2f, 0.7f, 0.22f), Color(0.15f, 0.45f, 0.75f, 0.18f),
                                Color(0.8f, 0.3f, 0.55f, 0.14f)};
  for (int i = 0; i < 6; ++i) {
    Object& o = scene.Create("Nebula");
    o.GetTransform().SetPosition({random.Range(-5.0f, 5.0f), random.Range(-span * 0.75f, span * 0.75f), 5});
    // A soft cloud: a wide faint disc over a smaller, brighter core.
    const float r = random.Range(4.0f, 6.5f);
    Color outer = nebulaColors[i % 3];
    outer.a *= 0.45f;
    Paint(o, {r, r}, outer, -31, r / 2);
    Piece(scene, &o, "Core", {random.Range(-0.6f, 0.6f), random.Range(-0.6f, 0.6f), 0},
          {r * 0.55f, r * 0.55f}, nebulaColors[i % 3], -30, r * 0.275f);
    nebulae.items.push_back(&o);
  }
  DoodleBackdrop::Layer far{{}, 0.8f, span};
  for (int i = 0; i < 40; ++i) {
    Object& o = scene.Create("Star");
    o.GetTransform().SetPosition(
        {random.Range(-kHalfWidth, kHalfWidth), random.Range(-span / 2, span / 2), 4});
    const float s = random.Range(0.04f, 0.09f);
    Paint(o, {s, s}, Color(0.8f, 0.85f, 1, random.Range(0.35f, 0.7f)), -20, s / 2);
    far.items.push_back(&o);
  }
  DoodleBackdrop::Layer nearLayer{{}, 0.5f, span};
  for (int i = 0; i < 14; ++i) {
    Object& o = scene.Create("BrightStar");
    o.GetTransform().SetPosition(
        {random.Range(-kHalfWidth, kHalfWidth), random.Range(-span / 2, span / 2), 3});
    const float s = random.Range(0.12f, 0.2f);
    Paint(o, {s, s}, Color(1, 0.95f, 0.75f, 0.9f), -15, s / 2);
    Piece(scene, &o, "Ray", {0, 0, 0}, {s * 3, s * 0.25f}, Color(1, 0.95f, 0.75f, 0.5f), -15);
    Piece(scene, &o, "Ray", {0, 0, 0}, {s * 0.25f, s * 3}, Color(1, 0.95f, 0.75f, 0.5f), -15);
    nearLayer.items.push_back(&o);
  }
  // Crystal shards growing from the quarry's walls at both sides, nearest of all.
  DoodleBackdrop::Layer spires{{}, 0.3f, span};
  for (int i = 0; i < 6; ++i) {
    Object& o = scene.Create("Shards");
    const float side = i % 2 == 0 ? -1.0f : 1.0f;
    o.GetTransform().SetPosition(
        {side * (kHalfWidth - 0.3f), -span / 2 + static_cast<float>(i) * span / 6, 2});
    for (int k = 0; k < 3; ++k) {
      // Each shard leans in from its wall, the middle one tallest.
      const float h = random.Range(0.9f, 1.5f) * (k == 1 ? 1.4f : 1.0f);
      const float fk = static_cast<float>(k) - 1;
      Piece(scene, &o, "Shard", {-side * 0.3f * (fk + 1), fk * 0.35f, 0}, {0.3f, h},
            Color(0.36f, 0.95f, 0.9f, 0.3f + 0.1f * (fk + 1)), -10, 0.14f, side * (20.0f + 14.0f * fk));
    }
    spires.items.push_back(&o);
  }
  backdrop.layers = {nebulae, far, nearLayer, spires};
}

/// The miner: an orange suit with a dark visor and two eyes, a helmet lamp and little boots.
Object& BuildMiner(Scene& scene, Object& root) {
  Object& figure = scene.Create("Figure", &root);
  Piece(scene, &figure, "Shadow", {0, -0.05f, 0}, {0.9f, 0.95f}, Color(0, 0, 0, 0.25f), 4, 0.4f);
  Piece(scene, &figure, "BootL", {-0.2f, -0.42f, 0}, {0.26f, 0.16f}, Color::Hex(0x3A2E39), 5, 0.07f);
  Piece(scene, &figure, "BootR", {0.2f, -0.42f, 0}, {0.26f, 0.16f}, Color::Hex(0x3A2E39), 5, 0.07f);
  Piece(scene, &figure, "Suit", {0, -0.05f, 0}, {0.8f, 0.78f}, kSuit, 6, 0.34f);
  Piece(scene, &figure, "Belt", {0, -0.22f, 0}, {0.8f, 0.08f}, Color::Hex(0xC45A1F), 7);
  Piece(scene, &figure, "Helmet", {0, 0.28f, 0}, {0.72f, 0.42f}, Color::Hex(0xFFD23F), 7, 0.2f);
  Piece(scene, &figure, "Lamp", {0, 0.48f, 0}, {0.22f, 0.14f}, Color::Hex(0xFFFFFF), 8, 0.06f);
  Piece(scene, &figure, "Visor", {0, 0.06f, 0}, {0.6f, 0.3f}, kVisor, 8, 0.14f);
  return figure;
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
  camera.orthographicSize = DoodleView::kOrthographicSize;
  camera.background = kSky;
  scene.Create("Sun").Add<Light>().ambient = 1;
  BuildBackdrop(scene, cameraObject);

  // The catch line under the view, carried by the camera.
  Object& catchLine = scene.Create("BaseCollider", &cameraObject);
  catchLine.GetTransform().SetLocalPosition({0, -DoodleView::kOrthographicSize - 1.5f, 10});
  auto& catchBox = catchLine.Add<BoxCollider2D>();
  catchBox.size = {kHalfWidth * 2 + 6, 1.0f};
  catchBox.SetTrigger(true);
  catchLine.Add<Rigidbody2D>().SetKinematic(true);
  auto& base = catchLine.Add<DoodleBaseColliderController>();

  // The jumper.
  Object& jumperObject = scene.Create("Jumper");
  jumperObject.SetTag(doodle_tags::kPlayer);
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
  player.figure = &BuildMiner(scene, jumperObject);
  player.eyes.push_back(
      &Piece(scene, player.figure, "EyeL", {-0.13f, 0.07f, 0}, {0.1f, 0.14f}, kCrystal, 9, 0.05f));
  player.eyes.push_back(
      &Piece(scene, player.figure, "EyeR", {0.13f, 0.07f, 0}, {0.1f, 0.14f}, kCrystal, 9, 0.05f));

  // The column.
  Object& firstNode = scene.Create("FirstNode");
  firstNode.GetTransform().SetPosition({0, -6, 0});
  Object& obstacleObject = scene.Create("DoodleObstacleController");
  auto& obstacles = obstacleObject.Add<DoodleObstacleController>();
  obstacles.FirstNode = &firstNode;
  obstacles.BaseNodes = {
      {Nodetype::Normal, MakeLedge}, {Nodetype::Moveable, MakeGlider}, {Nodetype::Breakable, MakeCrumble}};
  obstacles.Collectables = {{Nodetype::Collectable, MakeDiamond}};
  // Gaps of 2.3 to 2.9 in height (a jump rises about 5.1) and sideways steps a tilt of 0.2 g covers.
  obstacles.DataList = {
      [](Scene& s) -> DoodleNodeData& {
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
  entry.player = [] { return std::make_unique<DoodlePlayer>(); };
  registry.Add(std::move(entry));
}

}  // namespace corvane
