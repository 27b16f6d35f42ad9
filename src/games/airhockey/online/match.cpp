/*
 * Plays the online match with the host as referee: its phone moves the paddles and the puck and
 * publishes their positions, while the client draws what it receives. Spawned builds the scene
 * object for each network object and wires the match controller to the session. Tick then leads
 * from the start delay through StartPlay to running play. GoalScored counts and serves again; a
 * full score or an expired clock reaches findAWinner, whose remote call makes each phone show and
 * post its own result. _isGameOver lets only the first ending count, whether by result, departure
 * or despawn.
 */
#include "core/game_state.h"
#include "core/message_screen.h"
#include "engine/base/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/ports/phone.h"
#include "engine/scene/engine.h"
#include "games/airhockey/online/online_match.h"
#include "games/airhockey/table/table_layout.h"
#include "minigame/messages.h"
#include "minigame/router.h"
#include "minigame/services.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

RunServices* Services(Engine& engine) { return engine.GetService<RunServices>(); }

constexpr double kPuckReleaseSeconds = 1;
constexpr float kArrived = 0.1f;

/// Whether play may start at this tick. The host's physics steps (0.02 s) and the session's ticks
/// (1/30 s) fall together again only every third tick, and the tick at which the start delay ends
/// follows the moment the other phone joined. Play therefore starts on the one tick of the three after
/// the delay at which the physics clock owes the most (two thirds of a step or more, so that both
/// frames up to the next tick step the physics), and the puck's steps fall at the same moments of play
/// in every match, whenever the other phone came; the third tick starts it in any case.
bool PlayMayStart(const Engine& engine, const net::Session& session, const net::TickTimer& delay) {
  constexpr float kMostOwed = 0.6f;
  // With a target of tick 90, ticks 90 and 91 start play only if the physics clock owes enough,
  // and tick 92 starts it regardless.
  return engine.FixedInterpolation() >= kMostOwed || session.Tick() >= delay.target + 2;
}

}  // namespace

// ---- Paddles --------------------------------------------------------------------------------------------

Task PaddleController::PlayAfterDelay() {
  // Holds the paddle still after a reset. The task is named "Play" where it is started, so that a
  // new reset or the end of the match can cancel it.
  co_await Seconds(kPlayDelaySeconds);
  IsPlaying = true;
}

void PaddleController::StopPlay() {
  IsPlaying = false;
  // The pending release would set it playing again after the end.
  StopTask("Play");
}

// Moves one paddle for one session tick. Only the host calls it, from Tick while the match is
// running, and both paddles go through it, each with its owner's input.
void PaddleController::NetworkTick(double dt) {
  Rigidbody* body = GetObject().Get<Rigidbody>();
  if (!body || !object) return;
  const Vec3 p = GetTransform().Position();
  const float mid = ah_layout::kMidX;
  // The host's own paddle is the one whose input this phone gives.
  const bool own = object->InputAuthority() == object->GetSession().LocalPlayer();
  if (IsPlaying) {
    const Vec3 input = object->GetSession().GetInput(object->InputAuthority());
    // The two players face each other, so the client's axes are mirrored. A push of input.z = 1
    // moves the host's paddle towards higher x and the client's towards lower x, for both of them
    // towards the centre line.
    movement = own ? Vec3{input.z, 0, -input.x} : Vec3{-input.z, 0, input.x};
    const float step = Speed * static_cast<float>(dt);
    // The host plays the low x half and the client the high one. kInner keeps a paddle off the
    // centre line and kOuter bounds how far back it can go.
    const float lo = own ? mid - kOuter : mid + kInner, hi = own ? mid - kInner : mid + kOuter;
    const Vec3 next{std::clamp(p.x + movement.x * step, lo, hi), p.y,
                    std::clamp(p.z + movement.z * step, kMinZ, kMaxZ)};
    // The move goes through the body and not the transform, so that the physics can work out
    // contacts with the puck on the way.
    body->MovePosition(next);
  } else if (!_isResetted) {
    if (IsSmoothReset) {
      // Covers a share of the remaining way each tick: at 30 ticks a second that is 6/30, a fifth.
      // The clamp keeps a long tick from overshooting.
      body->MovePosition(p + (InitialPosition - p) * std::clamp(static_cast<float>(dt) * 6, 0.0f, 1.0f));
      const Vec3 d = GetTransform().Position() - InitialPosition;
      if (glm::dot(d, d) < kArrived) {
        // Set before the delay starts, so that the following ticks skip this branch and do not
        // start a second delay.
        _isResetted = true;
        StartTask(PlayAfterDelay(), "Play");
      }
    } else {
      GetTransform().SetPosition(InitialPosition);
      _isResetted = true;
      StartTask(PlayAfterDelay(), "Play");
    }
  }
  // Published in each state, standing still included, because the client draws the paddle from
  // this property alone.
  object->Set(positionProperty, GetTransform().Position());
}

// Tells whether some paddle can get to this x. It is false in the strip around the centre line
// that both paddles are kept out of, and behind their rear limits; z is not looked at.
bool PaddleController::CanReach(Vec3 p) {
  const float fromCentreLine = std::abs(p.x - ah_layout::kMidX);
  return fromCentreLine >= kInner && fromCentreLine <= kOuter;
}

