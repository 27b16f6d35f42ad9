#include "games/pointer/mazechase/mazechase.h"

#include "core/audio.h"
#include "core/preferences_store.h"
#include "core/stored_preferences.h"
#include "engine/base/log.h"
#include "engine/physics/physics.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/panel.h"
#include "minigame/game_sounds.h"
#include "minigame/router.h"
#include "minigame/services.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace corvane {

Vec2 RoundHalfToEven(Vec2 v) {
  // nearbyint rounds in the current mode, which is to nearest with ties to even.
  return {std::nearbyint(v.x), std::nearbyint(v.y)};
}

bool SameVector(Vec2 a, Vec2 b) {
  const Vec2 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}

std::pair<int, int> BoardKey(Vec3 position) {
  return {static_cast<int>(std::trunc(position.x)), static_cast<int>(std::trunc(position.y))};
}

namespace {

Vec2 Flat(Vec3 p) { return {p.x, p.y}; }

Vec2 UnitOrZero(Vec2 v) {
  const float length = glm::length(v);
  return length > 0 ? v / length : Vec2{0};
}

float SquaredPlaneDistance(Vec3 a, Vec3 b) {
  const Vec2 d = Flat(a) - Flat(b);
  return glm::dot(d, d);
}

void SetCollidersEnabled(Object* object, bool enabled) {
  if (!object) return;
  for (Collider* c : object->GetAll<Collider>()) c->SetEnabled(enabled);
}

bool IsNamedMaze(const std::string& name) {
  static const char* const kNamed[] = {"VedUvoPath1(Clone)", "VedUvoPath2(Clone)", "VedUvoPath3(Clone)",
                                       "VedUvoPath4(Clone)"};
  return std::any_of(std::begin(kNamed), std::end(kNamed), [&](const char* n) { return name == n; });
}

}  // namespace

// ---- Nodes ------------------------------------------------------------------------------------------------

Vec2 VeduvoNode::Position() const { return Flat(GetTransform().Position()); }

void VeduvoNode::GetValidDirection() {
  ValidDirections.assign(neighbors.size(), Vec2{0});
  for (size_t i = 0; i < neighbors.size(); ++i)
    if (const VeduvoNode* n = neighbors[i].Get()) ValidDirections[i] = UnitOrZero(n->Position() - Position());
}

// ---- Maze -------------------------------------------------------------------------------------------------

void VedUvoMazeController::Awake() {
  Mazename = GetObject().Name();
  Log("Mazename :{}", Mazename);
}

void VedUvoMazeController::UpdateBGSprite(const VedUvoBackground& material) {
  if (BGSprite) BGSprite->color = material.floor;
  for (MeshRenderer* vein : Veins) {
    vein->color = material.vein;
    vein->emissionColor = {material.vein.r * 0.6f, material.vein.g * 0.6f, material.vein.b * 0.6f};
  }
  if (Object* edge = GetObject().FindDescendant("FloorEdge"))
    if (auto* m = edge->Get<MeshRenderer>()) m->color = material.floorEdge;
  Log("BGSprite updated");
}

