/*
 * Runs a game in which tilting the device rolls a ball through a maze from one collectable to the
 * next. The scene controller starts the run, which places a maze and then connects the HUD, the
 * ball and the input with callbacks. In a fixed step the tilt becomes a force on the ball;
 * touching a collectable reports to the run, which scores it at once or first asks for a twist to
 * both sides, during which tilt is ignored. Once a maze's last collectable is taken, the run
 * replaces the maze with one walked the other way. The 2D gravity is zero while the run lasts and
 * is put back at its end.
 */
#include "games/pointer/rollingmaze/rolling_maze.h"

#include "core/audio.h"
#include "core/stored_preferences.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/scene/engine.h"
#include "engine/scene/hierarchy.h"
#include "engine/scene/scene.h"
#include "minigame/game_mix.h"
#include "minigame/game_sounds.h"
#include "minigame/router.h"
#include "minigame/services.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

bool InMix(const Component& from) {
  RunServices* services = from.GetEngine().GetService<RunServices>();
  return services && InGameMix(services->Run());
}

}  // namespace

// A triangle wave with a period of 1.2 s: 0.5 at the start, 0.8 after 0.3 s, 1.1 at the peak after
// 0.6 s, then down the same way, so 0.8 again at 0.9 s. Being a function of time alone, it keeps
// different sprites in step.
float MazePulseAlpha(double seconds) {
  constexpr double kRise = 0.6;
  const double phase = std::fmod(seconds, 2 * kRise);
  const double wave = phase < kRise ? phase : 2 * kRise - phase;
  return static_cast<float>(0.5 + wave);
}

// The origin is the middle of cell 0, 0, so rounding finds the nearest cell. With a cell of 2, x =
// 5 from the origin gives 2.5 and rounds to 3; points outside the maze are clamped to its border
// cells. Needs at least one column and one row, or the clamp has crossed bounds.
std::pair<int, int> MazeGrid::CellOf(Vec2 point) const {
  const Vec2 local = (point - origin) / cell;
  const int c = std::clamp(static_cast<int>(std::lround(local.x)), 0, columns - 1);
  const int r = std::clamp(static_cast<int>(std::lround(local.y)), 0, rows - 1);
  return {c, r};
}

// ---- Pulse and collectables -------------------------------------------------------------------------------

void MazeSpriteAlphaEffect::Update() {
  if (_spriteRenderer) _spriteRenderer->tint = color.WithAlpha(MazePulseAlpha(GetEngine().Time()));
}

// One normal and one twist collectable serve the whole maze, so this has to undo what the last
// pick did: the sprite and gem hidden by Room, and the object switched off on collection.
void MazeCollectable::Reset() {
  GetTransform().SetLocalScale(Vec3{1});
  color = Color{1, 1, 1};
  if (SpriteRenderer) SpriteRenderer->GetObject().SetActive(true);
  if (Gem) Gem->SetActive(true);
  GetObject().SetActive(true);
}

void MazeCollectable::MakeRoomForTwist(std::function<void()> action) {
  _iszoomed = false;
  StartTask(Room(std::move(action)), "room");
}

// The action is taken by value so that it lives in the coroutine's frame while it waits. The wait
// of one frame moves the hiding and the callback out of the physics trigger that asked for them.
Task MazeCollectable::Room(std::function<void()> action) {
  co_await NextFrame();
  if (SpriteRenderer) SpriteRenderer->GetObject().SetActive(false);
  if (Gem) Gem->SetActive(false);
  if (action) action();
}

void MazeCollectable::Update() {
  if (!_iszoomed && SpriteRenderer)
    SpriteRenderer->tint = color.WithAlpha(MazePulseAlpha(GetEngine().Time()));
  // The gem turns slowly and floats over the floor: it is alive while it waits.
  if (Gem) {
    const float t = static_cast<float>(GetEngine().Time());
    Gem->GetTransform().SetLocalEuler({0, 0, t * 90});
    Gem->GetTransform().SetLocalPosition({0, 0, -0.4f * std::sin(t * 3)});
  }
}

// ---- Maze -----------------------------------------------------------------------------------------------