void PaddleController::Update() {
  // The host's paddle is already placed by NetworkTick. Elsewhere the last published position is
  // the target, approached by frame time, since frames and ticks do not coincide.
  if (!object || object->HasStateAuthority()) return;
  shown.Target(std::get<Vec3>(object->Get(positionProperty)));
  GetTransform().SetPosition(shown.Advance(GetEngine().DeltaTime()));
}

// ---- The puck -------------------------------------------------------------------------------------------

void AirhockeyNetworkedPuck::Init(std::function<void()> resumed, Vec3 master, Vec3 client) {
  // Only StartPlay calls this, on the host. The side positions have to be set before StartPosition
  // or ResetPuck uses them.
  _puckResumed = std::move(resumed);
  _masterSidePos = master;
  _clientSidePos = client;
}

void AirhockeyNetworkedPuck::StartPosition() {
  GetTransform().SetPosition(_masterSidePos);
  if (Rigidbody* body = GetObject().Get<Rigidbody>()) body->SetVelocity(Vec3{0});
}

// Only stops the puck and picks the target; the glide itself happens in NetworkTick. A goal in the
// far post passes true and serves to the client's side, so the player who conceded gets the puck.
void AirhockeyNetworkedPuck::ResetPuck(bool isMasterSideGoal) {
  if (Rigidbody* body = GetObject().Get<Rigidbody>()) body->SetVelocity(Vec3{0});
  _isGoalScored = true;
  _toBeResettedPosition = isMasterSideGoal ? _clientSidePos : _masterSidePos;
}

Task AirhockeyNetworkedPuck::Release() {
  co_await Seconds(kPuckReleaseSeconds);
  // The puck has to answer to physics again before the callback, which on the host resets the goal
  // posts for the next goal.
  if (Rigidbody* body = GetObject().Get<Rigidbody>()) body->SetKinematic(false);
  if (_puckResumed) _puckResumed();
}

// The host's step for the puck, in a fixed order: cap the speed, glide to a serve, keep it on the
// table, look for stranding, publish. The published position therefore includes the corrections
// made before it.
void AirhockeyNetworkedPuck::NetworkTick(double dt) {
  Rigidbody* body = GetObject().Get<Rigidbody>();
  if (!body || !object) return;
  const Vec3 v = body->Velocity();
  // Scales the velocity down to MaxSpeed and keeps its direction.
  if (glm::length(v) > MaxSpeed) body->SetVelocity(glm::normalize(v) * MaxSpeed);
  if (_isGoalScored) {
    // Kinematic while it glides, so that paddles and walls cannot push it off its way. It stays so
    // until Release.
    body->SetKinematic(true);
    const Vec3 p = GetTransform().Position();
    // Moves by a share of the remaining distance, at most all of it, so the puck slows as it nears
    // the spot and does not pass it.
    GetTransform().SetPosition(p + (_toBeResettedPosition - p) *
                                       std::clamp(Speed * static_cast<float>(dt), 0.0f, 1.0f));
    const Vec3 d = GetTransform().Position() - _toBeResettedPosition;
    if (glm::dot(d, d) < kArrived) {
      // Cleared before Release starts, so the release is started once for each serve while the
      // puck waits at its spot.
      _isGoalScored = false;
      StartTask(Release(), "Release");
    }
  }
  // Kept on the table whatever the contacts did, the goal mouths included.
  Vec3 p = GetTransform().Position();
  const Vec3 kept{std::clamp(p.x, ah_layout::kStartX - ah_layout::kPocketDepth + ah_layout::kPuckRadius,
                             ah_layout::kEndX + ah_layout::kPocketDepth - ah_layout::kPuckRadius),
                  ah_layout::kPuckY, std::clamp(p.z, -ah_layout::kPuckReachZ, ah_layout::kPuckReachZ)};
  // Written only when the clamp changed something, so a puck in free play is left to the physics.
  if (kept != p) GetTransform().SetPosition(kept);
  WatchForStranding(dt);
  object->Set(positionProperty, GetTransform().Position());
}

// Finds a puck that lies where no paddle can get to it. Movement is measured from the spot where
// the rest began and not from the last tick, so slow creeping adds up and restarts the count once
// it passes kRestRadius.
void AirhockeyNetworkedPuck::WatchForStranding(double dt) {
  const Vec3 p = GetTransform().Position();
  const Rigidbody* body = GetObject().Get<Rigidbody>();
  // Gliding to a serve, waiting there, or moving: nothing is stranded.
  const bool free = !_isGoalScored && body && !body->IsKinematic();
  if (!free || PaddleController::CanReach(p) || glm::distance(p, restingAt_) > kRestRadius) {
    restingAt_ = p;
    restingTicks_ = 0;
    return;
  }
  // Counted in ticks of the host, so that the same play serves at the same tick of every match.
  ++restingTicks_;
  // Ticks times seconds can round to just under the limit; the small margin keeps that from
  // costing another tick.
  if (restingTicks_ * dt < kStrandedSeconds - 1e-9) return;
  restingTicks_ = 0;
  // Served on the half where it lies, as a goal serves it, and released a second later.
  ResetPuck(p.x >= ah_layout::kMidX);
  // The count is networked, so both phones can read through ServedAgain how often the puck was
  // served again without a goal.
  object->Set(servesProperty, std::int32_t{ServedAgain() + 1});
}

int AirhockeyNetworkedPuck::ServedAgain() const {
  return object ? std::get<std::int32_t>(object->Get(servesProperty)) : 0;
}