void VedUvoMazeController::Init(const std::function<void(const VedUvoBoard&)>& boardcallback) {
  _pellets = PelletsParent->GetTransform().Children();
  _haloAddedIndexs.clear();
  Object* start = BoardParent->GetTransform().Child(_startIndex);
  _mazeStartPos = start ? start->GetTransform().Position() : Vec3{0};

  const int count = static_cast<int>(_pellets.size());
  if (!IsNamedMaze(Mazename)) {
    const std::vector<Object*> holes = HoleObjectParent->GetTransform().Children();
    for (size_t i = 0; i < holes.size() && count > 0; ++i) {
      const int index = i == 0 ? 0 : count - 1;
      const Vec3 at = _pellets[static_cast<size_t>(index)]->GetTransform().Position();
      holes[i]->GetTransform().SetPosition({at.x, at.y, -3});
      holes[i]->SetTag(veduvo_tags::kHalo);
      _haloAddedIndexs.push_back(index);
      _pellets[static_cast<size_t>(index)]->SetActive(false);
    }
  }

  Random& random = GetEngine().GetRandom();
  const Vec2 startWay = UnitOrZero(Flat(_mazeStartPos));
  int previous = 0;
  const std::vector<Object*> powerUps = PowerupParent->GetTransform().Children();
  for (size_t k = 0; k < powerUps.size(); ++k) {
    const int from = static_cast<int>(15 * k);
    const int to = std::min(from + 15, count);
    if (from >= to) break;
    const auto unfit = [&](int d) {
      const Vec2 way = UnitOrZero(Flat(_pellets[static_cast<size_t>(d)]->GetTransform().Position()));
      const bool halo =
          std::find(_haloAddedIndexs.begin(), _haloAddedIndexs.end(), d) != _haloAddedIndexs.end();
      return (d - previous <= 6 && !SameVector(way, startWay)) || halo;
    };
    int d = random.Range(from, to);
    // The templates leave room in every block; the bound only keeps a faulty one from hanging.
    for (int tries = 0; unfit(d) && tries < 1000; ++tries) d = random.Range(from, to);
    Object* pellet = _pellets[static_cast<size_t>(d)];
    powerUps[k]->GetTransform().SetPosition(pellet->GetTransform().Position());
    pellet->SetActive(false);
    previous = d;
  }

  PelletsLength =
      count - PowerupParent->GetTransform().ChildCount() - HoleObjectParent->GetTransform().ChildCount();

  _board.clear();
  for (Object* child : BoardParent->GetTransform().Children())
    if (auto* node = child->Get<VeduvoNode>())
      _board[BoardKey(child->GetTransform().Position())] = node->GetHandle<VeduvoNode>();
  if (boardcallback) boardcallback(_board);
}

// ---- Portals ----------------------------------------------------------------------------------------------

void VedUvoHaloObject::HideColliders() {
  if (_flag) return;
  _flag = true;
  SetCollidersEnabled(&GetObject(), false);
  SetCollidersEnabled(Endpoint.Get(), false);
  Invoke("EnableCollider", kInertSeconds, [this] { EnableCollider(); });
}

void VedUvoHaloObject::EnableCollider() {
  _flag = false;
  SetCollidersEnabled(&GetObject(), true);
  SetCollidersEnabled(Endpoint.Get(), true);
}

// ---- Character --------------------------------------------------------------------------------------------

Vec2 VedUvoController::TiltDirection(Vec3 acceleration) {
  Vec2 a{acceleration.x, acceleration.y};
  const Vec3 full = acceleration;
  if (glm::dot(full, full) > 1) a = Vec2{full.x, full.y} / glm::length(full);
  if (std::abs(a.x) > std::abs(a.y)) {
    if (a.x > kAskX) return {1, 0};
    if (a.x < -kAskX) return {-1, 0};
    return {0, 0};
  }
  if (a.y > kAskY) return {0, 1};
  if (a.y < -kAskY) return {0, -1};
  return {0, 0};
}

void VedUvoController::Init(Vec3 position, std::function<void(VedUvoCollectableType)> collectableCallback) {
  GetTransform().SetPosition(position);
  const auto it = _board.find(BoardKey(position));
  if (it != _board.end() && it->second) currentNode = it->second;
  GetObject().SetActive(true);
  _collectableCallback = std::move(collectableCallback);
}

void VedUvoController::SetCurrentNode(Vec3 position) {
  _direction = {1, 0};
  GetTransform().SetPosition(position);
  const auto it = _board.find(BoardKey(position));
  if (it != _board.end() && it->second) currentNode = it->second;
  GetObject().SetActive(true);
}

void VedUvoController::PausePlayer(bool isPaused) {
  _isPaused = isPaused;
  CancelInvoke("ResetFlag");
  _colliderActicveFlag = true;
  Invoke("ResetFlag", kGraceSeconds, [this] { _colliderActicveFlag = false; });
}

Handle<VeduvoNode> VedUvoController::CanMove(Vec2 d) const {
  VeduvoNode* node = currentNode.Get();
  if (!node) return {};
  if (node->ValidDirections.size() != node->neighbors.size()) node->GetValidDirection();
  for (size_t i = 0; i < node->neighbors.size(); ++i)
    if (SameVector(RoundHalfToEven(node->ValidDirections[i]), d) && node->neighbors[i])
      return node->neighbors[i];
  return {};
}