void MazeMazeController::Init(int direction, std::function<void(int)> callback) {
  GameSounds::PlayMusic(GameSoundEfect::MightyMazeBGM, CorvaneMusic::MightyMaze, "MightyMazeBGM");
  _callback = std::move(callback);
  _direction = direction;
  _isforward = direction == 1;
  _activeId = _isforward ? 0 : kSteps - 1;
  _refPoints = PointsParent ? ActiveSelfAndDescendants(*PointsParent) : std::vector<Object*>{};
  stored::SetInt(maze_prefs::kBackground, static_cast<int>(ColorCode));
  GenerateCollectablePositions();
  Scene& scene = GetScene();
  if (NormalCollectable) {
    MazeCollectable& normal = NormalCollectable(scene);
    normal.Reset();
    normal.GetObject().SetActive(false);
    _collactableObject = normal.GetHandle<MazeCollectable>();
  }
  if (TwistCollectable) {
    MazeCollectable& twist = TwistCollectable(scene);
    twist.Reset();
    twist.GetObject().SetActive(false);
    _twistcollectableObject = twist.GetHandle<MazeCollectable>();
  }
  if (CollectEffect) {
    Object& effect = CollectEffect(scene);
    effect.SetActive(false);
    _effectObject = effect.GetHandle();
  }
  GenerateCollectable();
}

// Draws one point index per band, so the collectables lie spread along the list. Band 1 covers 1
// to kBand, band 2 kBand + 1 to 2 * kBand, and so on, which leaves index 0 outside the bands.
void MazeMazeController::GenerateCollectablePositions() {
  _activeRefIDs.clear();
  Random& random = GetEngine().GetRandom();
  const int points = static_cast<int>(_refPoints.size());
  for (int band = 1; band <= kSteps; ++band) {
    const int low = kBand * band - (kBand - 1), high = kBand * band;
    // A band with no point below the count would never end: the template guarantees one, and a band
    // that lacks it takes its highest point there is.
    if (low >= points) {
      _activeRefIDs.push_back(points - 1);
      continue;
    }
    int r = 0;
    do {
      r = random.Range(low, high + 1);
    } while (r >= points || std::find(_activeRefIDs.begin(), _activeRefIDs.end(), r) != _activeRefIDs.end() ||
             r == _lastActiveid);
    _activeRefIDs.push_back(r);
  }
}

void MazeMazeController::GenerateCollectable() {
  if (Object* effect = _effectObject.Get()) effect->SetActive(false);
  if ((_isforward && _activeId > kSteps - 1) || (!_isforward && _activeId < 0)) {
    // Passes on the opposite direction, so a maze walked forward is followed by one walked back.
    // The receiver destroys this maze's object, so nothing here may touch members after the call.
    if (_callback) _callback(_isforward ? -1 : 1);
    return;
  }
  const int pick = GetEngine().GetRandom().Range(0, kSteps);
  // The last point of a walk gets the twist collectable whatever the draw; elsewhere it comes when
  // the draw gives 2, one chance in kSteps.
  const bool last = _activeId == (_isforward ? kSteps - 1 : 0);
  MazeCollectable* chosen = (pick == 2 || last) ? _twistcollectableObject.Get() : _collactableObject.Get();
  const int ref = _activeRefIDs[static_cast<size_t>(_activeId)];
  if (chosen) {
    chosen->Reset();
    const Vec3 at = _refPoints[static_cast<size_t>(ref)]->GetTransform().Position();
    chosen->GetTransform().SetPosition(at);
    _activeObject = chosen->GetHandle<MazeCollectable>();
    if (onEvent) onEvent("shown", at);
  }
  _lastActiveid = ref;
  _activeId += _isforward ? 1 : -1;
}

// Hides the collectable, puts the effect in its place and leaves it up until GenerateCollectable
// switches it off. The next one comes through Invoke, which GamePaused cancels so that nothing
// appears after the run has stopped.
void MazeMazeController::OnObjectCollected() {
  Vec3 at{0};
  if (MazeCollectable* active = _activeObject.Get()) {
    at = active->GetTransform().Position();
    active->GetObject().SetActive(false);
  }
  if (Object* effect = _effectObject.Get()) {
    effect->GetTransform().SetPosition(at);
    effect->SetActive(true);
  }
  GameSounds::Play(*this, "FunRunnerTurn");
  if (onEvent) onEvent("collected", at);
  Invoke("next", kNextSeconds, [this] { GenerateCollectable(); });
}

