/*
 * Runs a Simon-style memory game in which cubes light in a growing sequence and the player repeats
 * it by holding a pointer on them. Each physics step the pointer casts a ray from the camera and
 * hands the cube or board it meets to the run through callbacks. The run measures holds against
 * one shared start time, checks each move and pick, and lights cubes through the current board.
 * Input stays off while a turn coroutine shows the sequence, and a turn begins only after a hold
 * on the neutral centre. A mistake stops the pointer until the twist prompt reports back, then the
 * sequence starts afresh.
 */
#include "games/pointer/memory/memory.h"

#include "core/corvane_helper.h"
#include "engine/base/log.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "minigame/game_mix.h"
#include "minigame/game_sounds.h"
#include "minigame/router.h"
#include "minigame/services.h"

#include <algorithm>

namespace corvane {

const char* SimonToneName(SimonColor color) {
  switch (color) {
    case SimonColor::Blue:
      return "SimonSelectBlue";
    case SimonColor::Green:
      return "SimonSelectGreen";
    case SimonColor::Red:
      return "SimonSelectRed";
    case SimonColor::Yellow:
      return "SimonSelectYellow";
    case SimonColor::Pink:
      return "SimonSelectPink";
    case SimonColor::Violet:
      return "SimonSelectViolet";
    case SimonColor::Orange:
      return "SimonSelectOrange";
    case SimonColor::Brown:
      return "SimonSelectBrown";
    case SimonColor::NeutralZone:
      break;
  }
  return "";
}

// The neutral zone has no tone of its own and falls through to blue, so callers that need to tell
// the two apart must check the colour first.
GameSoundEfect SimonTone(SimonColor color) {
  using S = GameSoundEfect;
  switch (color) {
    case SimonColor::Blue:
      return S::SimonSelectBlue;
    case SimonColor::Green:
      return S::SimonSelectGreen;
    case SimonColor::Red:
      return S::SimonSelectRed;
    case SimonColor::Yellow:
      return S::SimonSelectYellow;
    case SimonColor::Pink:
      return S::SimonSelectPink;
    case SimonColor::Violet:
      return S::SimonSelectViolet;
    case SimonColor::Orange:
      return S::SimonSelectOrange;
    case SimonColor::Brown:
      return S::SimonSelectBrown;
    case SimonColor::NeutralZone:
      break;
  }
  return S::SimonSelectBlue;
}

namespace {

// Reverses SimonTone by trying the eight playable colours, values 0 to 7; NeutralZone is 8 and
// stays out of the search. SimonSelectRed, for example, matches at c = 2 and gives
// "SimonSelectRed".
const char* ToneOf(GameSoundEfect sound) {
  for (int c = 0; c < 8; ++c)
    if (SimonTone(static_cast<SimonColor>(c)) == sound) return SimonToneName(static_cast<SimonColor>(c));
  return "";
}

/// The lit glow: the colour it starts with, twice over.
corvane::Color Doubled(corvane::Color c) { return {c.r * 2, c.g * 2, c.b * 2, c.a}; }

}  // namespace

// ---- Cube -------------------------------------------------------------------------------------------------

void SimonCubeController::Init() {
  // A renderer on the cube's own object wins over one on a child. The glow read here is the
  // resting value that the light and flash tasks return to, so Init has to run while the cube is
  // unlit.
  renderer_ = GetObject().Get<MeshRenderer>();
  if (!renderer_) renderer_ = GetObject().GetInChildren<MeshRenderer>(true);
  if (renderer_) start_ = renderer_->emissionColor;
}

// Lit means that the glow differs from the resting one. Doubling black gives black, so a cube
// needs a start glow above zero for its light to show here.
bool SimonCubeController::IsLit() const { return renderer_ && !(renderer_->emissionColor == start_); }

void SimonCubeController::EmittCubeLight() {
  GameSounds::Play(*this, ToneOf(SimonSound));
  // The light and the flash share one task name, so a new one replaces whichever is running and
  // the two never write the glow in turns. Both work from start_, not from the current glow, so an
  // interrupted light cannot double twice.
  StopTask("light");
  StartTask(Light(), "light");
}

void SimonCubeController::EmittFirstCubeLight() {
  StopTask("light");
  StartTask(Flash(), "light");
}

Task SimonCubeController::Light() {
  if (!renderer_) co_return;
  renderer_->emissionColor = Doubled(start_);
  // Called once the glow is up and before the wait, so a listener sees the cube lit. The opening
  // flash does not call it.
  if (onLit) onLit(*this);
  co_await Seconds(kLightSeconds);
  renderer_->emissionColor = start_;
}

// Four blinks of 0.2 s on and 0.2 s off take 1.6 s in all.
Task SimonCubeController::Flash() {
  if (!renderer_) co_return;
  for (int i = 0; i < kFlashes; ++i) {
    renderer_->emissionColor = Doubled(start_);
    co_await Seconds(kFlashSeconds);
    renderer_->emissionColor = start_;
    co_await Seconds(kFlashSeconds);
  }
  renderer_->emissionColor = start_;
}

// ---- Board ------------------------------------------------------------------------------------------------

void SimonBoardController::Init() {
  for (SimonCubeController* cube : CubeControllers) cube->Init();
}

// Gives the first cube of the colour, or null when the board has none, so callers must check the
// result.
SimonCubeController* SimonBoardController::Find(SimonColor color) const {
  for (SimonCubeController* cube : CubeControllers)
    if (cube->Color == color) return cube;
  return nullptr;
}

void SimonBoardController::SelectCube(SimonColor color) {
  SimonCubeController* cube = Find(color);
  if (!cube) {
    Log("selected color cube not present");
    return;
  }
  cube->EmittCubeLight();
}

// One start sound covers the whole board, since the cubes flash without their tones.
void SimonBoardController::FlashAllCubes() {
  GameSounds::Play(*this, "SimonStartSound");
  for (SimonCubeController* cube : CubeControllers) cube->EmittFirstCubeLight();
}

// ---- Pointer ----------------------------------------------------------------------------------------------

void SimonInputController::Init(std::function<void(SimonCubeController&)> cubeSelectionCallback,
                                std::function<void()> pointerOnboard) {
  _cubeSelectionCallback = std::move(cubeSelectionCallback);
  _pointerOnboard = std::move(pointerOnboard);
  // An aim controller assigned beforehand is kept; the search on this object is only a fallback.
  if (!_aimcontroller) _aimcontroller = GetObject().Get<ScreenPositionAimController>();
  if (_aimcontroller) {
    _aimcontroller->Init();
    _aimcontroller->ChangeSpeed(kPointerSpeed);
    // The side margins keep the pointer to the board's square on a wide phone; on a squarer screen (a
    // tablet) they would leave it no room to reach the cubes, so it reaches across as far as up and down.
    TiltPointer& pointer = _aimcontroller->pointer;
    // The range is only ever widened. With y from -10 to 10 and x from -6 to 6, across is 10 and
    // middle 0, so x becomes -10 to 10; an x range of -15 to 15 stays as it is.
    const float across = (pointer.max.y - pointer.min.y) / 2, middle = (pointer.min.x + pointer.max.x) / 2;
    pointer.min.x = std::min(pointer.min.x, middle - across);
    pointer.max.x = std::max(pointer.max.x, middle + across);
  }
  _isActive = true;
  ResetCurserColor();
}

// Returns the hold image to a small white mark of scale 0.1, not to nothing, and keeps its alpha.
// The progress value is reset even when there is no image to draw it.
void SimonInputController::ResetCurserColor() {
  progress_ = kResetScale;
  if (!ProgressBar) return;
  ProgressBar->GetTransform().SetLocalScale(Vec3{kResetScale});
  if (auto* sprite = ProgressBar->Get<SpriteRenderer>()) sprite->tint = {1, 1, 1, sprite->tint.a};
}

void SimonInputController::UpdateProressBar(float value, SimonColor color) {
  progress_ = std::clamp(value, 0.0f, 1.0f);
  if (!ProgressBar) return;
  ProgressBar->GetTransform().SetLocalScale(Vec3{progress_});
  if (auto* sprite = ProgressBar->Get<SpriteRenderer>()) {
    // The colour's enum value is the index, so ColorList needs its nine entries in enum order,
    // with the neutral zone last at 8.
    const corvane::Color tint = ColorList[static_cast<size_t>(color)];
    sprite->tint = {tint.r, tint.g, tint.b, sprite->tint.a};
  }
}

void SimonInputController::ChangeInputSpeed(float speed) {
  if (_aimcontroller) _aimcontroller->ChangeSpeed(speed);
}

Vec2 SimonInputController::Position() const {
  const Vec3 p = GetTransform().Position();
  return {p.x, p.y};
}

// While inactive, the pointer neither casts nor moves. The ray uses the place set in the previous
// step, because the new aim position is copied in only at the end.
void SimonInputController::FixedUpdate() {
  if (!_isActive) return;
  Engine& engine = GetEngine();
  Object* cameraObject = GetScene().FindWithTag(Camera::kMainTag);
  Camera* camera = cameraObject ? cameraObject->Get<Camera>() : nullptr;
  if (camera) {
    // The ray from the camera through the pointer's point on the screen.
    const Vec2 screen = engine.Input().screenSize;
    // Projecting the pointer to a pixel and back at the near and far planes gives the two ends of
    // the ray, so it stops at the far plane.
    const Vec3 pixel = camera->WorldToScreen(GetTransform().Position(), screen);
    const Vec3 from = camera->ScreenToWorld({pixel.x, pixel.y}, camera->nearClip, screen);
    const Vec3 to = camera->ScreenToWorld({pixel.x, pixel.y}, camera->farClip, screen);
    if (auto hit = Physics::Of(engine).Raycast(from, math::Normalized(to - from), glm::length(to - from))) {
      Object& object = hit->collider->GetObject();
      // The board tag is tested before the cube component, and a hit on anything else is ignored,
      // which leaves the hold clock running.
      if (object.HasTag(simon_tags::kBoard)) {
        if (_pointerOnboard) _pointerOnboard();
      } else if (auto* cube = object.Get<SimonCubeController>()) {
        if (_cubeSelectionCallback) _cubeSelectionCallback(*cube);
      }
    }
  }
  if (_aimcontroller) {
    const Vec3 at = _aimcontroller->Position();
    // Only x and y follow the aim; the pointer keeps its own depth.
    GetTransform().SetPosition({at.x, at.y, GetTransform().Position().z});
  }
}

// ---- HUD --------------------------------------------------------------------------------------------------

void SimonHudController::Awake() {
  GameHUDController::Awake();
  InformText->SetText("");
}

void SimonHudController::Init(std::function<void()> gameOver) {
  UpdateScore(0);
  GameHUDController::Init(std::move(gameOver));
}

// ---- Run --------------------------------------------------------------------------------------------------

void SimonGameController::Init() {
  _score = 0;
  _isGamePlaying = true;
  _simonChoosenColors.clear();
  _playerChoosenColors.clear();
  // The callbacks below carry a handle and look the run up at each call, so one that arrives after
  // the run is gone does nothing.
  auto self = GetHandle<SimonGameController>();
  SimonInputController->Init(
      [self](SimonCubeController& cube) {
        if (auto* game = self.Get()) game->CubeUnderPointer(cube);
      },
      [self] {
        if (auto* game = self.Get()) game->PointerOnBoard();
      });
  _holdDuration = kHoldSeconds;
  SimonHudController->Init([self] {
    if (auto* game = self.Get()) {
      game->_isGamePlaying = false;
      game->GameOver();
    }
  });
  Run->OnReStartMenuInvoked.Subscribe(self.Weak().lock(), [self] {
    if (auto* game = self.Get()) game->RestartMenuOpened();
  });
  Run->playing = true;
  _currentLevel = 0;
  // Input must be on before the first turn, since CubeUnderPointer returns early without it and
  // the hold on the centre could not be counted.
  _enableInput = true;
  LoadBoard(0);
}

void SimonGameController::LoadBoard(int level) {
  // A level outside the list changes nothing and leaves the current board in place.
  if (level < 0 || level >= static_cast<int>(SimonData.size())) return;
  const corvane::SimonData& data = SimonData[static_cast<size_t>(level)];
  _currentDuration = data.Duration;
  _currentReward = data.Reward;
  if (SimonBoardController* old = board_.Get()) {
    // Off at once, so that no ray of this frame meets it before it is gone.
    old->GetObject().SetActive(false);
    old->GetObject().Destroy();
  }
  // Both handles refer to cubes of the old board, so they are dropped before the new one is used.
  // The colour sequence is left alone and carries over to the next board.
  _prevCube.Reset();
  _prevcurrectcube.Reset();
  if (data.BoardObject) {
    SimonBoardController& board = data.BoardObject(GetScene());
    board.Init();
    board_ = board.GetHandle<SimonBoardController>();
  }
  RecenterToNeutralArea();
}

void SimonGameController::RecenterToNeutralArea() {
  _isRecenterRequired = true;
  SimonHudController->UpdatehudText(kRecenterText);
}

// Between cubes the hold clock starts again, so a hold has to be unbroken on a cube.
void SimonGameController::PointerOnBoard() {
  _startTime = GetEngine().Time();
  SimonInputController->ResetCurserColor();
}

// Handles one step of the pointer over a cube. While a recentre is due, only a hold on the neutral
// centre counts; otherwise the cube is checked as a move and then, after a full hold, as a pick.
void SimonGameController::CubeUnderPointer(SimonCubeController& cube) {
  if (!_enableInput) return;
  const double now = GetEngine().Time();
  SimonCubeController* previous = _prevCube.Get();
  const auto progress = [&] {
    // A hold of 0.4 s out of 0.8 s fills the image to 0.5.
    SimonInputController->UpdateProressBar(static_cast<float>((now - _startTime) / _holdDuration),
                                           cube.Color);
  };
  if (_isRecenterRequired) {
    if (!previous) {
      _prevCube = cube.GetHandle<SimonCubeController>();
      return;
    }
    // The centre must be under the pointer now and at the last cube seen; any other cube restarts
    // the clock.
    if (cube.Color == SimonColor::NeutralZone && previous->Color == SimonColor::NeutralZone) {
      if (now - _startTime > _holdDuration) {
        _isRecenterRequired = false;
        SimonHudController->HideInfoText();
        Emit("recentred", cube.GetTransform().Position());
        turn_ = StartTask(MakeSimonTurn(), "turn");
      } else {
        progress();
      }
    } else {
      _startTime = now;
      SimonInputController->ResetCurserColor();
    }
    _prevCube = cube.GetHandle<SimonCubeController>();
    return;
  }
  if (_resetinputFlag) return;
  if (!previous) {
    _prevCube = cube.GetHandle<SimonCubeController>();
    return;
  }
  // Going back to the centre is never a mistake, so it is handled before the neighbour rule.
  if (cube.Color == SimonColor::NeutralZone) {
    ResetSelection();
  } else if (!IsNextNeibhour(cube)) {
    ResetSelection();
    ++wrongMoves_;
    Mistake(cube);
  } else if (cube.Color == previous->Color || previous->Color == SimonColor::NeutralZone) {
    // ResetSelection runs before the pick is handled, so the same hold cannot count twice.
    if (now - _startTime > _holdDuration) {
      ResetSelection();
      PlayerColorSelected(cube);
    } else {
      progress();
    }
  } else {
    ResetSelection();
  }
  // ResetSelection has just cleared this handle in several branches. Setting it again makes the
  // current cube the previous one when the input lock ends, which is how leaving the centre for
  // any cube is recognised.
  _prevCube = cube.GetHandle<SimonCubeController>();
}

// Allows a move to the due colour if it lies beside the last right pick, to that pick's own
// colour, to the colour already under the pointer, or to any cube from the centre. After red with
// green due, sliding straight from red to blue fails; reaching blue from the centre passes here
// and is judged only when the hold completes.
bool SimonGameController::IsNextNeibhour(const SimonCubeController& cube) const {
  const SimonCubeController* last = _prevcurrectcube.Get();
  const size_t next = _playerChoosenColors.size();
  if (last) {
    const auto& around = last->NeibghourColors;
    if (std::find(around.begin(), around.end(), cube.Color) != around.end() &&
        next < _simonChoosenColors.size() && _simonChoosenColors[next] == cube.Color)
      return true;
    if (last->Color == cube.Color) return true;
  }
  const SimonCubeController* previous = _prevCube.Get();
  return previous && (previous->Color == cube.Color || previous->Color == SimonColor::NeutralZone);
}

// Checking the newest pick is enough, because each earlier one was checked when it was made.
bool SimonGameController::IsPlayerColorSelectionCurrect() const {
  if (_playerChoosenColors.empty()) return true;
  const size_t i = _playerChoosenColors.size() - 1;
  return i < _simonChoosenColors.size() && _simonChoosenColors[i] == _playerChoosenColors[i];
}

void SimonGameController::PlayerColorSelected(SimonCubeController& cube) {
  // The cube lights before the pick is judged, so a wrong one lights too.
  if (SimonBoardController* board = Board()) board->SelectCube(cube.Color);
  _playerChoosenColors.push_back(cube.Color);
  if (!IsPlayerColorSelectionCurrect()) {
    ++wrongPicks_;
    Mistake(cube);
    return;
  }
  _prevcurrectcube = cube.GetHandle<SimonCubeController>();
  _score += _currentReward;
  SimonHudController->UpdateScore(_score);
  Emit("picked", cube.GetTransform().Position());
  if (_playerChoosenColors.size() < _simonChoosenColors.size()) return;
  Emit("sequence", cube.GetTransform().Position());
  if (_currentDuration <= static_cast<int>(_simonChoosenColors.size())) {
    _currentLevel += 1;
    if (_currentLevel < static_cast<int>(SimonData.size())) {
      ++levelChanges_;
      // LoadBoard already asks for the recentre, so this path returns without asking again.
      LoadBoard(_currentLevel);
      Emit("level", Vec3{0});
      return;
    }
  }
  RecenterToNeutralArea();
}

void SimonGameController::ResetSelection() {
  // Cancelling the pending call first makes every reset start a full 0.3 s lock; otherwise an
  // older timer could end the new lock early.
  CancelInvoke("reset input");
  _resetinputFlag = true;
  _prevCube.Reset();
  Invoke("reset input", kInputLockSeconds, [this] { ResetInputFlag(); });
  SimonInputController->ResetSelection();
}

void SimonGameController::ResetInputFlag() {
  _resetinputFlag = false;
  // The hold clock starts when the lock lifts, so a hold begun at a reset takes about 0.3 + 0.8 =
  // 1.1 s.
  _startTime = GetEngine().Time();
}

void SimonGameController::Mistake(const SimonCubeController& cube) {
  GameSounds::Play(*this, "SimonPlayWrongColorSelect");
  Emit("wrong", cube.GetTransform().Position());
  ActivateTwist();
}

void SimonGameController::ActivateTwist() {
  _isTwisteActive = true;
  // With the pointer inactive its physics step returns at once, so no cube can be picked during
  // the prompt.
  SimonInputController->_isActive = false;
  SimonInputController->ResetCurserColor();
  auto self = GetHandle<SimonGameController>();
  Run->ShowTwist([self](int points) {
    if (auto* game = self.Get()) game->TwistDone(points);
  });
}

void SimonGameController::TwistDone(int points) {
  // A prompt that ends after the run has stopped changes nothing.
  if (!_isGamePlaying) return;
  _isTwisteActive = false;
  _score += points;
  SimonHudController->UpdateScore(_score);
  SimonInputController->_isActive = true;
  // The level and board stay, but the empty sequence makes the next turn start again from a single
  // colour.
  _simonChoosenColors.clear();
  _playerChoosenColors.clear();
  Emit("twisted", Vec3{0});
  RecenterToNeutralArea();
}

Task SimonGameController::MakeSimonTurn() {
  ++turns_;
  _playerChoosenColors.clear();
  _enableInput = false;
  SimonInputController->ResetCurserColor();
  const std::vector<SimonColor>& colours = SimonData[static_cast<size_t>(_currentLevel)].SimonColorData;
  Random& random = GetEngine().GetRandom();
  for (;;) {
    const int index = random.Range(0, static_cast<int>(colours.size()));
    // The draw repeats until the index differs from the last one, trying once per frame. It
    // compares indices, not colours, and remembers the last index even after a mistake clears the
    // sequence.
    if (index == _previousID) {
      co_await NextFrame();
      continue;
    }
    _previousID = index;
    _simonChoosenColors.push_back(colours[static_cast<size_t>(index)]);
    break;
  }
  co_await Seconds(kTurnLeadSeconds);
  if (_simonChoosenColors.size() == 1) {
    if (SimonBoardController* board = Board()) board->FlashAllCubes();
    // The flash takes 1.6 s of these 2.5 s, which leaves about 0.9 s of quiet before the first
    // colour lights.
    co_await Seconds(kFirstColourSeconds);
    if (SimonBoardController* board = Board()) board->SelectCube(_simonChoosenColors.front());
    co_await Seconds(kFirstColourTailSeconds);
  } else {
    // A copy is shown because the task is suspended between colours, and a change to the member
    // vector would break the loop's iterators.
    const std::vector<SimonColor> shown = _simonChoosenColors;
    // Five colours take 5 × 0.45 = 2.25 s and six take 6 × 0.35 = 2.1 s. Both steps outlast the
    // 0.15 s light, so a cube goes dark before the next one lights.
    const double step = shown.size() >= static_cast<size_t>(kFastFrom) ? kFastStepSeconds : kStepSeconds;
    for (SimonColor colour : shown) {
      if (SimonBoardController* board = Board()) board->SelectCube(colour);
      co_await Seconds(step);
    }
  }
  _enableInput = true;
  turn_ = {};
}

void SimonGameController::RestartMenuOpened() {
  // Cleared first so that a twist prompt ending later finds the run stopped and adds no points.
  _isGamePlaying = false;
  SimonInputController->_isActive = false;
  if (turn_) StopTask(turn_);
  turn_ = {};
  SimonHudController->StopTime();
}

void SimonGameController::GameOver() {
  if (MainGameController* router = MainGameController::Find(GetEngine()))
    router->ShowGameOverScene(SimonHudController->GetGameOverInfo());
}

void SimonGameSceneController::OnSceneReady() {
  GetEngine().Input().gyroEnabled = true;
  SetScreenOrientation(GetEngine(), ScreenOrientation::LandscapeLeft);
  std::vector<std::string> sounds = {"SimonStartSound", "SimonPlayWrongColorSelect"};
  // Takes the names from SimonToneName, so the loaded sounds match the ones the cubes ask for; the
  // neutral zone is left out.
  for (int c = 0; c < 8; ++c) sounds.emplace_back(SimonToneName(static_cast<SimonColor>(c)));
  GetObject().Add<GameSounds>().Load("simonsays/simonsounds", sounds);
  if (Game) Game->Init();
}

}  // namespace corvane