void VedUvoController::ChangePostion(Vec2 d) {
  if (!SameVector(d, _direction)) nextDirection = d;
  if (!currentNode) return;
  if (Handle<VeduvoNode> next = CanMove(d)) {
    _direction = d;
    prevoiusNode = currentNode;
    currentNode.Reset();
    targetNode = next;
  }
}

void VedUvoController::Update() {
  if (_isPaused) return;
  const Vec2 asked = TiltDirection(GetEngine().Input().acceleration);
  if (!SameVector(asked, Vec2{0})) ChangePostion(asked);
  Move(GetEngine().DeltaTime());
  Face();
}

void VedUvoController::Move(float dt) {
  VeduvoNode* target = targetNode.Get();
  if (!target || target == currentNode.Get()) return;
  if (SameVector(nextDirection, -_direction) && !SameVector(_direction, Vec2{0})) {
    _direction = -_direction;
    std::swap(prevoiusNode, targetNode);
    ++reversals_;
    Emit("reversal");
    target = targetNode.Get();
    if (!target) return;
  }
  const VeduvoNode* from = prevoiusNode.Get();
  const Vec3 own = GetTransform().Position();
  const Vec3 goal = target->GetTransform().Position();
  const Vec3 origin = from ? from->GetTransform().Position() : own;
  const bool overshot = SquaredPlaneDistance(goal, origin) < SquaredPlaneDistance(own, origin);
  if (!overshot) {
    GetTransform().SetPosition(own + Vec3{_direction * CharacterSpeed * dt, 0});
    return;
  }
  currentNode = targetNode;
  GetTransform().SetPosition({goal.x, goal.y, own.z});
  Handle<VeduvoNode> next = CanMove(nextDirection);
  if (next) {
    if (!SameVector(nextDirection, _direction)) {
      ++queuedTurns_;
      Emit("turn");
    }
    _direction = nextDirection;
  } else {
    next = CanMove(_direction);
  }
  if (next) {
    prevoiusNode = currentNode;
    currentNode.Reset();
    targetNode = next;
  } else {
    _direction = {0, 0};
  }
}

void VedUvoController::Face() {
  Transform& t = GetTransform();
  const float k = kFacingScale;
  if (SameVector(_direction, {-1, 0})) {
    t.SetLocalEuler({0, 0, 0});
    t.SetLocalScale({-k, k, 0});
  } else if (SameVector(_direction, {1, 0})) {
    t.SetLocalEuler({0, 0, 0});
    t.SetLocalScale({k, k, 0});
  } else if (SameVector(_direction, {0, 1})) {
    t.SetLocalEuler({0, 0, 90});
    t.SetLocalScale({k, k, 0});
  } else if (SameVector(_direction, {0, -1})) {
    t.SetLocalEuler({0, 0, -90});
    t.SetLocalScale({k, k, 0});
  }
  animating = !SameVector(_direction, Vec2{0});
}

void VedUvoController::OnTriggerEnter(Collider& other) {
  Object& object = other.GetObject();
  const auto report = [this](VedUvoCollectableType type) {
    if (_collectableCallback) _collectableCallback(type);
  };
  if (object.HasTag(veduvo_tags::kPellet)) {
    report(VedUvoCollectableType::Pellets);
    object.SetActive(false);
    GameSounds::Play(*this, "VeduvoCoin");
  } else if (object.HasTag(veduvo_tags::kEnemy)) {
    if (_isPaused || _colliderActicveFlag) return;
    auto* enemy = object.GetInParent<VedUvoEnemyScript>();
    if (enemy && enemy->escapeMode) {
      report(VedUvoCollectableType::EnemyDeactive);
      enemy->captured();
      GameSounds::Play(*this, "VeduvoEnemyEat");
    } else {
      report(VedUvoCollectableType::EnemyActive);
      GameSounds::Play(*this, "VeduvoEnemyHit");
    }
  } else if (object.HasTag(veduvo_tags::kPowerUp)) {
    report(VedUvoCollectableType::Super);
    object.SetActive(false);
    GameSounds::Play(*this, "VedUvoPowerUpTaken");
  } else if (object.HasTag(veduvo_tags::kHalo)) {
    auto* halo = object.Get<VedUvoHaloObject>();
    if (!halo || _haloFlag) return;
    _haloFlag = true;
    Object* endpoint = halo->Endpoint.Get();
    Log("{}", endpoint ? endpoint->Name() : std::string("no endpoint"));
    halo->HideColliders();
    if (endpoint) SetCurrentNode(endpoint->GetTransform().Position());
    // The node headed for lies behind the entry now: left set, the overshoot test would snap the
    // character back there. It waits on the exit's node for the next tilt instead.
    targetNode.Reset();
    ++portalJumps_;
    Emit("portal");
    Invoke("ResetHaloFlag", kHaloSeconds, [this] { _haloFlag = false; });
  }
}