Vec3 MazeMazeController::GetStartPos() const {
  const Object* start = _direction == 1 ? StartPos : InverseStartPos;
  return start ? start->GetTransform().Position() : Vec3{0};
}

void MazeMazeController::TwistActiveObject(float z) {
  if (MazeCollectable* active = _activeObject.Get()) active->GetTransform().SetLocalEuler({0, 0, z});
}

// The collectables and the effect were made through factories that take the scene, so they are
// removed here with the maze. The handles give null for one that is already gone.
void MazeMazeController::OnDestroy() {
  if (MazeCollectable* c = _collactableObject.Get()) c->GetObject().Destroy();
  if (MazeCollectable* c = _twistcollectableObject.Get()) c->GetObject().Destroy();
  if (Object* effect = _effectObject.Get()) effect->Destroy();
}

// ---- Ball -----------------------------------------------------------------------------------------------

void MazeBallController::Init(Vec3 position, std::function<void(MazeCollectableType)> collectableCallback) {
  if (!_r) _r = GetObject().Get<Rigidbody2D>();
  if (!_collider) _collider = GetObject().Get<Collider>();
  Place(position);
  EnableBall();
  _collectableCallback = std::move(collectableCallback);
  if (_r) _r->SetMass(kMass);
}

void MazeBallController::MakeMovement(Vec2 force) {
  if (_r) _r->AddForce(force * GetEngine().FixedDeltaTime() * _forceConstant);
}

void MazeBallController::SetDrag(float value) {
  if (_r) _r->SetDrag(_dragConstant * value);
}

void MazeBallController::UpdateBallPos(Vec3 position) {
  Place(position);
  EnableBall();
}

void MazeBallController::StopMovement() {
  if (!_r) return;
  _r->SetVelocity({0, 0});
  _r->SetKinematic(true);
}

void MazeBallController::EnableBall() {
  if (Visual) Visual->SetActive(true);
}

void MazeBallController::Place(Vec3 position) {
  // A dynamic body follows its transform at once: the ball is put there, not pushed there.
  GetTransform().SetPosition({position.x, position.y, GetTransform().Position().z});
  // Without this, LateUpdate would take the jump for a way rolled and spin the drawing.
  lastDrawn_ = GetTransform().Position();
}

void MazeBallController::OnTriggerEnter(Collider& other) {
  if (!other.GetObject().HasTag(maze_tags::kCollectable)) return;
  auto* collectable = other.GetObject().Get<MazeCollectable>();
  if (!collectable) return;
  if (collectable->GetCollectableType() == MazeCollectableType::Normal) {
    if (_collectableCallback) _collectableCallback(MazeCollectableType::Normal);
    return;
  }
  // A twist holds the ball where it is: the speed is cleared, its drawing is hidden, and the
  // report waits for the collectable to make room. A normal one is reported at once above.
  if (_r) _r->SetVelocity({0, 0});
  if (Visual) Visual->SetActive(false);
  // The callback runs a frame later, when the ball may be gone, so it holds a handle and checks
  // it.
  auto self = GetHandle<MazeBallController>();
  collectable->MakeRoomForTwist([self] {
    MazeBallController* ball = self.Get();
    if (ball && ball->_collectableCallback) ball->_collectableCallback(MazeCollectableType::Twist);
  });
}

void MazeBallController::OnCollisionEnter(const Collision& collision) {
  if (!onBump || !collision.collider || !collision.collider->GetObject().HasTag(maze_tags::kWall)) return;
  const Vec3 at = collision.contacts.empty() ? GetTransform().Position() : collision.contacts.front().point;
  // The share of the speed that goes straight into the wall: with a relative velocity of (3, 4)
  // and a normal of (0, 1) it is 4, and a ball sliding along the wall gives 0.
  onBump(std::abs(glm::dot(collision.relativeVelocity, collision.normal)), at);
}