void AirhockeyNetworkedPuck::Update() {
  if (!object || object->HasStateAuthority()) return;
  shown.Target(std::get<Vec3>(object->Get(positionProperty)));
  GetTransform().SetPosition(shown.Advance(GetEngine().DeltaTime()));
}

// ---- The referee ----------------------------------------------------------------------------------------

AirHockeyMultiplayerGameStateController::AirHockeyMultiplayerGameStateController() {
  SetLayout("online/OnlineMatchHud");
  WidgetSet& w = Widgets();
  ClockText = &w.Add<Text>("ClockText");
  ClockText->SetText("03:00");
  HostScore = &w.Add<Text>("HostScore");
  HostScore->SetText("0");
  ClientScore = &w.Add<Text>("ClientScore");
  ClientScore->SetText("0");
  WarningScreen = &w.Add<corvane::Widget>("WarningScreen");
  WarningScreen->SetVisible(false);
  GoalAnim = &w.Add<corvane::Widget>("GoalAnim");
  GoalAnim->SetVisible(false);
  MessageBox = &w.Add<corvane::Widget>("MessageBox");
  MessageBox->SetVisible(false);
  MessageHeading = &w.Add<Text>("MessageHeading");
  MessageBody = &w.Add<Text>("MessageBody");
  MessageButton = &w.Add<Button>("MessageButton");
  MessageButton->SetText("Back to the join screen");
  // The message box has no way out of its own: this one leads back to the join screen.
  MessageButton->Clicked.Subscribe([this] { handleRetry(); });
  QuitPopUp = &w.Add<corvane::Widget>("QuitPopUp");
  QuitPopUp->SetVisible(false);
  QuitHome = &w.Add<Button>("QuitHome");
  QuitHome->SetText("Home");
  // This pop-up opens only after ShowRestartMenu, which shuts the session down itself, so both of
  // its buttons just load a scene.
  QuitHome->Clicked.Subscribe([this] {
    if (RunServices* s = Services(GetEngine())) s->LoadScene(scenes::kMenu, {});
  });
  QuitPlayAgain = &w.Add<Button>("QuitPlayAgain");
  QuitPlayAgain->SetText("Play again");
  QuitPlayAgain->Clicked.Subscribe([this] {
    if (RunServices* s = Services(GetEngine())) s->LoadScene(scenes::kAirhockeyMultiplayer, {});
  });
}

AHMSessionRunner* AirHockeyMultiplayerGameStateController::Runner() const {
  return AHMSessionRunner::Find(GetEngine());
}

std::string AirHockeyMultiplayerGameStateController::OwnId() const {
  RunServices* services = Services(GetEngine());
  return services ? services->Run().SignUpInfo.UniqueID.value_or("") : "";
}

// Without the network object the answer is Starting, which makes GoalScored ignore goals once the
// object is gone.
AHMGameState AirHockeyMultiplayerGameStateController::State() const {
  return object_ ? static_cast<AHMGameState>(std::get<std::int32_t>(object_->Get(stateProperty_)))
                 : AHMGameState::Starting;
}

// Records are kept by id and looked up when needed, so one that has been despawned gives null and
// not a stale pointer.
net::NetObject* AirHockeyMultiplayerGameStateController::Record(std::int32_t id) const {
  AHMSessionRunner* runner = Runner();
  return runner ? runner->Session().Find(id) : nullptr;
}

// The ids are listed on the host only, so the client gets an empty list and loops over it do
// nothing there. The order is that of spawning, which GoalScored relies on to find the scorer.
std::vector<PaddleController*> AirHockeyMultiplayerGameStateController::Paddles() const {
  std::vector<PaddleController*> out;
  for (std::int32_t id : _playerList)
    if (net::NetObject* o = Record(id))
      if (auto* paddle = std::static_pointer_cast<Handle<PaddleController>>(o->user)->Get())
        out.push_back(paddle);
  return out;
}

AirhockeyNetworkedPuck* AirHockeyMultiplayerGameStateController::Puck() const {
  return GetEngine().FindComponent<AirhockeyNetworkedPuck>();
}

float AirHockeyMultiplayerGameStateController::GetElapsedTime() const {
  // Nothing is played before play starts, and a session that has gone leaves the time it had.
  AHMSessionRunner* runner = Runner();
  if (!object_ || !runner || !runner->Session().IsRunning()) return lastPlayed_;
  if (State() == AHMGameState::Starting) return 0;
  const net::TickTimer timer{std::get<std::int32_t>(object_->Get(timerProperty_))};
  // With a length of 180 s and 150 s left, 30 s have been played. At Ending the value from the
  // last running tick is used instead, because the timer's target stays while the session's ticks
  // go on.
  const double left = timer.RemainingTime(runner->Session()).value_or(0);
  return State() == AHMGameState::Ending ? lastPlayed_ : static_cast<float>(_gameSessionLength - left);
}