// ---- Enemies ----------------------------------------------------------------------------------------------

void VedUvoEnemyScript::Start() {
  move = true;
  captureTime = 15;
  rememberedSpeed_ = Speed;
}

void VedUvoEnemyScript::FixedUpdate() {
  if (Checkpoints.empty()) return;
  const int last = static_cast<int>(Checkpoints.size()) - 1;
  counter = std::clamp(counter, 0, last);
  const Vec3 own = GetTransform().Position();
  if (SquaredPlaneDistance(own, Checkpoints[static_cast<size_t>(counter)]->GetTransform().Position()) <
      Distance) {
    if (!reverse) {
      if (counter < last) {
        ++counter;
      } else {
        counter = std::max(0, counter - 1);
        reverse = true;
      }
    } else if (counter > 0) {
      --counter;
    } else if (capture) {
      move = false;
    } else {
      counter = std::min(last, counter + 1);
      reverse = false;
    }
  }
  if (!move) return;
  const Vec3 goal = Checkpoints[static_cast<size_t>(counter)]->GetTransform().Position();
  Vec3 next = math::MoveTowards(own, {goal.x, goal.y, own.z}, Speed * GetEngine().FixedDeltaTime());
  next.z = 0;
  GetTransform().SetPosition(next);
}

void VedUvoEnemyScript::CanEatEnemy(bool on) {
  escapeMode = on;
  color = on ? Color{1, 1, 1, kScaredAlpha} : Color{1, 1, 1, 1};
  if (!on && !capture) {
    StopTask("blink");
    StartTask(Blink(), "blink");
  }
}

void VedUvoEnemyScript::captured() {
  SetCollidersEnabled(&GetObject(), false);
  if (_renderer) _renderer->SetActive(false);
  rememberedSpeed_ = Speed;
  capture = true;
  Speed = kCapturedSpeed;
  reverse = true;
  StopTask("blink");
  StartTask(ReturnAfterCapture(), "capture");
}

Task VedUvoEnemyScript::Blink() {
  for (int i = 0; i < 8; ++i) {
    if (_renderer) _renderer->SetActive(i % 2 == 0);
    co_await Seconds(kBlinkStep);
  }
  if (_renderer) _renderer->SetActive(true);
}

Task VedUvoEnemyScript::ReturnAfterCapture() {
  co_await Seconds(captureTime);
  for (int i = 0; i < 8; ++i) {
    if (_renderer) _renderer->SetActive(i % 2 == 0);
    co_await Seconds(kBlinkStep);
  }
  if (_renderer) _renderer->SetActive(true);
  Speed = rememberedSpeed_;
  SetCollidersEnabled(&GetObject(), true);
  move = true;
  capture = false;
}

// ---- HUD --------------------------------------------------------------------------------------------------

void VedUvoHudController::Awake() {
  GameHUDController::Awake();
  InformText->SetText("");
  auto& panel = GetScene().Create("SpeedPanel", &GetObject()).Add<UiPanel>();
  panel.SetLayout("mazechase/VedUvoSpeedPanel");
  WidgetSet& w = panel.Widgets();
  SettingsButton = &w.Add<Button>("SettingsButton");
  SettingsButton->SetText("Speed");
  CloseSettings = &w.Add<Button>("CloseSettings");
  CloseSettings->SetText("Close");
  SettingsPanel = &w.Add<Image>("SettingsPanel");
  SettingsPanel->SetVisible(false);
  SpeedSlider = &w.Add<Slider>("SpeedSlider");
  SpeedSlider->SetRange(1, 8);
  SpeedVal = &w.Add<Text>("SpeedVal");
  SettingsButton->Clicked.Subscribe([this] { OpenSettings(); });
  CloseSettings->Clicked.Subscribe([this] { CloseSettingsPanel(); });
}