void MazeBallController::LateUpdate() {
  // The ball rolls: its drawing turns about the axis across its way by the distance it went.
  if (!Visual) return;
  const Vec3 now = GetTransform().Position();
  const Vec3 moved = now - lastDrawn_;
  lastDrawn_ = now;
  const float distance = glm::length(Vec2{moved.x, moved.y});
  if (distance < 1e-4f) return;
  const float radius = std::max(0.1f, Visual->GetTransform().LocalScale().x * 0.5f);
  const Vec3 axis = glm::normalize(Vec3{-moved.y, moved.x, 0});
  // Arc length over radius is the angle in radians: 1 unit along x with a radius of 2 turns 0.5
  // rad about the y axis. The sign makes the side at -z move with the ball.
  const Quat turn = glm::angleAxis(-distance / radius, axis);
  Transform& t = Visual->GetTransform();
  t.SetRotation(glm::normalize(turn * t.Rotation()));
}

// ---- Board input ----------------------------------------------------------------------------------------

void MazeInputController::Init(std::function<void(Vec2)> movement, std::function<void(float)> rotation) {
  _inputCallback = std::move(movement);
  _rotationCallback = std::move(rotation);
  _isGamePlaying = true;
  _twistAngle = 7.75f;
  GetEngine().Input().gyroEnabled = true;
}

// Angles are measured from the attitude at this moment, so the player can twist from however the
// device is held. While _needtwist is set, FixedUpdate sends no force.
void MazeInputController::MakeTwist(std::function<void()> action) {
  _needtwist = true;
  _twistflag = false;
  _initialRotaion = _twistRotation = GetEngine().Input().attitudeEuler;
  _twistCallback = std::move(action);
}

// Brings the difference into -180 to 180, for a twist across the 0/360 seam: from 350 to 10 the
// raw 340 becomes -20, and from 10 to 350 the raw -340 becomes 360 - 340 = 20.
float MazeInputController::UpdateAngleValue(float z) const {
  float t = _initialRotaion.z - z;
  if (t < -180) t = 360 - std::abs(t);
  if (t > 180) t = t - 360;
  return t;
}

void MazeInputController::FixedUpdate() {
  if (!_isGamePlaying || !_inputCallback || _needtwist) return;
  const Vec3 acc = GetEngine().Input().acceleration;
  _inputCallback({acc.x * g, acc.y * g});
}

void MazeInputController::Update() {
  // Once the run has stopped (the restart menu) nothing more is twisted.
  if (!_needtwist || !_isGamePlaying) return;
  _twistRotation = GetEngine().Input().attitudeEuler;
  const float t = UpdateAngleValue(_twistRotation.z);
  // The flags hold once set, so the two sides can come in either order and need not be held.
  if (std::abs(t) >= _twistAngle) {
    // As the board has always reported it: a positive difference marks the left side.
    if (t > 0)
      _isleftTwistComplete = true;
    else
      _isrightTwistComplete = true;
  }
  // Both flags stay set until ResetTwist, so their test is true again in each frame of the wait;
  // _twistflag makes sure the reset is scheduled once.
  if (_isleftTwistComplete && _isrightTwistComplete && !_twistflag) {
    _twistflag = true;
    Invoke("reset twist", kResetSeconds, [this] { ResetTwist(); });
  }
  if (_rotationCallback) _rotationCallback(t);
}

void MazeInputController::ResetTwist() {
  if (!_isGamePlaying) return;
  // State is cleared before the action runs, and the action is moved into a local first, so it may
  // ask for another twist without its function being overwritten while it runs.
  _needtwist = false;
  _isleftTwistComplete = _isrightTwistComplete = false;
  if (auto action = std::move(_twistCallback)) action();
}

// ---- Settings panel -------------------------------------------------------------------------------------