// Called for each network object on both phones; the template decides whether it becomes a paddle,
// the puck or the match controller. Properties and calls are added on both sides, while authority
// decides who fills them in.
void AirHockeyMultiplayerGameStateController::Spawned(net::NetObject& o) {
  Scene& scene = GetScene();
  auto self = GetHandle<AirHockeyMultiplayerGameStateController>();
  if (o.Template() == ahm_online::kPaddleTemplate) {
    const net::PlayerRef owner = o.InputAuthority();
    // The player number picks the spawn point and wraps around: with two points, player 1 gets the
    // second and player 2 the first again. A negative number counts as 0.
    const Vec3 at = spawnPoints.empty()
                        ? Vec3{0}
                        : spawnPoints[static_cast<std::size_t>(std::max(0, owner)) % spawnPoints.size()];
    Object& paddle = MakeOnlinePaddle(scene, *table, owner == 0, at);
    auto& controller = paddle.Add<PaddleController>();
    controller.object = &o;
    controller.InitialPosition = at;
    controller.PlayerData.object = &o;
    // Position comes first, then nickname, lives, goals and user id. The later ones are reached
    // through the PlayerDataNetworked constants and not through returned ids, so changing this
    // order means changing those constants.
    controller.positionProperty = o.AddProperty(at);
    auto record = GetHandle<AirHockeyMultiplayerGameStateController>();
    // The player's record: nickname, lives, goals and user id.
    o.AddProperty(std::string());
    o.AddProperty(std::int32_t{0});
    // The score label follows the property, so both phones update it when the goals arrive and
    // GoalScored need not touch it.
    o.AddProperty(std::int32_t{0}, [self, owner](const net::Value& v) {
      if (auto* match = self.Get())
        (owner == 0 ? match->HostScore : match->ClientScore)
            ->SetText(std::to_string(std::get<std::int32_t>(v)));
    });
    o.AddProperty(std::string());
    net::NetObject* object = &o;
    o.AddRpc(
        [object](net::ByteReader& in, net::PlayerRef) {
          const std::string name = FixedText16(in.Str());
          const std::string id = FixedText16(in.Str());
          // A cut-off message or an empty name leaves the record unchanged.
          if (!in.Ok() || name.empty()) return;
          object->Set(PlayerDataNetworked::NickName, name);
          object->Set(PlayerDataNetworked::CorvaneID, id);
        },
        net::RpcSource::InputAuthority);
    auto handle = std::make_shared<Handle<PaddleController>>(controller.GetHandle<PaddleController>());
    // Puts the paddle back into its reset phase: NetworkTick takes it to InitialPosition and then
    // starts a new delay. The pending "Play" task has to stop, or it would set the paddle playing
    // on the way back.
    controller.resetRpc = o.AddRpc(
        [handle](net::ByteReader&, net::PlayerRef) {
          if (auto* p = handle->Get()) {
            p->IsPlaying = false;
            p->_isResetted = false;
            p->StopTask("Play");
            if (Rigidbody* body = p->GetObject().Get<Rigidbody>()) body->SetVelocity(Vec3{0});
          }
        },
        net::RpcSource::StateAuthority);
    // Paddles casts this back to exactly this handle type, so the two places have to change
    // together.
    o.user = handle;
    // The phone's own record carries its nickname and user id.
    if (o.HasInputAuthority()) {
      PlayerData& data = PlayerData::Ensure(GetEngine());
      o.Set(PlayerDataNetworked::NickName, FixedText16(data.GetNickName()));
      o.Set(PlayerDataNetworked::CorvaneID, FixedText16(data.GetCorvaneID()));
    }
    if (o.HasStateAuthority())
      o.Set(PlayerDataNetworked::Lives, std::int32_t{PlayerDataNetworked::STARTING_LIVES});
    if (o.HasStateAuthority()) {
      // Both lists live on the host only and hold ids: one serves the final count, the other finds
      // the paddles.
      _playerDataNetworkedIds.push_back(o.Id());
      _playerList.push_back(o.Id());
    }
    return;
  }
  if (o.Template() == ahm_online::kPuckTemplate) {
    Object& puck = MakeOnlinePuck(scene, *table, MasterSpawnPos);
    auto& controller = puck.Add<AirhockeyNetworkedPuck>();
    controller.object = &o;
    controller.positionProperty = o.AddProperty(MasterSpawnPos);
    controller.servesProperty = o.AddProperty(std::int32_t{0});
    // Only the host's puck moves by physics; the client's shows where the host's is.
    if (!o.HasStateAuthority())
      if (Rigidbody* body = puck.Get<Rigidbody>()) body->SetKinematic(true);
    return;
  }
  // The match controller itself.
  object_ = &o;
  timerProperty_ = o.AddProperty(std::int32_t{0});
  stateProperty_ = o.AddProperty(std::int32_t{static_cast<int>(AHMGameState::Starting)});
  winnerProperty_ = o.AddProperty(std::int32_t{0});
  // Has an empty body but is still registered, ahead of the other calls.
  o.AddRpc([](net::ByteReader&, net::PlayerRef) {});  // RPCPlayerLeftYouWin: no effect
  showGoalRpc_ = o.AddRpc([self](net::ByteReader&, net::PlayerRef) {
    if (auto* match = self.Get()) match->RPCshowGoal();
  });
  stopGameRpc_ = o.AddRpc([self](net::ByteReader&, net::PlayerRef) {
    if (auto* match = self.Get()) match->RPCStopGame();
  });
  // Only the host decides the result: the client's calls of these are refused.
  winnerRpc_ = o.AddRpc(
      [self](net::ByteReader& in, net::PlayerRef) {
        const std::int32_t winner = in.I32(), looser = in.I32();
        if (auto* match = self.Get(); match && in.Ok())
          match->Winner(match->Record(winner), match->Record(looser));
      },
      net::RpcSource::StateAuthority);
  drawRpc_ = o.AddRpc(
      [self](net::ByteReader& in, net::PlayerRef) {
        const std::int32_t first = in.I32(), second = in.I32();
        if (auto* match = self.Get(); match && in.Ok())
          match->Draw(match->Record(first), match->Record(second));
      },
      net::RpcSource::StateAuthority);

  _isDoubleTapAlowed = false;
  _isGameOver = false;
  AHMSessionRunner* runner = Runner();
  if (!runner) return;
  subscriptions_ = {{&runner->PlayerLeft, runner->PlayerLeft.Subscribe([self](net::PlayerRef) {
                       if (auto* match = self.Get()) match->onPlayerLeft();
                     })}};
  shutdownSubscription_ = runner->ShutDownTrig.Subscribe([self](net::ShutdownReason reason) {
    if (auto* match = self.Get()) match->ShutdDownCalled(reason);
  });
  tickSubscription_ = runner->Session().Ticked.Subscribe([self](std::int32_t) {
    if (auto* match = self.Get()) match->Tick();
  });
  // Hears of each despawned object. Forget drops the pointers to it first, and only the
  // controller's own id then ends the match.
  despawnSubscription_ = runner->Session().Despawned.Subscribe([self, id = o.Id()](net::NetObject& gone) {
    auto* match = self.Get();
    if (!match) return;
    match->Forget(gone);
    if (gone.Id() == id) match->Despawned();
  });
  focusSubscription_ = runner->FocusLost.Subscribe([self] {
    if (auto* match = self.Get()) match->FocusChanged(false);
  });
  // Needed before the camera and timer steps below, and later by the methods that only the host
  // may carry through.
  IsServer = o.HasStateAuthority();
  // Each phone watches the table from its own end.
  if (camera && !IsServer) {
    // Mirrors the camera's x about the centre line: a camera 3 units before it moves to 3 units
    // behind it. The turn about the y axis is negated to match.
    camera->GetTransform().SetPosition(
        {2 * ah_layout::kMidX - ah_layout::kCameraAt.x, ah_layout::kCameraAt.y, 0});
    camera->GetTransform().SetEuler({ah_layout::kCameraEuler.x, -ah_layout::kCameraEuler.y, 0});
  }
  if (scoreController) {
    Log("score controller is not null");
    _isPlayerWin = false;
    // Goals are reported by which post was hit, and farPost is true for a goal of the host.
    scoreController->Init([self](bool farPost) {
      if (auto* match = self.Get()) match->GoalScored(farPost);
    });
  } else {
    Log("score controller is null");
  }
  // Only the host sets the state and the start delay; the client reads them from the properties.
  if (IsServer) {
    o.Set(stateProperty_, std::int32_t{static_cast<int>(AHMGameState::Starting)});
    o.Set(timerProperty_,
          std::int32_t{net::TickTimer::CreateFromSeconds(runner->Session(), _startDelay).target});
  }
}