void VedUvoHudController::OpenSettings() {
  SettingsButton->SetVisible(false);
  SettingsPanel->SetVisible(true);
  SpeedSlider->SetValue(stored::Float(veduvo_keys::kSpeed, 0));
  SpeedVal->SetText(fmt::format("{}", SpeedSlider->Value()));
}

void VedUvoHudController::CloseSettingsPanel() {
  SettingsButton->SetVisible(true);
  SettingsPanel->SetVisible(false);
}

void VedUvoHudController::Init(std::function<void()> countdowncomplete,
                               std::function<void(int)> coincollectedfromtwist,
                               std::function<void()> gameoveraction) {
  _countdowncomplete = std::move(countdowncomplete);
  _coincollectedfromtwist = std::move(coincollectedfromtwist);
  UpdateScore(0);
  GameHUDController::Init(std::move(gameoveraction));
}

void VedUvoHudController::ShowTwistScreen() {
  if (!Run) return;
  _isTwistVisible = true;
  Run->ShowTwist([this](int s) {
    _isTwistVisible = false;
    if (_countdowncomplete) _countdowncomplete();
    if (_coincollectedfromtwist) _coincollectedfromtwist(s);
  });
}

void VedUvoHudController::EnableLevelCompletion(bool status, int level) {
  InfoTextBox->SetVisible(status);
  InformText->SetText("Level " + std::to_string(level) + " Completed");
}

// ---- Run --------------------------------------------------------------------------------------------------

Object* InstantiateVedUvoMaze(Engine& engine, const std::string& name) {
  Object* maze = engine.Instantiate(VedUvoGamecontroller::kTemplatePath, name, nullptr, true);
  if (!maze) return nullptr;
  // The maze tells the named layouts from the others by the name of its copy.
  maze->SetName(name + "(Clone)");
  maze->SetActive(true);
  return maze;
}

VedUvoMazeController* VedUvoGamecontroller::MakeMaze(int index) {
  if (MazeObjects.empty()) return nullptr;
  index = std::clamp(index, 0, static_cast<int>(MazeObjects.size()) - 1);
  Object* object = InstantiateVedUvoMaze(GetEngine(), MazeObjects[static_cast<size_t>(index)]);
  auto* maze = object ? object->Get<VedUvoMazeController>() : nullptr;
  if (!maze) return nullptr;
  MazeController = maze->GetHandle<VedUvoMazeController>();
  maze->Init([this](const VedUvoBoard& board) { CharacterController->_board = board; });
  return maze;
}

void VedUvoGamecontroller::ApplyBackground(int id) {
  VedUvoMazeController* maze = MazeController.Get();
  if (!maze || BgMaterials.empty()) return;
  maze->UpdateBGSprite(id >= 0 && id < static_cast<int>(BgMaterials.size())
                           ? BgMaterials[static_cast<size_t>(id)]
                           : BgMaterials.front());
}

int VedUvoGamecontroller::getmazeID() {
  const int previous = stored::Int(veduvo_keys::kBackground, 0);
  Random& random = GetEngine().GetRandom();
  int id = random.Range(0, kBackgrounds);
  while (id == previous) id = random.Range(0, kBackgrounds);
  stored::SetInt(veduvo_keys::kBackground, id);
  return id;
}