void MazeSettingsPanelController::Init(std::function<void()> hide, std::function<void(float)> friction,
                                       std::function<void(float)> twist) {
  // The handlers go in before the first SetValue so that the number beside each slider is filled
  // in too. A missing key is first written with its default, so the read after it finds a value.
  FrictionSlider->ValueChanged.Subscribe([this](float v) { OnFrictionSliderValueChanged(v); });
  PreferencesStore* store = stored::Preferences();
  if (store && !store->HasKey(maze_prefs::kFriction))
    store->SetFloat(maze_prefs::kFriction, kDefaultFriction);
  FrictionSlider->SetValue(store ? store->GetFloat(maze_prefs::kFriction) : kDefaultFriction);
  TwistSlider->ValueChanged.Subscribe([this](float v) { OnTwistSliderValueChanged(v); });
  if (store && !store->HasKey(maze_prefs::kTwistAngle))
    store->SetFloat(maze_prefs::kTwistAngle, kDefaultTwist);
  TwistSlider->SetValue(store ? store->GetFloat(maze_prefs::kTwistAngle) : kDefaultTwist);
  HidesliderPanelButton->Clicked.Subscribe([this] { onHidePanelClicked(); });
  // Only now: setting the sliders above must not reach the ball.
  _hidecallback = std::move(hide);
  _frictionCallabck = std::move(friction);
  _twistCallabck = std::move(twist);
}

void MazeSettingsPanelController::OnFrictionSliderValueChanged(float v) {
  if (_frictionCallabck) _frictionCallabck(v);
  stored::SetFloat(maze_prefs::kFriction, v);
  FrictionText->SetText(fmt::format("{:.2f}", v));
}

void MazeSettingsPanelController::OnTwistSliderValueChanged(float v) {
  if (_twistCallabck) _twistCallabck(v);
  stored::SetFloat(maze_prefs::kTwistAngle, v);
  TwistText->SetText(fmt::format("{:.2f}", v));
}

// ---- HUD ------------------------------------------------------------------------------------------------

MightyMazeHudController::MightyMazeHudController() {
  SetLayout("rollingmaze/MightyMazeHud");
  WidgetSet& w = Widgets();
  WorkOutText = &w.Add<Text>("WorkOutText");
  WorkOutText->SetText("Roll to the glowing gem");
  InformationBgImage = InfoTextBox;
  SettingsButton = &w.Add<Button>("SettingsButton");
  SettingsButton->SetText("Settings");
  SettingsPanelObject = &w.Add<Image>("SettingsPanel");
  SettingsPanelObject->SetVisible(false);
  // Blue, orange and brown schemes: the box behind the information and the HUD's figures.
  InformationBgSpriteList = {Color::Hex(0x1C4E8A), Color::Hex(0xB4531A), Color::Hex(0x5C3A1E)};
  TextColorList = {Color::Hex(0xBFE6FF), Color::Hex(0xFFD9A8), Color::Hex(0xF2DEC0)};
}

void MightyMazeHudController::Awake() {
  GameHUDController::Awake();
  InformText->SetText("");
  auto& panel = GetObject().Add<MazeSettingsPanelController>();
  WidgetSet& w = Widgets();
  panel.HidesliderPanelButton = &w.Add<Button>("HideSettings");
  panel.HidesliderPanelButton->SetText("Close");
  panel.FrictionSlider = &w.Add<Slider>("FrictionSlider");
  panel.FrictionSlider->SetRange(0, 1);
  panel.FrictionText = &w.Add<Text>("FrictionText");
  panel.TwistSlider = &w.Add<Slider>("TwistSlider");
  panel.TwistSlider->SetRange(5, 20);
  panel.TwistText = &w.Add<Text>("TwistText");
  SettingsPanel = &panel;
  RunServices* services = GetEngine().GetService<RunServices>();
  // In a mix the text starts with the mix's score instead of waiting for this game's first points.
  if (services && InGameMix(services->Run()))
    if (GameMixController* mix = GameMixController::Find(GetEngine()))
      ScoreText->SetText(std::to_string(mix->MixInfo().Score));
}

void MightyMazeHudController::Init(MazeHudColorCode colorCode, std::function<void(float)> friction,
                                   std::function<void(float)> twist, std::function<void()> gameOver) {
  GameHUDController::Init(std::move(gameOver));
  UpdateColor(colorCode);
  SettingsPanelObject->SetVisible(false);
  // SettingsPanel is made in Awake, so that has to have run.
  SettingsPanel->Init([this] { onHideSettingsClicked(); }, std::move(friction), std::move(twist));
  SettingsButton->Clicked.Subscribe([this] { OnSettingButtonClicked(); });
}