// Drives the match once per session tick on both phones. The client only updates its warning,
// clock and played time; physics steps, the start and the end belong to the host.
void AirHockeyMultiplayerGameStateController::Tick() {
  AHMSessionRunner* runner = Runner();
  if (!runner || !object_) return;
  net::Session& session = runner->Session();
  // The connection warning: shown while a round trip takes longer than 0.3 s, and only on the client.
  if (IsServer)
    WarningScreen->SetVisible(false);
  else
    WarningScreen->SetVisible(std::round(session.RoundTripSeconds() * 1000) / 1000 > kBadRoundTrip);
  const net::TickTimer timer{std::get<std::int32_t>(object_->Get(timerProperty_))};
  switch (State()) {
    case AHMGameState::Ending:
      return;
    case AHMGameState::Running: {
      // Quitting by double tap is possible only while play runs. Ending returns before this line,
      // so the permission is not given back after the result.
      _isDoubleTapAlowed = true;
      const double t = timer.RemainingTime(session).value_or(0);
      // Saved each tick, so that the played time is still known when the timer or the session is
      // gone.
      lastPlayed_ = static_cast<float>(_gameSessionLength - t);
      // Both parts are rounded down: 75.9 s left shows 01:15.
      ClockText->SetText(fmt::format("{:02}:{:02}", static_cast<int>(std::floor(t / 60)),
                                     static_cast<int>(std::floor(std::fmod(t, 60)))));
      if (IsServer) {
        for (PaddleController* paddle : Paddles()) paddle->NetworkTick(session.TickSeconds());
        if (AirhockeyNetworkedPuck* puck = Puck()) puck->NetworkTick(session.TickSeconds());
        // A timer that is not running counts as run out too, so the match cannot go on without a
        // clock.
        if (!timer.IsRunning() || timer.Expired(session)) findAWinner();
      }
      return;
    }
    case AHMGameState::Starting:
      if (IsServer && timer.Expired(session) && PlayMayStart(GetEngine(), session, timer)) StartPlay();
      return;
  }
}

// Called by Tick only, which has already checked the runner and object_.
void AirHockeyMultiplayerGameStateController::StartPlay() {
  AHMSessionRunner* runner = Runner();
  net::Session& session = runner->Session();
  // One paddle a player, the host first, then the puck on the host's side.
  for (net::PlayerRef player : session.ActivePlayers()) session.Spawn(ahm_online::kPaddleTemplate, player);
  session.Spawn(ahm_online::kPuckTemplate);
  // Spawn has already passed through Spawned, so the puck component can be found here and given
  // its two serving spots before it is placed.
  if (AirhockeyNetworkedPuck* puck = Puck()) {
    AirHockeyMultiplayerScoreController* posts = scoreController;
    puck->Init(
        [posts] {
          if (posts) posts->ResetGoalPost();
        },
        MasterSpawnPos, ClientSpawnPos);
    puck->StartPosition();
  }
  // Running is set after the paddles and the puck exist. The timer property, used for the start
  // delay until now, then takes over the match clock.
  object_->Set(stateProperty_, std::int32_t{static_cast<int>(AHMGameState::Running)});
  object_->Set(timerProperty_,
               std::int32_t{net::TickTimer::CreateFromSeconds(session, _gameSessionLength).target});
}

