// The run: scores, lives, recovery stages, respawns, the environment swap, and the HUD.

#include "core/audio.h"
#include "engine/scene/engine.h"
#include "games/arcade/spaceescape/spaceescape.h"
#include "minigame/game_sounds.h"
#include "minigame/look.h"
#include "minigame/router.h"
#include "minigame/services.h"
#include "minigame/tuning_panel.h"

#include <algorithm>

namespace corvane {
namespace {

// The GameSounds component is looked up anew on each call, through the engine of whichever
// component asks. With none in the scene the call does nothing, so the game logic can call this
// without a check of its own.
void Play(const Component& any, const std::string& name) {
  if (auto* sounds = any.GetEngine().FindComponent<GameSounds>()) sounds->Play(name);
}

// Locks both axes and the turn of a 2D body. The recovery stage sets it together with a kinematic
// body to hold the spaceman still. SquatPulseFn has to replace it before a jump, because the
// frozen Y would otherwise keep him in place.
constexpr unsigned kFrozen = kFreezePositionX | kFreezePositionY | kFreezeRotationZ;

}  // namespace

// ---- Kill zone and respawn floor --------------------------------------------------------------------------

void S_E_PBaseColliderController::OnTriggerEnter(Collider& other) {
  // Sorts what the climbing view leaves behind, by tag and in a fixed order. The spaceman comes
  // first and costs a life through _gameOverCallback, which Init points at FallMiss; he is not
  // disabled, since he comes back.
  Object& o = other.GetObject();
  if (o.HasTag(se_tags::kPlayer)) {
    Play(*this, "VeduvoCoin");
    if (_gameOverCallback) _gameOverCallback();
    return;
  }
  // The spaceman's second trigger and the respawn floors pass through here as well. They are used
  // again later in the run, so they must keep their colliders and stay out of the pool handling
  // below.
  if (o.HasTag(se_tags::kMarker) || o.HasTag(se_tags::kEndPoint) || o.HasTag(se_tags::kStartpos)) return;
  // Charging pads carry no S_E_PNodes that could be reset, so they are destroyed instead of being
  // handed back.
  if (o.HasTag(se_tags::kUsedPad) || o.HasTag(se_tags::kPad)) {
    o.Destroy();
    return;
  }
  // The collider goes off before the node is handed back, so the same object is not reported again
  // on its way. Something without S_E_PNodes, such as a chunk's generation line, just ends up with
  // its collider off.
  other.SetEnabled(false);
  if (auto* node = o.Get<S_E_PNodes>(); node && _resetCallback) _resetCallback(*node);
}

void S_E_PBasePlatform::OnTriggerEnter(Collider& other) {
  // Clears the space around a respawn floor at the moment the floor meets the column, so that the
  // returning spaceman does not land among platforms or fall straight into a black hole.
  Object& o = other.GetObject();
  if (o.HasTag(se_tags::kNode)) {
    auto* node = o.Get<S_E_PNodes>();
    if (!node) return;
    if (node->nodetypePro == NodetypePro::Squat) {
      const Vec3 p = o.GetTransform().Position();
      // Movement is stopped before the pad is set aside, since a pad that still moved could leave
      // the place it is given here. Height and depth stay as they were.
      node->_isMove = false;
      o.GetTransform().SetPosition({4.06f, p.y, p.z});
    } else if (IsPlatform(node->nodetypePro)) {
      node->ResetPosition();
    }
  } else if (o.HasTag(se_tags::kCollectable) || o.HasTag(se_tags::kBlackHole) ||
             o.HasTag(se_tags::kJetPack)) {
    const Vec3 p = o.GetTransform().Position();
    // Pick-ups and black holes are pushed out sideways and keep their height. At x = -10 they are
    // still inside the kill zone's 240 unit width, so they are collected as usual once the view
    // has climbed past them.
    o.GetTransform().SetPosition({-10, p.y, p.z});
  }
}

// ---- Lives and HUD ----------------------------------------------------------------------------------------

void S_E_PLifeController::LifeGone(int type) {
  // Hides the icons from 0 up to and including `type`, not just one of them: LifeGone(1) hides
  // Life1 and Life2, and LifeGone(2) clears the row. Repeating a call changes nothing, and a value
  // outside 0 to 2 is ignored.
  if (type < 0 || type > 2) return;
  for (int i = 0; i <= type; ++i)
    if (lifeObject[static_cast<size_t>(i)]) lifeObject[static_cast<size_t>(i)]->SetVisible(false);
}

void S_E_PLifeController::ResetLifeUI() {
  for (Image* life : lifeObject)
    if (life) life->SetVisible(true);
}

int S_E_PLifeController::Shown() const {
  return static_cast<int>(
      std::count_if(lifeObject.begin(), lifeObject.end(), [](const Image* i) { return i && i->Visible(); }));
}

void S_E_PHUDScreen::Awake() {
  // The base HUD is set up first, then the extra widgets go on a panel of their own beside it. The
  // run's Init uses these pointers without checking them, so they must be filled before Init is
  // called.
  GameHUDController::Awake();
  Object& extras = GetScene().Create("SpaceEscapeExtras", GetObject().Parent());
  auto& panel = extras.Add<UiPanel>();
  panel.SetLayout("spaceescape/SpaceEscapeExtras");
  WidgetSet& w = panel.Widgets();
  for (size_t i = 0; i < Lives.lifeObject.size(); ++i)
    Lives.lifeObject[i] = &w.Add<Image>("Life" + std::to_string(i + 1));
  Instruction.InstructionScreen = &w.Add<Image>("InstructionScreen");
  Instruction.InstructionScreen->SetVisible(false);
  Instruction.insText = &w.Add<Text>("insText");
  Instruction.ProgressBar = &w.Add<Slider>("ProgressBar");
  Instruction.ProgressBar->SetRange(0, S_E_PInstructionController::kCountDown);
  Instruction.SqutInstructionScreen = &w.Add<Image>("SqutInstructionScreen");
  Instruction.SqutInstructionScreen->SetVisible(false);
  Instruction.squatText = &w.Add<Text>("squatText");
  Instruction.Bind(*this);
  SquatCounter = &w.Add<Image>("SquatCounter");
  SquatCounter->SetVisible(false);
  SquatCountText = &w.Add<Text>("SquatCountText");
  SquatCountText->SetText("0");
  const TuningPanel tuning = TuningPanel::Add(w, "Tuning", false);
  SettingsButton = tuning.open;
  SettingsPanel = tuning.panel;
  CloseSettings = tuning.close;
  sliderObj = &w.Add<Slider>("sliderObj");
  // The range of the sideways force. Init shows the player's own value here, and a later change of
  // the slider is written to the spaceman of the column and to the one of the recovery stage.
  sliderObj->SetRange(4, 20);
  TextObj = &w.Add<Text>("TextObj");
  LowThresholdSlider = &w.Add<Slider>("LowThresholdSlider");
  HighThresholdSlider = &w.Add<Slider>("HighThresholdSlider");
  AccelerometerSlider = &w.Add<Slider>("AccelerometerSlider");
  for (Slider* s : {LowThresholdSlider, HighThresholdSlider, AccelerometerSlider}) s->SetRange(0, 2);
  LowSliderValue = &w.Add<Text>("LowSliderValue");
  HighSliderValue = &w.Add<Text>("HighSliderValue");
  AccelerometerSliderValue = &w.Add<Text>("AccelerometerSliderValue");
  DeviceAccelerometerVal = &w.Add<Text>("DeviceAccelerometerVal");
  DeviceSqrVal = &w.Add<Text>("DeviceSqrVal");
}

void S_E_PHUDScreen::UpdateSquatCountText(int n) { SquatCountText->SetText(std::to_string(n)); }
void S_E_PHUDScreen::ShowSquatCounter(bool shown) { SquatCounter->SetVisible(shown); }

// ---- Recovery stage ---------------------------------------------------------------------------------------

void S_E_PTwistPlayerController::Awake() { _startPos = GetTransform().LocalPosition(); }

void S_E_PTwistPlayerController::StartGame(int type, bool isSquatScene) {
  // Half the width the stage camera sees. FixedUpdate uses it as the edge at which the spaceman
  // leaves on one side and comes in on the other.
  if (auto* cam = twistCam ? twistCam->Get<Camera>() : nullptr)
    _maxValue = cam->orthographicSize * SpaceEscapeView::kAspect;
  _isActive = true;
  // A type of 1 picks the second sky and stage; another value falls back to the first, so the
  // index stays inside the two-entry arrays.
  const size_t t = type == 1 ? 1 : 0;
  for (Object* sky : BgSky)
    if (sky) sky->SetActive(false);
  if (BgSky[t]) BgSky[t]->SetActive(true);
  for (auto& set : {Environement, SquatEnvironement})
    for (Object* env : set)
      if (env) env->SetActive(false);
  GetObject().SetActive(true);
  // Timers left from an earlier stage are dropped before new ones start. A leftover time limit
  // would end this stage early.
  CloseStage();
  if (isSquatScene) {
    if (SquatEnvironement[t]) SquatEnvironement[t]->SetActive(true);
    GetTransform().SetLocalPosition(_squatStartPos);
    // In the squat stage he hangs without gravity until a squat is read: his speed is cleared,
    // then the body is made kinematic and frozen. SquatPulseFn undoes this.
    if (Rigidbody) {
      Rigidbody->SetVelocity({0, 0});
      Rigidbody->SetKinematic(true);
      Rigidbody->SetConstraints(kFrozen);
    }
    if (twistCam) {
      // The follow camera moves up but not down, so after an earlier climb it has to be put back
      // at the bottom by hand.
      twistCam->GetTransform().SetLocalPosition({0, 0, -10});
      if (auto* follow = twistCam->Get<S_E_PTwistCameraController>()) follow->CameraSet();
    }
    invokeBypassSquatPulseFn();
  } else {
    if (Environement[t]) Environement[t]->SetActive(true);
    if (Rigidbody) {
      Rigidbody->SetKinematic(false);
      Rigidbody->SetConstraints(kFreezeRotationZ);
    }
    GetTransform().SetLocalPosition(_startPos);
    if (Rigidbody) Rigidbody->SetVelocity({0, 5});
    // The bounce stage's time limit. When it runs out HideTwist ends the stage, whether or not the
    // targets were hit often enough.
    Invoke("hide twist", kLimitSeconds, [this] { HideTwist(); });
  }
  // TwistComplete reads these counts to decide whether the stage was won, so hits from an earlier
  // stage must not remain.
  _leftHitCount = _rightHitCount = 0;
  if (Collider2D) Collider2D->SetEnabled(true);
}

void S_E_PTwistPlayerController::CloseStage() {
  CancelInvoke("hide twist");
  CancelInvoke("bypass");
  CancelInvoke("jump end");
}

void S_E_PTwistPlayerController::SetPosition(Vec3 at) {
  // Sets him 1.5 above the given place with a small upward push. After a hazard hit the place is
  // _startPos: a start at y = 2 puts him back at y = 3.5.
  GetTransform().SetLocalPosition({at.x, at.y + 1.5f, at.z});
  if (Rigidbody) Rigidbody->SetVelocity({0, 5});
}

void S_E_PTwistPlayerController::HideTwist() {
  _isActive = false;
  // The counts are cleared before TwistComplete runs, so a stage that ran out of time is not taken
  // for a won one. The win in FixedUpdate leaves them standing for the same reason.
  _leftHitCount = _rightHitCount = 0;
  if (GameController) GameController->TwistComplete();
}

void S_E_PTwistPlayerController::FixedUpdate() {
  if (!_isActive) return;
  // Tilt sets the sideways speed directly, while the vertical speed is left to gravity and the
  // bounces. With Xforce at 10, a tilt of 0.2 gives 2 units a second. The forward tilt is stored
  // and used by the next Bounce.
  if (!IsSquatScene && Rigidbody && !Rigidbody->IsKinematic()) {
    const Vec3 acc = GetEngine().Input().acceleration;
    _yAcceForce = 2 * acc.y;
    Rigidbody->SetVelocity({Xforce * acc.x, Rigidbody->Velocity().y});
  }
  Transform& t = GetTransform();
  // Local coordinates are needed here: the stage stands at x = 1000 in the world, so a world
  // position would be past the edge at once.
  const Vec3 p = t.LocalPosition();
  // The comparison is strict, so a spaceman who has just been set exactly on the opposite edge is
  // not sent back in the next step.
  if (p.x > _maxValue)
    t.SetLocalPosition({-_maxValue, p.y, 0});
  else if (p.x < -_maxValue)
    t.SetLocalPosition({_maxValue, p.y, 0});
  if (_leftHitCount >= TwistCount && _rightHitCount >= TwistCount) {
    // Cleared first, so that later steps return early and the win is reported once. The time limit
    // is cancelled because it would otherwise end the stage a second time.
    _isActive = false;
    CancelInvoke("hide twist");
    if (GameController) GameController->TwistComplete();
  }
}

void S_E_PTwistPlayerController::Bounce() {
  Play(*this, "DoodleJumpSfx");
  // The speed is replaced, not added to, so the height of a bounce does not depend on how fast he
  // fell. A stored tilt force of -1 takes 1 off Yforce. The sideways speed returns with the next
  // fixed step.
  if (Rigidbody) Rigidbody->SetVelocity({0, Yforce + _yAcceForce});
  if (figure) Pop::On(*figure, 0.3f, 0.25f);
}

void S_E_PTwistPlayerController::OnTriggerEnter(Collider& other) {
  Object& o = other.GetObject();
  if (o.HasTag(se_tags::kRightTarget)) {
    CancelInvoke("jump end");
    Invoke("jump end", kJumpEndSeconds, [this] { JumpEndCall(); });
    ++_rightHitCount;
    Bounce();
    Pop::On(o, 0.25f, 0.3f);
    Play(*this, "Target");
  } else if (o.HasTag(se_tags::kLeftTarget)) {
    ++_leftHitCount;
    Bounce();
    Pop::On(o, 0.25f, 0.3f);
    Play(*this, "Target");
  } else if (o.HasTag(se_tags::kUsedPad)) {
    // The hazard sends him back once per hit. Contacts in the following 0.2 seconds are ignored,
    // until ResetHit runs.
    if (isHit) return;
    isHit = true;
    if (!IsSquatScene) SetPosition(_startPos);
    Play(*this, "GliderObstacleHit");
    Invoke("reset hit", 0.2, [this] { ResetHit(); });
  } else if (o.HasTag(se_tags::kEndArc)) {
    if (!isJumpEndCal) return;
    if (IsSquatScene && GameController && GameController->PlayerController)
      GameController->PlayerController->HideInstruction();
    isJumpEndCal = false;
  } else if (o.HasTag(se_tags::kMarker)) {
    // A marker catches him in the middle of his rise: he stops here and hangs until the next squat
    // releases him.
    if (Rigidbody) {
      Rigidbody->SetVelocity({0, 0});
      Rigidbody->SetKinematic(true);
      Rigidbody->SetConstraints(kFrozen);
    }
    if (figure) Pop::On(*figure, 0.2f, 0.2f);
  }
}

void S_E_PTwistPlayerController::SquatPulseFn() {
  if (Rigidbody) {
    // The body is made dynamic and its Y is unlocked before the speed is set, or the jump would
    // have no effect. X stays frozen, so he climbs straight up through the tower.
    Rigidbody->SetKinematic(false);
    Rigidbody->SetConstraints(kFreezePositionX | kFreezeRotationZ);
    Rigidbody->SetVelocity({0, kSquatJump});
  }
  Play(*this, "DoodleJumpSfx");
  if (figure) Pop::On(*figure, 0.3f, 0.25f);
  // The jump after the stage's last squat keeps no bypass: the stage is over by then.
  if (GameController && GameController->IsSquatPulses() && _isActive) invokeBypassSquatPulseFn();
}

void S_E_PTwistPlayerController::invokeBypassSquatPulseFn() {
  // Cancelling first keeps a single limit pending. Each further squat thus starts the full
  // kLimitSeconds again instead of adding a second timer.
  CancelInvoke("bypass");
  Invoke("bypass", kLimitSeconds, [this] { byPassSquatPulseTwistPlayer(); });
}

void S_E_PTwistPlayerController::cancelInvokeBypassSquatPulseFn() { CancelInvoke("bypass"); }

void S_E_PTwistPlayerController::byPassSquatPulseTwistPlayer() {
  if (GameController) GameController->TwistBypassFromSquat();
}

void S_E_PTwistCameraController::LateUpdate() {
  if (!_isInitialised || !_targetObject) return;
  Transform& t = GetTransform();
  const Vec3 p = t.Position();
  const float y = _targetObject->GetTransform().Position().y;
  // Follows upwards only; when he falls, the camera keeps the highest point it has reached.
  if (p.y < y) t.SetPosition({p.x, y, p.z});
}

// ---- Run --------------------------------------------------------------------------------------------------

void S_E_PGameController::Init() {
  // Wires the run together and starts it. The scene controller calls it once the scene is ready,
  // with IsSquatScene already set, since the music, both controllers and the HUD depend on that
  // flag.
  _score = 0;
  _numberOfSquatsInGame = 0;
  _isPaused = false;
  _isAbleToUpdateScore = true;
  if (IsSquatScene)
    GameSounds::PlayMusic(GameSoundEfect::SpaceEscapeSquatBGM, CorvaneMusic::SpaceEscapeSquat,
                          "SpaceEscapeSquatBGM");
  else
    GameSounds::PlayMusic(GameSoundEfect::SpaceEscapeProBGM, CorvaneMusic::SpaceEscapePro,
                          "SpaceEscapeProBGM");
  if (camera && !camera->Get<S_E_PCameraController>()) camera->Add<S_E_PCameraController>();
  PlayerController->IsSquatScene = IsSquatScene;
  ObstacleController->IsSquatScene = IsSquatScene;
  // The callbacks below are kept by other objects, so they hold a handle and not `this`. Once the
  // run is gone Get() returns null and they do nothing.
  auto self = GetHandle<S_E_PGameController>();
  S_E_PPlayerHandlers h;
  h.generateAction = [self] {
    if (auto* g = self.Get()) g->ObstacleController->GenerateNextSetOfNodes();
  };
  h.obstacleHitAction = [self](S_E_PNodes& node) {
    auto* g = self.Get();
    if (!g) return;
    g->ObstacleController->ResetNode(node);
    g->Burst(node.GetTransform().Position(), {Color::Hex(0xB38CFF), Color::Hex(0x5CE1FF)}, 14, 4);
    // The stage's end brings him back when one opened meanwhile.
    if (g->_isPaused || g->_isTwisteActive) return;
    g->Invoke("spawn", kRespawnDelay, [g] { g->DelaySpawnCall(); });
  };
  h.nodepassed = [self](S_E_PNodes& node) {
    auto* g = self.Get();
    if (!g || !g->_isGamePlaying) return;
    g->AddScore(kNodeValue);
    if (IsBreakable(node.nodetypePro)) {
      g->ObstacleController->NodeBreaked(node);
      Play(*g, "Break");
      g->Burst(node.GetTransform().Position(), {Color::Hex(0xFFB84D), Color::Hex(0x8A5A3C)}, 10, 3);
    }
  };
  h.collectableTaken = [self](S_E_PNodes& node) {
    auto* g = self.Get();
    if (!g) return;
    // Place and kind are read before the node is handed back, so nothing below depends on what the
    // reset does to it.
    const Vec3 at = node.GetTransform().Position();
    const bool jetPack = node.nodetypePro == NodetypePro::JetPack;
    g->ObstacleController->ResetNode(node);
    g->Burst(at, {Color::Hex(0x6EF7FF), Color::Hex(0xFFFFFF), Color::Hex(0xFFE066)}, 12, 4);
    if (!g->_isGamePlaying) return;
    // In the squat game pick-ups taken within kCollectLock of a scoring one still vanish in a
    // burst but pay nothing. A jet pack pays and starts the lock like a diamond, yet is left out
    // of the diamond count.
    if (g->IsSquatScene) {
      if (!g->_isAbleToUpdateScore) return;
      g->_isAbleToUpdateScore = false;
      g->Invoke("collect lock", kCollectLock, [g] { g->_isAbleToUpdateScore = true; });
    }
    if (!jetPack) ++g->diamonds_;
    g->AddScore(kCollectableValue);
  };
  h.asteroidsHitAction = [self](S_E_PNodes& node) {
    if (auto* g = self.Get()) g->AsteroidMiss(node);
  };
  h.jumpScore = [self] {
    if (auto* g = self.Get(); g && g->_isGamePlaying) g->AddScore(kPlatformJumbScore);
  };
  // This is the reward for a charged pad in the column. The end of the recovery stage is the run's
  // own TwistComplete() further down.
  h.twistComplete = [self] {
    auto* g = self.Get();
    if (!g || !g->_isGamePlaying) return;
    ++g->padsCharged_;
    g->AddScore(kTwistCompleteScore);
    Play(*g, "StageWin");
    g->Burst(g->PlayerController->GetTransform().Position(), {Color::Hex(0xB6F03C), Color::Hex(0x6EF7FF)}, 16,
             5);
  };
  h.squatPlatformScore = [self] {
    auto* g = self.Get();
    if (!g || !g->_isGamePlaying) return;
    ++g->squatPlatformSquats_;
    g->AddScore(kSquatPlatformSquatScore);
  };
  h.squatCount = [self] {
    if (auto* g = self.Get()) g->updateSquatCount();
  };
  PlayerController->Init(std::move(h));
  ObstacleController->Init();
  JoinCoinGaugeAndHud(*this, *TwistIndicator, *HudController, kCoinValue);
  HudController->ShowSquatCounter(IsSquatScene);
  // The value is set before the subscription, so showing it does not run the handler. The text
  // cuts the fraction off: 12.7 reads as 12.
  HudController->sliderObj->SetValue(PlayerController->Xforce);
  HudController->TextObj->SetText(std::to_string(static_cast<int>(PlayerController->Xforce)));
  HudController->sliderObj->ValueChanged.Subscribe(self.Weak().lock(), [self](float v) {
    auto* g = self.Get();
    if (!g) return;
    g->PlayerController->Xforce = v;
    if (g->TwistPlayerController) g->TwistPlayerController->Xforce = v;
    g->HudController->TextObj->SetText(std::to_string(static_cast<int>(v)));
  });
  HudController->LowThresholdSlider->SetValue(PlayerController->LowThresholdSliderValue);
  HudController->HighThresholdSlider->SetValue(PlayerController->HighThresholdSliderValue);
  HudController->AccelerometerSlider->SetValue(PlayerController->AccelerometerSliderValue);
  PlayerController->InstructionController = &HudController->Instruction;
  if (camera)
    if (auto* follow = camera->Get<S_E_PCameraController>()) {
      follow->_targetObject = &PlayerController->GetObject();
      follow->_isInitialised = true;
      PlayerController->_cameraController = follow;
    }
  BaseColliderController->_resetCallback = [self](S_E_PNodes& node) {
    if (auto* g = self.Get()) g->ObstacleController->ResetNode(node);
  };
  BaseColliderController->_gameOverCallback = [self] {
    if (auto* g = self.Get()) g->FallMiss();
  };
  Run->OnReStartMenuInvoked.Subscribe(self.Weak().lock(), [self] {
    if (auto* g = self.Get()) g->RestartMenuOpened();
  });
  // Entry 1 holds the backdrop of environment 0, the one a run starts in. SwapEnvironment relies
  // on the same reversed order.
  for (size_t i = 0; i < Environments.size(); ++i)
    if (Environments[i]) Environments[i]->SetActive(i == 1);
  // The floors stay hidden until PlaceFloor brings one up for a respawn.
  for (Object* floor : BasePlatforms)
    if (floor) floor->SetActive(false);
  if (TwistObj) TwistObj->SetActive(false);
  _isGamePlaying = true;
  Run->playing = true;
  StartTimedCalls();
}

void S_E_PGameController::StartTimedCalls() {
  // The names are the keys StopTimedCalls cancels by. Both calls read the spaceman's height when
  // they fire, so they have to rest while he is away in the recovery stage.
  InvokeRepeating("diamond", kDiamondFirst, kDiamondEvery, [this] { GenerateDimond(); });
  InvokeRepeating("small asteroids", kSmallAsteroidFirst, kSmallAsteroidEvery,
                  [this] { GenerateSmallAsteroids(); });
}

void S_E_PGameController::StopTimedCalls() {
  CancelInvoke("diamond");
  CancelInvoke("small asteroids");
}

void S_E_PGameController::GenerateDimond() {
  ObstacleController->GenerateDimond(PlayerController->GetTransform().Position().y);
}

void S_E_PGameController::GenerateSmallAsteroids() {
  ObstacleController->GenerateSmallAsteroids(PlayerController->GetTransform().Position().y);
}

void S_E_PGameController::AddScore(int points) {
  // Once the restart menu is open the run has been posted: nothing scores after it.
  if (_isPaused) return;
  _score += points;
  HudController->UpdateDimontCount(_score);
}

void S_E_PGameController::Burst(Vec3 at, const std::vector<Color>& colors, int count, float speed) {
  SparkBurst::Spawn(GetScene(), at, colors, count, speed);
}

void S_E_PGameController::Update() {
  if (_isGamePlaying && _isTwisteActive) {
    // The gauge is never shown here: it is fed so that its coins could pay, as the stage plays on.
    twist = twistFeed_.Feed(GetEngine().Input(), nullptr);
    TwistIndicator->LeftIndicatorProgress(twist);
    TwistIndicator->RightIndicatorProgress(twist);
  }
  StageSquatTest();
  // The next chunk is laid out when he crosses the current one's line, which he may do while he can
  // touch nothing (swallowed, charging). A climb across a line still waiting lays it out all the same,
  // so the column never ends under him; a jump of place (a respawn, a fall) is no climb.
  if (ObstacleController && PlayerController) {
    const float y = PlayerController->GetTransform().Position().y;
    if (S_E_PNodeData* chunk = ObstacleController->CurrentChunk(); _isGamePlaying && !_isTwisteActive &&
                                                                   chunk && chunk->GenarationCollider &&
                                                                   chunk->GenarationCollider->Enabled()) {
      const float line = chunk->GenarationCollider->GetObject().GetTransform().Position().y;
      // With the line at y = 10, a move from 9.8 to 10.3 is a climb and lays out the next chunk. A
      // respawn from 2 to 12 also passes the line, but its step of 10 is above the 1.5 limit and
      // is skipped.
      if (lastManY_ <= line && y > line && y - lastManY_ < 1.5f) ObstacleController->GenerateNextSetOfNodes();
    }
    // Updated in each frame, also while the test above is off. Otherwise the first comparison
    // after a stage would start from a stale height.
    lastManY_ = y;
  }
}

void S_E_PGameController::AsteroidMiss(S_E_PNodes& node) {
  // The asteroid goes back to its pool even when the hit costs nothing, so the early return below
  // cannot leave it in the column.
  ObstacleController->ResetNode(node);
  // A pending stage and the open menu take no more lives.
  if (_isTwisteActive || _isPaused || !_isGamePlaying) return;
  ++asteroidHits_;
  // The count is passed before it grows: the first miss passes 0 and hides one icon, the second
  // passes 1. Unlike a fall, a hit that leaves lives does not interrupt the play.
  HudController->Lives.LifeGone(missCount);
  ++missCount;
  if (Object* shake = camera) {
    if (auto* s = shake->Get<CameraShake>()) s->Shake(0.35f, 0.35f);
  }
  Play(*this, "LifeLost");
  if (missCount < kLives) return;
  StageAfterHit();
}

void S_E_PGameController::StageAfterHit() {
  twistFeed_.Begin(GetEngine().Input());
  // Set at once, although the stage opens only after kHitDelay. In between, further hits and falls
  // return early and cannot open a second stage.
  _isTwisteActive = true;
  Run->playing = false;
  HudController->Lives.LifeGone(2);
  ++twistCount;
  PlayerController->HideInstruction();
  StopTimedCalls();
  if (IsSquatScene) PlayerController->ResetAfterPlayerDeath();
  Invoke("hit delay", kHitDelay, [this] { HitDelay(); });
}

void S_E_PGameController::HitDelay() {
  if (_isPaused) return;
  PlayerController->HideInstruction();
  PlayerController->GetObject().SetActive(false);
  OpenStage();
}

void S_E_PGameController::OpenStage() {
  ++stages_;
  stageWon_ = false;
  // The stage object is switched on before StartGame, which then places the spaceman, his camera
  // and the scenery inside it.
  if (TwistObj) TwistObj->SetActive(true);
  // The stage's own camera covers the screen: the column's is not drawn meanwhile.
  if (auto* view = camera ? camera->Get<Camera>() : nullptr) view->SetEnabled(false);
  if (TwistPlayerController) TwistPlayerController->StartGame(_environmentType, IsSquatScene);
  if (IsSquatScene) {
    isSquatPulses = true;
    // Three squats finish the stage. StageSquatTest counts them down, and it reads nothing until
    // isSquatPulses is set here.
    squatPulsesCounter = 3;
  }
  Play(*this, "StageOpen");
}

void S_E_PGameController::FallMiss() {
  if (_isPaused || _isTwisteActive || !_isGamePlaying) return;
  ++falls_;
  HudController->Lives.LifeGone(missCount);
  ++missCount;
  Play(*this, "LifeLost");
  // While lives remain he comes back in the column after a delay. On the last one the stage opens
  // at once: he has already left the view, so there is no hit left to show.
  if (missCount < kLives) {
    Invoke("spawn", kRespawnDelay, [this] { DelaySpawnCall(); });
    return;
  }
  twistFeed_.Begin(GetEngine().Input());
  _isTwisteActive = true;
  Run->playing = false;
  PlayerController->GetObject().SetActive(false);
  StopTimedCalls();
  PlayerController->HideInstruction();
  twistCount += 1;
  if (IsSquatScene) PlayerController->ResetAfterPlayerDeath();
  OpenStage();
}

void S_E_PGameController::PlaceFloor() {
  const Vec3 c = camera ? camera->GetTransform().Position() : Vec3{0};
  for (size_t i = 0; i < BasePlatforms.size(); ++i) {
    Object* floor = BasePlatforms[i];
    if (!floor) continue;
    // The floor's index equals the environment type. It is set 1.5 below the camera's centre,
    // where the spaceman is about to appear, and the other environment's floor is hidden.
    const bool mine = static_cast<int>(i) == _environmentType;
    floor->SetActive(mine);
    if (mine) floor->GetTransform().SetPosition({0, c.y - 1.5f, 0});
  }
}

void S_E_PGameController::DelaySpawnCall() {
  if (_isPaused) return;
  // The floor is placed before the man, so that there is something under him when StartGame lets
  // him go. He keeps his own depth.
  PlaceFloor();
  const Vec3 c = camera ? camera->GetTransform().Position() : Vec3{0};
  PlayerController->SetPosition({c.x, c.y, PlayerController->GetTransform().Position().z});
  PlayerController->StartGame();
  Play(*this, "Respawn");
}

void S_E_PGameController::TwistComplete() {
  // Each way out of the stage ends here: the targets, the time limit, the last squat or the
  // bypass. Only the bounce stage is judged by these counts; the squat stage notes its win in
  // StageSquatTest.
  if (TwistPlayerController && TwistPlayerController->_leftHitCount >= TwistPlayerController->TwistCount &&
      TwistPlayerController->_rightHitCount >= TwistPlayerController->TwistCount) {
    ++stagesWon_;
    stageWon_ = true;
  }
  // Every second stage changes the environment: at a count of 1 nothing happens, at 2 the swap is
  // made and the count starts again.
  if (twistCount > 1) {
    SwapEnvironment();
    twistCount = 0;
  }
  if (_isPaused) return;
  // The stage's pending jump and bypass end with it: nothing of it comes back in play.
  CancelInvoke("stage jump");
  CancelInvoke("stage end");
  isSquatPulses = false;
  if (TwistPlayerController) TwistPlayerController->CloseStage();
  missCount = 0;
  HudController->Lives.ResetLifeUI();
  if (TwistObj) TwistObj->SetActive(false);
  if (auto* view = camera ? camera->Get<Camera>() : nullptr) view->SetEnabled(true);
  // _isTwisteActive stays set until DelayCall, so nothing can cost a life in the pause before he
  // returns. Cancelling first keeps a repeated ending from queueing two returns.
  if (_isTwisteActive) {
    CancelInvoke("delay call");
    Invoke("delay call", kRespawnDelay, [this] { DelayCall(); });
  }
}

void S_E_PGameController::DelayCall() {
  if (_isPaused) return;
  PlaceFloor();
  _isTwisteActive = false;
  StartTimedCalls();
  const Vec3 c = camera ? camera->GetTransform().Position() : Vec3{0};
  PlayerController->SetPosition({c.x, c.y, PlayerController->GetTransform().Position().z});
  PlayerController->StartGame();
  Run->playing = true;
  Play(*this, "Respawn");
}

void S_E_PGameController::TwistBypassFromSquat() {
  // Too long without a squat ends the stage unwon. The count goes back to 3 for the next one, and
  // the lives are still refilled by TwistComplete.
  squatPulsesCounter = 3;
  isSquatPulses = false;
  PlayerController->HideSquatPulseInstruction();
  TwistComplete();
}

void S_E_PGameController::SwapEnvironment() {
  // _bgCount flips between 0 and 1. At 0 the run goes to environment 1 and shows Environments[0],
  // at 1 it goes back. The flag is set before ResetEnvironments so that the reset sees the new
  // environment.
  if (_bgCount == 0) {
    _environmentType = 1;
    if (Environments[0]) Environments[0]->SetActive(true);
    if (Environments[1]) Environments[1]->SetActive(false);
    ObstacleController->IsChangeEnvironment = true;
  } else {
    _environmentType = 0;
    if (Environments[1]) Environments[1]->SetActive(true);
    if (Environments[0]) Environments[0]->SetActive(false);
    ObstacleController->IsChangeEnvironment = false;
  }
  ObstacleController->ResetEnvironments();
  _bgCount = 1 - _bgCount;
  // The sky behind both backdrops takes the new environment's colour.
  if (auto* view = camera ? camera->Get<Camera>() : nullptr)
    view->background = skies[_environmentType == 1 ? 1 : 0];
}

void S_E_PGameController::updateSquatCount() {
  if (_isPaused) return;
  ++_numberOfSquatsInGame;
  HudController->UpdateSquatCountText(_numberOfSquatsInGame);
}

void S_E_PGameController::StageSquatTest() {
  // Runs in each frame, but one squat spans many frames. The isSquat lock lets it count once and
  // opens again after kStageSquatLock.
  if (!isSquatPulses || isSquat || _isPaused) return;
  if (!IsSquatReading(GetEngine().Input().acceleration, PlayerController->LowThresholdSliderValue,
                      PlayerController->HighThresholdSliderValue, kStageSquatSideways))
    return;
  isSquat = true;
  Invoke("stage squat lock", kStageSquatLock, [this] { isSquat = false; });
  --squatPulsesCounter;
  AddScore(SquatPulseScore);
  Play(*this, "Squat");
  Invoke("stage jump", kStageJumpDelay, [this] {
    if (TwistPlayerController) TwistPlayerController->SquatPulseFn();
  });
  updateSquatCount();
  if (squatPulsesCounter > 0) return;
  ++stagesWon_;
  stageWon_ = true;
  // TwistComplete cancels a pending "stage jump", so kStageEndDelay has to be longer than
  // kStageJumpDelay for the last jump to be seen.
  Invoke("stage end", kStageEndDelay, [this] { TwistComplete(); });
  squatPulsesCounter = 3;
  isSquatPulses = false;
  PlayerController->HideSquatPulseInstruction();
  if (TwistPlayerController) TwistPlayerController->cancelInvokeBypassSquatPulseFn();
}

void S_E_PGameController::RestartMenuOpened() {
  _isGamePlaying = false;
  // The flags go up before the timers are cancelled. Respawns and stage endings test _isPaused as
  // well, so nothing brings the spaceman back behind the open menu.
  _isPaused = true;
  PlayerController->GamePaused();
  HudController->StopTime();
  isSquatPulses = false;
  CancelInvoke("spawn");
  CancelInvoke("hit delay");
  CancelInvoke("delay call");
  CancelInvoke("stage jump");
  CancelInvoke("stage end");
  if (TwistPlayerController) TwistPlayerController->CloseStage();
}

void S_E_PGameController::ClockEnded() {
  _isGamePlaying = false;
  GameOver();
}

void S_E_PGameController::GameOver() {
  // Without a router in the engine, the run ends with no change of scene.
  if (MainGameController* router = MainGameController::Find(GetEngine()))
    router->ShowGameOverScene(HudController->GetGameOverInfo());
}

void S_E_PGameSceneController::OnSceneReady() {
  GetEngine().Input().gyroEnabled = true;
  SetScreenOrientation(GetEngine(), ScreenOrientation::Portrait);
  // The sounds are loaded before Init starts the run. A name passed to Play has to stand in this
  // list.
  GetObject().Add<GameSounds>().Load(
      "spaceescapepro/spaceescapeprosounds",
      {"DoodleJumpSfx", "GliderCollectStrength", "GliderObstacleHit", "VeduvoCoin", "BlackHole", "JetPack",
       "Break", "LifeLost", "StageOpen", "StageWin", "Target", "Respawn", "Squat", "Charge", "Coin"});
  if (GameController) {
    GameController->IsSquatScene = IsSquatScene;
    GameController->Init();
  }
}

}  // namespace corvane