void MightyMazeHudController::UpdateColor(MazeHudColorCode code) {
  const auto i = static_cast<size_t>(code);
  if (i < InformationBgSpriteList.size()) InformationBgImage->SetTint(InformationBgSpriteList[i]);
  if (i < TextColorList.size()) {
    ScoreText->SetTint(TextColorList[i]);
    WorkOutText->SetTint(TextColorList[i]);
  }
}

void MightyMazeHudController::UpdateScore(int score) {
  GameHUDController::UpdateScore(score);
  _collectablepoint = (_collectablepoint + 1) % 5;
}

void MightyMazeHudController::EnableIndicator() {
  if (IndicatorController) IndicatorController->ShowIndicator();
}

void MightyMazeHudController::DisableIndicator() {
  if (IndicatorController) IndicatorController->HideIndicator();
}

void MightyMazeHudController::UpdateTwistHudAngle(float angle) {
  if (!IndicatorController) return;
  if (angle < 0)
    IndicatorController->LeftIndicatorProgress(angle);
  else
    IndicatorController->RightIndicatorProgress(angle);
}

void MightyMazeHudController::OnSettingButtonClicked() {
  SettingsPanelObject->SetVisible(true);
  SettingsButton->SetVisible(false);
}

void MightyMazeHudController::onHideSettingsClicked() {
  SettingsPanelObject->SetVisible(false);
  SettingsButton->SetVisible(true);
}

// ---- Run ------------------------------------------------------------------------------------------------

void MazeGamecontroller::Init() {
  _score = 0;
  // Gravity belongs to the engine's physics and not to this scene, so the old value is kept for
  // GameOver and OnDestroy to put back. It is zero in play because the push comes from the tilt.
  Physics& physics = Physics::Of(GetEngine());
  _gravity = physics.Gravity2D();
  gravitySaved_ = true;
  physics.SetGravity2D({0, 0});
  const int count = static_cast<int>(MazeObjects.size());
  int index = std::clamp(stored::Int(maze_prefs::kPreviousMaze, 0), 0, std::max(0, count - 1));
  if (InMix(*this)) index = SetGamemixMazeLevel();
  stored::SetInt(maze_prefs::kPreviousMaze, index);
  SetUpMaze(index, 1);
  MazeMazeController* maze = Maze();
  auto ball = BallController->GetHandle<MazeBallController>();
  MightyMazeHud->Init(
      maze ? maze->GetColorCode() : MazeHudColorCode::Blue,
      [ball](float v) {
        if (MazeBallController* b = ball.Get()) b->SetDrag(v);
      },
      [input = InputController](float v) { input->SetTwistAngle(v); }, [this] { GameOver(); });
  BallController->Init(_startPos, [this](MazeCollectableType type) { Collectable(type); });
  InputController->Init([this](Vec2 force) { MakeBallMovement(force); },
                        [this](float angle) { TwistFunction(angle); });
  if (Run) {
    Run->playing = true;
    Run->OnReStartMenuInvoked.Subscribe([this] { GamePaused(); });
  }
}

// Steps through the mazes in order from one mix run to the next and wraps round: with 3 mazes a
// stored 2 becomes 3 and then 0. The first time, with no key, it is 0.
int MazeGamecontroller::SetGamemixMazeLevel() {
  const int count = static_cast<int>(MazeObjects.size());
  int level = 0;
  if (PreferencesStore* store = stored::Preferences(); store && store->HasKey(maze_prefs::kMixLevel)) {
    level = store->GetInt(maze_prefs::kMixLevel) + 1;
    if (level >= count) level = 0;
  }
  stored::SetInt(maze_prefs::kMixLevel, level);
  return level;
}

void MazeGamecontroller::SetUpMaze(int index, int direction) {
  MazeMazeController& maze = MazeObjects[static_cast<size_t>(index)](GetScene());
  // Has to come before Init, which reads the points' world positions to place the first
  // collectable.
  maze.GetTransform().SetPosition(Vec3{0});
  MazeController = maze.GetHandle<MazeMazeController>();
  maze.Init(direction, [this](int next) { GenerateNewMaze(next); });
  _startPos = maze.GetStartPos();
}