void AirHockeyMultiplayerGameStateController::GoalScored(bool farPost) {
  // A goal after the end changes nothing.
  if (State() != AHMGameState::Running || _isGameOver) return;
  // On the client this loop is empty, so only the host sends the resets.
  for (PaddleController* paddle : Paddles()) paddle->RPCResetPlayer();
  AirhockeyNetworkedPuck* puck = Puck();
  const std::vector<PaddleController*> paddles = Paddles();
  if (IsServer && puck) puck->ResetPuck(farPost);
  // Paddles are in spawn order with the host first: a far goal counts for index 0, a near one for
  // index 1. The size check covers a paddle that has already gone.
  const std::size_t scorer = farPost ? 0 : 1;
  if (IsServer && paddles.size() > scorer) {
    PlayerDataNetworked& record = paddles[scorer]->PlayerData;
    record.AddToScore(1);
    ++goalsHandled_;
    // Reaching the limit is only noted here. GoalBanner ends the match once the last goal has been
    // celebrated.
    if (record.Goals() >= _maxGoal) _isPlayerWin = true;
  }
  // ResetPuck has changed only the target so far, so the transform still gives the place of the
  // goal. The flag is true on the scorer's phone: far goals on the host, near ones on the client.
  if (AirHockeyEvents* events = AirHockeyEvents::In(GetScene()); events && puck)
    events->Goal(puck->GetTransform().Position(), farPost == IsServer);
  object_->Rpc(showGoalRpc_);
}

void AirHockeyMultiplayerGameStateController::RPCshowGoal() {
  // A goal announced while the banner is up starts it afresh, and the earlier task does not hide
  // it too soon.
  StopTask("GoalBanner");
  StartTask(GoalBanner(), "GoalBanner");
}

Task AirHockeyMultiplayerGameStateController::GoalBanner() {
  GoalAnim->SetVisible(true);
  co_await Seconds(kGoalBannerSeconds);
  GoalAnim->SetVisible(false);
  // If the clock ran out during the banner, the state is already Ending and findAWinner returns at
  // once.
  if (_isPlayerWin) {
    Log("GameEnded");
    findAWinner();
    _isPlayerWin = false;
  }
}

// Decides the result on the host and sends it to both phones. The state check makes it run once,
// although both the clock and the goal limit can lead here.
void AirHockeyMultiplayerGameStateController::findAWinner() {
  if (!IsServer || !object_ || State() == AHMGameState::Ending) return;
  _isDraw = false;
  int best = 0;
  std::size_t bestIndex = 0;
  std::vector<net::NetObject*> records;
  for (std::int32_t id : _playerDataNetworkedIds)
    if (net::NetObject* r = Record(id)) records.push_back(r);
  const std::string opponent =
      Services(GetEngine()) ? Services(GetEngine())->Run().OpponentID.value_or("") : "";
  // Starting from a best of 0, equal scores mark a draw and a higher one clears it. For 0 to 1 the
  // first record sets the draw and the second clears it and wins; for 2 to 2 the second record
  // sets it again.
  for (std::size_t i = 0; i < records.size(); ++i) {
    PlayerDataNetworked record{records[i]};
    // Winner tells the phones apart by the user id in the record, so the opponent's record gets
    // the id collected in the lobby.
    if (record.Id() != OwnId()) records[i]->Set(PlayerDataNetworked::CorvaneID, FixedText16(opponent));
    const int s = record.Goals();
    if (s > best) {
      _isDraw = false, bestIndex = i, best = s;
    } else if (s == best) {
      _isDraw = true;
    }
  }
  // Set before the result is sent, so that goals and further calls are turned away from here on.
  object_->Set(stateProperty_, std::int32_t{static_cast<int>(AHMGameState::Ending)});
  if (records.empty()) return;
  net::NetObject* winner = records[_isDraw ? 0 : bestIndex];
  net::NetObject* looser = nullptr;
  for (net::NetObject* r : records)
    if (r != winner) looser = r;
  // With a single record left, it stands on both sides, because Winner and Draw do nothing when
  // one of the two is missing.
  if (!looser) looser = winner;
  object_->Set(winnerProperty_, std::int32_t{winner->Id()});
  _isDoubleTapAlowed = false;
  net::ByteWriter args;
  // Object ids are sent, not pointers; each phone looks up its own copy through Record.
  args.I32(winner->Id());
  args.I32(looser->Id());
  if (_isDraw) {
    object_->Rpc(drawRpc_, args);
  } else {
    Log("winner ending.....");
    object_->Rpc(winnerRpc_, args);
  }
}

void AirHockeyMultiplayerGameStateController::RPCStopGame() {
  if (!IsServer) return;
  for (PaddleController* paddle : Paddles()) paddle->StopPlay();
  // Takes the puck's speed away at once. The glide that ResetPuck sets up goes on only while Tick
  // still steps the puck.
  if (AirhockeyNetworkedPuck* puck = Puck()) puck->ResetPuck(true);
}