void VedUvoGamecontroller::Init() {
  Engine& engine = GetEngine();
  engine.Input().gyroEnabled = true;
  _score = 0;
  Index = 0;
  _level = 1;
  GameSounds::PlayMusic(GameSoundEfect::VedUvoBG, CorvaneMusic::VedUvo, "VeduvoBGM");
  VedUvoHud->GetObject().SetActive(true);

  Physics& physics = Physics::Of(engine);
  _gravity = physics.Gravity2D();
  gravitySaved_ = true;
  physics.SetGravity2D({0, 0});

  RunServices* services = engine.GetService<RunServices>();
  const bool mix = services && InGameMix(services->Run());
  _gameCount = stored::Int(veduvo_keys::kLevel, 0);
  if (!stored::Preferences() || !stored::Preferences()->HasKey(veduvo_keys::kLevel))
    stored::SetInt(veduvo_keys::kLevel, 0);
  if (mix) {
    _gameCount = stored::Int(veduvo_keys::kMixLevel, 0);
    if (!stored::Preferences() || !stored::Preferences()->HasKey(veduvo_keys::kMixLevel))
      stored::SetInt(veduvo_keys::kMixLevel, 0);
  }
  VedUvoMazeController* maze = MakeMaze(_gameCount);
  if (maze) _maze = maze->GetObject().GetHandle();
  ApplyBackground(stored::Int(veduvo_keys::kBackground, 0));

  _startPos = maze ? maze->_mazeStartPos : Vec3{0};
  auto self = GetHandle<VedUvoGamecontroller>();
  CharacterController->_board = maze ? maze->_board : VedUvoBoard{};
  CharacterController->Init(_startPos, [self](VedUvoCollectableType type) {
    if (auto* game = self.Get()) game->Collected(type);
  });
  VedUvoHud->Run = Run;
  // Only the user's moves of the speed slider reach the runner: the panel's opening sets it quietly.
  VedUvoHud->SpeedSlider->BindMoved([self](float v) {
    if (auto* game = self.Get()) game->PlayerSpeedChanged(v);
  });
  VedUvoHud->Init(
      [self] {
        if (auto* game = self.Get()) game->TwistFinished();
      },
      [self](int s) {
        if (auto* game = self.Get()) game->TwistScore(s);
      },
      [self] {
        if (auto* game = self.Get()) game->GameOver();
      });
  Run->OnReStartMenuInvoked.Subscribe(self.Weak().lock(), [self] {
    if (auto* game = self.Get()) game->RestartMenuOpened();
  });
  Run->playing = true;
}

void VedUvoGamecontroller::Collected(VedUvoCollectableType type) {
  const Vec3 at = CharacterController->GetTransform().Position();
  switch (type) {
    case VedUvoCollectableType::Pellets:
      _score += _collectableScore;
      ++_achievedPelletCount;
      VedUvoHud->UpdateScore(_score);
      Emit("pellet", at);
      if (VedUvoMazeController* maze = MazeController.Get();
          maze && _achievedPelletCount == maze->PelletsLength) {
        _isFinished = true;
        StartTask(LevelCompleted(), "LevelCompleted");
      }
      break;
    case VedUvoCollectableType::EnemyActive:
      if (_isPaused || _isFinished) return;
      _isPaused = true;
      ++catches_;
      Emit("caught", at);
      VedUvoHud->ShowTwistScreen();
      CharacterController->PausePlayer(true);
      break;
    case VedUvoCollectableType::EnemyDeactive:
      _score += _enemyCaptureScore;
      ++eaten_;
      VedUvoHud->UpdateScore(_score);
      Emit("eaten", at);
      break;
    case VedUvoCollectableType::Super:
      if (VedUvoMazeController* maze = MazeController.Get()) maze->EatableTaken = true;
      ++powerUps_;
      Emit("power", at);
      initiateEatableMode();
      break;
  }
}

void VedUvoGamecontroller::initiateEatableMode() {
  if (eatableTask_) StopTask(eatableTask_);
  if (VedUvoMazeController* maze = MazeController.Get())
    for (Object* enemy : maze->Enemies)
      if (auto* e = enemy->Get<VedUvoEnemyScript>()) e->CanEatEnemy(true);
  eatableTask_ = StartTask(terminateEatableMode());
}

Task VedUvoGamecontroller::terminateEatableMode() {
  CharacterController->EatableModeActive(true);
  co_await Seconds(_enemyScareTime);
  if (VedUvoMazeController* maze = MazeController.Get()) {
    for (Object* enemy : maze->Enemies)
      if (auto* e = enemy->Get<VedUvoEnemyScript>()) e->CanEatEnemy(false);
    maze->EatableTaken = false;
  }
  CharacterController->EatableModeActive(false);
  eatableTask_ = {};
}