// Called by the old maze from inside GenerateCollectable. Draws until the index differs from the
// previous maze; with a single maze that may never happen, so the count check ends the loop after
// one draw.
void MazeGamecontroller::GenerateNewMaze(int direction) {
  if (MazeMazeController* old = Maze()) old->GetObject().Destroy();
  const int count = static_cast<int>(MazeObjects.size());
  const int previous = stored::Int(maze_prefs::kPreviousMaze, 0);
  int index = 0;
  do {
    index = GetEngine().GetRandom().Range(0, count);
  } while (index == previous && count > 1);
  stored::SetInt(maze_prefs::kPreviousMaze, index);
  SetUpMaze(index, direction);
  BallController->UpdateBallPos(_startPos);
  if (MazeMazeController* maze = Maze()) MightyMazeHud->UpdateColor(maze->GetColorCode());
  ++mazesDone_;
  Emit("maze", _startPos);
}

void MazeGamecontroller::MakeBallMovement(Vec2 force) { BallController->MakeMovement(force); }

// A touch that arrives after the run has stopped scores nothing. A twist collectable pays nothing
// yet either: it opens the prompt, and TwistDone adds the points when both sides are done.
void MazeGamecontroller::Collectable(MazeCollectableType type) {
  if (!InputController->_isGamePlaying) return;
  MazeMazeController* maze = Maze();
  const Vec3 at = maze && maze->Active() ? maze->Active()->GetTransform().Position() : Vec3{0};
  if (type == MazeCollectableType::Normal) {
    _score += _collectableScore;
    ++collected_;
    if (maze) maze->OnObjectCollected();
    MightyMazeHud->UpdateScore(_score);
    return;
  }
  MightyMazeHud->UpdatehudText(MightyMazeHudController::kTwistText);
  MightyMazeHud->EnableIndicator();
  Emit("twist", at);
  InputController->MakeTwist([this] { TwistDone(); });
}

void MazeGamecontroller::TwistDone() {
  Invoke("ball back", kBallBackSeconds, [this] { BallController->EnableBall(); });
  MazeMazeController* maze = Maze();
  const Vec3 at = maze && maze->Active() ? maze->Active()->GetTransform().Position() : Vec3{0};
  if (maze) maze->OnObjectCollected();
  MightyMazeHud->DisableIndicator();
  _score += _twistCollectableScore;
  ++collected_;
  ++twistsDone_;
  MightyMazeHud->HideInfoText();
  MightyMazeHud->UpdateScore(_score);
  Emit("twisted", at);
}

// CancelInvoke drops this object's and the maze's pending calls, the ball's return and the next
// collectable. The input's own delayed ResetTwist is not cancelled here, but it checks
// _isGamePlaying, so clearing that flag stops it as well.
void MazeGamecontroller::GamePaused() {
  InputController->_isGamePlaying = false;
  MightyMazeHud->GamePaused();
  BallController->StopMovement();
  CancelInvoke();
  if (MazeMazeController* maze = Maze()) maze->CancelInvoke();
}

void MazeGamecontroller::GameOver() {
  if (gravitySaved_) Physics::Of(GetEngine()).SetGravity2D(_gravity);
  InputController->_isGamePlaying = false;
  if (MainGameController* router = MainGameController::Find(GetEngine()))
    router->ShowGameOverScene(MightyMazeHud->GetGameOverInfo());
}

void MazeGamecontroller::OnDestroy() {
  if (gravitySaved_) Physics::Of(GetEngine()).SetGravity2D(_gravity);
}

void MazeGameSceneController::OnSceneReady() {
  // A second call would subscribe the callbacks in Init twice, so it is turned away.
  if (started_) return;
  started_ = true;
  GetEngine().Input().gyroEnabled = true;
  SetScreenOrientation(GetEngine(), ScreenOrientation::LandscapeLeft);
  GetObject().Add<GameSounds>().Load(
      "mightymaze/mightymazesounds",
      {"FunRunnerTurn", "MazeTwistGem", "MazeTwistDone", "MazeBump", "MazeNext"});
  if (mazeGameController) mazeGameController->Init();
}

}  // namespace corvane