// Runs on each phone with the same two records. The phone that finds its own id in the winning one
// posts a win, the other a loss, and either way its own player is listed first.
void AirHockeyMultiplayerGameStateController::Winner(net::NetObject* winner, net::NetObject* looser) {
  if (_isGameOver || !winner || !looser) return;
  object_->Rpc(stopGameRpc_);
  _isDoubleTapAlowed = false;
  _isGameOver = true;
  PlayerData& data = PlayerData::Ensure(GetEngine());
  PlayerDataNetworked won{winner}, lost{looser};
  auto home = [self = GetHandle<AirHockeyMultiplayerGameStateController>()] {
    if (auto* m = self.Get()) m->handleHome();
  };
  auto retry = [self = GetHandle<AirHockeyMultiplayerGameStateController>()] {
    if (auto* m = self.Get()) m->handleRetry();
  };
  const std::string opponent = hud ? hud->GetOpponentName() : data.GetOpponentNickName();
  if (FixedText16(data.GetCorvaneID()) == won.Id()) {
    PostScore("win");
    Log("Triggred");
    player1Name = data.GetNickName(), Player1Goal = std::to_string(won.Goals());
    player2Name = opponent, Player2Goal = std::to_string(lost.Goals());
    if (PopUpController)
      PopUpController->YouwinActivate(player1Name, Player1Goal, player2Name, Player2Goal, home, retry);
  } else {
    PostScore("lose");
    player1Name = data.GetNickName(), Player1Goal = std::to_string(lost.Goals());
    player2Name = opponent, Player2Goal = std::to_string(won.Goals());
    if (PopUpController)
      PopUpController->YouLostActivate(player1Name, Player1Goal, player2Name, Player2Goal, home, retry);
  }
}

void AirHockeyMultiplayerGameStateController::Draw(net::NetObject* first, net::NetObject* second) {
  if (_isGameOver || !first || !second) return;
  object_->Rpc(stopGameRpc_);
  PlayerData& data = PlayerData::Ensure(GetEngine());
  player1Name = data.GetNickName();
  player2Name = hud ? hud->GetOpponentName() : data.GetOpponentNickName();
  _isDoubleTapAlowed = false;
  _isGameOver = true;
  // In a draw both goal counts are equal, so it does not matter which record belongs to this
  // phone.
  Player1Goal = std::to_string(PlayerDataNetworked{first}.Goals());
  Player2Goal = std::to_string(PlayerDataNetworked{second}.Goals());
  PostScore("draw");
  auto self = GetHandle<AirHockeyMultiplayerGameStateController>();
  if (PopUpController)
    PopUpController->DrawActivate(
        player1Name, Player1Goal, player2Name, Player2Goal,
        [self] {
          if (auto* m = self.Get()) m->handleHome();
        },
        [self] {
          if (auto* m = self.Get()) m->handleRetry();
        });
}

// Turns the word into a status code and hands it over with the played time. An unknown word gives
// no code and nothing is posted.
void AirHockeyMultiplayerGameStateController::PostScore(std::string_view status) {
  const std::string_view code = status == "win"    ? win_status::kWon
                                : status == "lose" ? win_status::kLost
                                : status == "draw" ? win_status::kDraw
                                                   : std::string_view();
  if (code.empty() || !gameOver) return;
  gameOver->CreateExcercise(MatchResult(GetElapsedTime()), code);
}

// The session may be gone by the time the button is pressed; the scene is loaded either way.
void AirHockeyMultiplayerGameStateController::handleHome() {
  if (AHMSessionRunner* runner = Runner()) runner->Shutdown(net::ShutdownReason::Ok);
  if (RunServices* s = Services(GetEngine())) s->LoadScene(scenes::kMenu, {});
}

void AirHockeyMultiplayerGameStateController::handleRetry() {
  if (AHMSessionRunner* runner = Runner()) runner->Shutdown(net::ShutdownReason::Ok);
  if (RunServices* s = Services(GetEngine())) s->LoadScene(scenes::kAirhockeyMultiplayer, {});
}

// The player who stays gets the win, unless a result already stands.
void AirHockeyMultiplayerGameStateController::onPlayerLeft() {
  if (_isGameOver) return;
  if (object_) object_->Rpc(stopGameRpc_);
  _isDoubleTapAlowed = false;
  _isGameOver = true;
  const std::string name = hud ? hud->GetOpponentName() : std::string();
  PostScore("win");
  auto self = GetHandle<AirHockeyMultiplayerGameStateController>();
  if (PopUpController)
    PopUpController->ActivateOpponentLeftScreen(
        name,
        [self] {
          if (auto* m = self.Get()) m->handleHome();
        },
        [self] {
          if (auto* m = self.Get()) m->handleRetry();
        });
  // Comes last on purpose: _isGameOver is set by now, so the shutdown and despawn handlers neither
  // post a second result nor open a second screen.
  if (AHMSessionRunner* runner = Runner()) runner->Shutdown(net::ShutdownReason::Ok);
}

void AirHockeyMultiplayerGameStateController::ShowMessage(std::string_view message,
                                                          std::string_view heading) {
  MessageBody->SetText(std::string(message));
  MessageHeading->SetText(std::string(heading));
  MessageBox->SetVisible(true);
}