Task VedUvoGamecontroller::LevelCompleted() {
  co_await NextFrame();
  ++cleared_;
  VedUvoHud->EnableLevelCompletion(true, _level);
  Emit("cleared", CharacterController->GetTransform().Position());
  co_await Seconds(kBannerSeconds);
  VedUvoHud->EnableLevelCompletion(false, _level);
  if (menuOpen_) co_return;
  // A catch in the same step as the last pellet leaves the twist prompt up past the banner: the next
  // maze then comes when the twist ends.
  if (_isPaused) {
    newMazeWaitsForTwist_ = true;
    co_return;
  }
  GenerateNewMaze();
}

void VedUvoGamecontroller::GenerateNewMaze() {
  newMazeWaitsForTwist_ = false;
  Index = std::min(Index + 1, 3);
  _level += 1;
  if (VedUvoMazeController* old = MazeController.Get()) {
    old->GetObject().SetActive(false);
    old->GetObject().Destroy();
  }
  const int last = stored::Int(veduvo_keys::kLevel, 0);
  Random& random = GetEngine().GetRandom();
  const int count = static_cast<int>(MazeObjects.size());
  int index = random.Range(0, count);
  while (count > 1 && index == last) index = random.Range(0, count);
  stored::SetInt(veduvo_keys::kLevel, index);
  VedUvoMazeController* maze = MakeMaze(index);
  ApplyBackground(getmazeID());
  CharacterController->ChangeSpeed(CharacterController->CharacterBaseSpeed +
                                   0.3f * static_cast<float>(Index));
  _achievedPelletCount = 0;
  _startPos = maze ? maze->_mazeStartPos : Vec3{0};
  _isFinished = false;
  CharacterController->animating = true;
  CharacterController->EatableModeActive(false);
  CharacterController->GetTransform().SetPosition(_startPos);
  CharacterController->SetCurrentNode(_startPos);
  Emit("maze", _startPos);
}

void VedUvoGamecontroller::TwistFinished() {
  if (menuOpen_) return;
  _isPaused = false;
  CharacterController->PausePlayer(false);
  Emit("twisted", CharacterController->GetTransform().Position());
  if (newMazeWaitsForTwist_) GenerateNewMaze();
}

void VedUvoGamecontroller::TwistScore(int s) {
  _score += s;
  twistPoints_ += s;
  VedUvoHud->UpdateScore(_score);
}

void VedUvoGamecontroller::RestartMenuOpened() {
  menuOpen_ = true;
  _isPaused = true;
  CharacterController->PausePlayer(true);
  VedUvoHud->StopTime();
}

void VedUvoGamecontroller::PlayerSpeedChanged(float speed) {
  speed = std::round(speed * 100) / 100;  // to a hundredth, as the panel shows it
  CharacterController->ChangeSpeed(speed);
  VedUvoHud->SpeedVal->SetText(fmt::format("{}", speed));
  stored::SetFloat(veduvo_keys::kSpeed, speed);
}

void VedUvoGamecontroller::GameOver() {
  if (gravitySaved_) Physics::Of(GetEngine()).SetGravity2D(_gravity);
  if (MainGameController* router = MainGameController::Find(GetEngine()))
    router->ShowGameOverScene(VedUvoHud->GetGameOverInfo());
}

void VedUvoGamecontroller::OnDestroy() {
  if (gravitySaved_) Physics::Of(GetEngine()).SetGravity2D(_gravity);
}

void VedUvoGameSceneController::OnSceneReady() {
  Log(" Input.gyro.enabled : {}", GetEngine().Input().gyroEnabled ? "True" : "False");
  SetScreenOrientation(GetEngine(), ScreenOrientation::LandscapeLeft);
  GetObject().Add<GameSounds>().Load(
      "veduvo/veduvosounds", {"VeduvoCoin", "VeduvoEnemyHit", "VedUvoPowerUpTaken", "VeduvoEnemyEat"});
  if (vedUvoGameController) vedUvoGameController->Init();
}

}  // namespace corvane