void AirHockeyMultiplayerGameStateController::ShutdDownCalled(net::ShutdownReason reason) {
  Log("Reson for shutdown : {}", net::ReasonName(reason));
  if (reason == net::ShutdownReason::Error) {
    // Tells Despawned that the session broke down, so that no win is posted for it.
    isNetWorkError = true;
    ShowMessage(kInternalError, "Error");
    ShowMatchMessage(GetEngine(), "Network Error", std::string(AHMGameOverController::kNetworkError));
    return;
  }
  if (isSelfClose) {
    ShowMessage(kInternalError, "Error");
    return;
  }
  RPCStopGame();
  // After a double tap the quit pop-up is up, and after a result its own screen; the notice about
  // the opponent would cover them.
  if (isDoubleTapped || _isGameOver) return;
  _isDoubleTapAlowed = false;
  auto self = GetHandle<AirHockeyMultiplayerGameStateController>();
  if (PopUpController)
    PopUpController->ActivateOpponentLeftScreen(
        hud ? hud->GetOpponentName() : std::string(),
        [self] {
          if (auto* m = self.Get()) m->handleHome();
        },
        [self] {
          if (auto* m = self.Get()) m->handleRetry();
        });
}

// Clears the plain pointers that Spawned handed out. The paddle's and the puck's methods test them
// for null, so the scene objects can outlive their network objects.
void AirHockeyMultiplayerGameStateController::Forget(const net::NetObject& gone) {
  for (PaddleController* paddle : GetEngine().FindComponents<PaddleController>()) {
    if (paddle->object == &gone) paddle->object = nullptr;
    if (paddle->PlayerData.object == &gone) paddle->PlayerData.object = nullptr;
  }
  for (AirhockeyNetworkedPuck* puck : GetEngine().FindComponents<AirhockeyNetworkedPuck>())
    if (puck->object == &gone) puck->object = nullptr;
}

void AirHockeyMultiplayerGameStateController::Despawned() {
  // The other phone ended the session under this one: the win is this phone's.
  if (isNetWorkError || isDoubleTapped || isSelfClose || _isGameOver) {
    object_ = nullptr;
    return;
  }
  // The time has to be read while object_ is still set, since state and timer are reached through
  // it. PostScore then gets this saved value.
  lastPlayed_ = GetElapsedTime();
  object_ = nullptr;
  _isGameOver = true;
  PostScore("win");
  auto self = GetHandle<AirHockeyMultiplayerGameStateController>();
  // Another handler may already have put up a screen or notice, and that one is kept.
  if (PopUpController && PopUpController->Shown() == AirhockeyMultiplayerPopUpController::Kind::None &&
      !PopUpController->NoticeShown())
    PopUpController->ActivateOpponentLeftScreen(
        hud ? hud->GetOpponentName() : std::string(),
        [self] {
          if (auto* m = self.Get()) m->handleHome();
        },
        [self] {
          if (auto* m = self.Get()) m->handleRetry();
        });
}

void AirHockeyMultiplayerGameStateController::FocusChanged(bool focused) {
  if (focused || !AHMSessionRunner::endSessionOnFocusLoss || !Runner()) return;
  // Only marks the loss of focus. If the session then shuts down, ShutdDownCalled shows an error
  // instead of the opponent screen, and Despawned posts no win.
  isSelfClose = true;
}

void AirHockeyMultiplayerGameStateController::Update() {
  // Quitting by a double tap: two taps ending within 0.3 s while play runs.
  const InputState& input = GetEngine().Input();
  // Several fingers lifted in the same frame count as one tap.
  const bool ended = std::any_of(input.touches.begin(), input.touches.end(),
                                 [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  if (!ended || _tapCount > 1) return;
  if (_tapCount == 1) {
    _tapCount = 2;
    return;
  }
  if (!_isDoubleTapAlowed) return;
  _tapCount = 1;
  // The first tap opens the 0.3 s window and ShowRestartMenu closes it. A second tap after 0.2 s
  // raises the count to 2 and quits; one after 0.4 s finds the count back at 0 and opens a new
  // window.
  Invoke("ShowRestartMenu", 0.3, [this] { ShowRestartMenu(); });
}

void AirHockeyMultiplayerGameStateController::ShowRestartMenu() {
  // The permission is tested again, because the match may have ended within the window.
  if (_tapCount == 2 && _isDoubleTapAlowed) {
    // Set before the shutdown, so that its handlers see that this player quit and do not report
    // the opponent as gone. The loss is posted first, while the session can still tell the played
    // time.
    isDoubleTapped = true;
    _isDoubleTapAlowed = false;
    PostScore("lose");
    QuitPopUp->SetVisible(true);
    if (AHMSessionRunner* runner = Runner()) runner->Shutdown(net::ShutdownReason::Ok);
  } else {
    Log("single tap");
  }
  // Reset in either case, or Update would ignore further taps.
  _tapCount = 0;
}

void AirHockeyMultiplayerGameStateController::OnDestroy() {
  // The runner outlives the match scene: the subscriptions to it go with the controller.
  AHMSessionRunner* runner = Runner();
  // Without a runner its events are gone as well, and nothing is left to undo.
  if (!runner) return;
  for (auto [event, id] : subscriptions_) event->Unsubscribe(id);
  runner->ShutDownTrig.Unsubscribe(shutdownSubscription_);
  runner->FocusLost.Unsubscribe(focusSubscription_);
  runner->Session().Ticked.Unsubscribe(tickSubscription_);
  runner->Session().Despawned.Unsubscribe(despawnSubscription_);
}

}  // namespace corvane
