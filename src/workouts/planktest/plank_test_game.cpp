/*
 * Builds and runs the plank test, where tilting the device moves a dot that has to stay in a
 * circle until the countdown ends. Physics triggers on the dot tell the game controller which side
 * it is on; the controller passes that to the ring and the outside counter, steps both every frame
 * and draws them. A panel's Play or Retry button starts a run after a short delay, and the clock's
 * end turns the counter's result into record updates and a closing panel. The scene builder makes
 * the objects and hands the controller its pointers.
 */
#include "workouts/planktest/plank_test_game.h"

#include "core/asset_loader.h"
#include "core/clock.h"
#include "engine/base/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components.h"
#include "engine/scene/engine.h"
#include "minigame/fill_gauge.h"
#include "minigame/game_scene.h"
#include "minigame/game_sounds.h"
#include "minigame/hud.h"
#include "minigame/look.h"
#include "minigame/services.h"
#include "minigame/tilt_aim.h"
#include "minigame/timer.h"

#include <cmath>

namespace corvane::planktest {

namespace {

constexpr float kViewHalfHeight = 6;
constexpr float kConeRadius = 1.5f;
constexpr float kHoleOuterRadius = 40;
constexpr float kDotRadius = 0.34f;
constexpr float kCoinRadius = 0.4f;
constexpr const char* kMenuScene = "MenuScene";

const Color kNight = Color::Hex(0x0E1420);
const Color kCard = Color::Hex(0x1A2333);
const Color kAccent = Color::Hex(0xB6F03C);
const Color kDanger = Color::Hex(0xFF5D5D);
const Color kDot = Color::Hex(0xF4F7FB);

/// A ring-shaped outline: the outer circle one way, a seam, the inner circle back the other way.
std::vector<Vec2> RingOutline(float inner, float outer, int steps) {
  std::vector<Vec2> points;
  // Runs to steps inclusive, so each circle repeats its first point and closes before the seam at
  // angle 0; 64 steps give 130 points.
  for (int i = 0; i <= steps; ++i) {
    float a = 2 * math::kPi * static_cast<float>(i) / static_cast<float>(steps);
    points.push_back({std::cos(a) * outer, std::sin(a) * outer});
  }
  for (int i = steps; i >= 0; --i) {
    float a = 2 * math::kPi * static_cast<float>(i) / static_cast<float>(steps);
    points.push_back({std::cos(a) * inner, std::sin(a) * inner});
  }
  return points;
}

RunServices* Services(Engine& engine) { return engine.GetService<RunServices>(); }

}  // namespace

// ---- The dot --------------------------------------------------------------------------------------

void PlankTestNewPlayerController::Init(std::function<void(bool)> insideRedAction, Collider* innerCircle) {
  insideRedAction_ = std::move(insideRedAction);
  _innerCircle = innerCircle;
  // The screen's corners in world units at the dot's depth.
  if (Object* cameraObject = GetScene().FindWithTag(Camera::kMainTag))
    if (auto* camera = cameraObject->Get<Camera>()) {
      float depth =
          std::fabs(GetObject().GetTransform().Position().z - cameraObject->GetTransform().Position().z);
      // Packed as min x, min y, max x, max y. Without a tagged main camera the four bounds keep
      // the values they had, and the pointer's range is still set from them.
      Vec4 view = CameraViewAt(*camera, depth, GetEngine().Input().screenSize);
      _minX = view.x, _minY = view.y, _maxX = view.z, _maxY = view.w;
    }
  pointer.min = {_minX + kEdgeInset, _minY + kEdgeInset};
  pointer.max = {_maxX - kEdgeInset, _maxY - kEdgeInset};
}

void PlankTestNewPlayerController::StartGame() {
  if (_innerCircle) _innerCircle->SetEnabled(true);
  _isPlaying = true;
  // Checked late so that physics has time to report what the dot rests on, including the centre
  // disc switched on just above. The touch flags set by OnTriggerEnter are all that WaitAndCheck
  // goes by.
  Invoke("waitAndCheck", kCheckDelaySeconds, [this] { WaitAndCheck(); });
}

// Reports only the outside case, since PlankRing::StartTimer already counts the dot as inside. The
// centre disc serves this one check and is switched off again after it.
void PlankTestNewPlayerController::WaitAndCheck() {
  if (_isTouchingCenter || _isTouchingGreen) {
    _isInsideRed = false;
  } else {
    _isInsideRed = true;
    Report(false);
  }
  if (_innerCircle) _innerCircle->SetEnabled(false);
}

// Cancels the pending check first, since WaitAndCheck does not test _isPlaying and would report
// into a finished run.
void PlankTestNewPlayerController::StopGame() {
  CancelInvoke("waitAndCheck");
  ResetGame();
  _isPlaying = false;
  _isInsideRed = false;
}

void PlankTestNewPlayerController::ResetGame() {
  // The pointer's own position has to go home along with the object, because FixedUpdate places
  // the dot from it and would otherwise jump back to the old spot when play resumes.
  pointer.position = {0, 0};
  Vec3 at = GetObject().GetTransform().Position();
  GetObject().GetTransform().SetPosition({0, 0, at.z});
  if (auto* body = GetObject().Get<Rigidbody2D>()) body->MovePosition({0, 0});
}

void PlankTestNewPlayerController::FixedUpdate() {
  if (!_isPlaying) return;
  // The pointer owns the position and the dot only follows it; the moves of the body are what lead
  // to the trigger events below.
  pointer.Step(GetEngine().Input().acceleration, GetEngine().FixedDeltaTime());
  if (auto* body = GetObject().Get<Rigidbody2D>())
    body->MovePosition(pointer.position);
  else
    GetObject().GetTransform().SetPosition({pointer.position.x, pointer.position.y, 0});
}

void PlankTestNewPlayerController::Report(bool inside) {
  if (insideRedAction_) insideRedAction_(inside);
}

void PlankTestNewPlayerController::OnTriggerEnter(Collider& other) {
  const Object& o = other.GetObject();
  if (o.HasTag("cone")) _isTouchingGreen = true;
  if (o.HasTag("Coin")) _isTouchingCenter = true;
  // The zone starts at radius 1.5 and the dot's own radius is 0.34, so the dot counts as outside
  // once its centre is about 1.16 from the middle, while it still overlaps the cone.
  if (o.HasTag("Hole")) {
    _isInsideRed = true;
    if (_isPlaying) Report(false);
  }
}

void PlankTestNewPlayerController::OnTriggerExit(Collider& other) {
  const Object& o = other.GetObject();
  if (o.HasTag("cone")) _isTouchingGreen = false;
  if (o.HasTag("Coin")) _isTouchingCenter = false;
  // Leaving the zone does not by itself mean inside: the dot is back only if it overlaps the cone
  // at that moment, and otherwise another outside report follows.
  if (o.HasTag("Hole")) {
    _isInsideRed = !_isTouchingGreen;
    if (_isPlaying) Report(_isTouchingGreen);
  }
}

// ---- The pop-ups ----------------------------------------------------------------------------------

PlankTestNewPopUpsController::PlankTestNewPopUpsController() {
  SetLayout("workouts/planktest/PlankTestPopUps");
  WidgetSet& w = Widgets();
  TodaysPop = &w.Add<Box>("TodaysPop");
  ExpiredPop = &w.Add<Box>("ExpiredPop");
  CalendarPop = &w.Add<Box>("CalendarPop");
  RetryPop = &w.Add<Box>("RetryPop");
  SuccessPop = &w.Add<Box>("SuccessPop");
  CompletePop = &w.Add<Box>("CompletePop");
  Play = &w.Add<Button>("Play");
  Calendar = &w.Add<Button>("Calendar");
  Close = &w.Add<Button>("Close");
  NewChallengeButton = &w.Add<Button>("NewChallengeButton");
  ExpiredCalendar = &w.Add<Button>("ExpiredCalendar");
  Back = &w.Add<Button>("Back");
  PreviousMonth = &w.Add<Button>("PreviousMonth");
  NextMonth = &w.Add<Button>("NextMonth");
  Retry = &w.Add<Button>("Retry");
  RetryHome = &w.Add<Button>("RetryHome");
  SuccessHome = &w.Add<Button>("SuccessHome");
  Done = &w.Add<Button>("Done");
  for (auto [button, label] :
       std::initializer_list<std::pair<Button*, const char*>>{{Play, "Play"},
                                                              {Calendar, "Calendar"},
                                                              {Close, "Close"},
                                                              {NewChallengeButton, "New challenge"},
                                                              {ExpiredCalendar, "Calendar"},
                                                              {Back, "Back"},
                                                              {Retry, "Retry"},
                                                              {RetryHome, "Home"},
                                                              {SuccessHome, "Home"},
                                                              {Done, "Done"}})
    button->SetText(label);
  TimeText = &w.Add<Text>("TimeText");
  TimeLabel = &w.Add<Text>("TimeLabel");
  RetryText = &w.Add<Text>("RetryText");
  MonthText = &w.Add<Text>("MonthText");
  YearText = &w.Add<Text>("YearText");
  DaysDone = &w.Add<Text>("DaysDone");
  DayList = &w.Add<List>("DayList");
  // The rows are made once, one per grid cell, and DrawCalendar refills them by index and by these
  // names, so the count and the names have to agree in both places.
  for (int i = 0; i < CalendarMonth::kCells; ++i) {
    WidgetSet& row = DayList->AddRow();
    row.Add<Text>("day");
    row.Add<Image>("today").SetVisible(false);
    row.Add<Image>("attempted").SetVisible(false);
    for (const char* fill : {"innerFill", "innerBg", "outerFill", "outerBg"})
      row.Add<Image>(fill).SetFillAmount(0);
  }
  HideAll();
}

void PlankTestNewPopUpsController::Init(PlankTestRecord& record, std::function<void()> play,
                                        std::function<void()> todayClose,
                                        std::function<void()> newChallenge) {
  // Only the address is kept: the record must outlive this panel, and may be filled in after this
  // call as long as that happens before a panel reads it.
  record_ = &record;
  play_ = std::move(play);
  todayClose_ = std::move(todayClose);
  newChallenge_ = std::move(newChallenge);
  Play->Clicked.Subscribe([this] {
    TodaysPop->SetVisible(false);
    // The record is told of the attempt on the press, before the delayed start of the run, so a
    // run broken off later has already been noted. Retry does not come this way.
    record_->SetAttemptedData();
    if (play_) play_();
  });
  // The number says where the calendar was opened from and decides where Back leads: 0 to today's
  // panel, 1 to the expired one.
  Calendar->Clicked.Subscribe([this] { EnableGameobject(0); });
  Close->Clicked.Subscribe([this] {
    TodaysPop->SetVisible(false);
    if (todayClose_) todayClose_();
  });
  NewChallengeButton->Clicked.Subscribe([this] {
    // Goes before the check below, which has to see the record after the new challenge was
    // started.
    if (newChallenge_) newChallenge_();
    ExpiredPop->SetVisible(false);
    if (record_->IsChallengePossible()) EnableTimePopUp();
  });
  ExpiredCalendar->Clicked.Subscribe([this] { EnableGameobject(1); });
  Back->Clicked.Subscribe([this] {
    CalendarPop->SetVisible(false);
    if (fromValue_ == 1)
      EnableChallengeExpierdPop();
    else
      EnableTimePopUp();
  });
  PreviousMonth->Clicked.Subscribe([this] { ResetDate(-1); });
  NextMonth->Clicked.Subscribe([this] { ResetDate(+1); });
  Retry->Clicked.Subscribe([this] {
    RetryTriggerd();
    RetryPop->SetVisible(false);
  });
  RetryHome->Clicked.Subscribe([this] {
    RetryHomeTriggered();
    RetryPop->SetVisible(false);
  });
  SuccessHome->Clicked.Subscribe([this] {
    SuccessHomeTriggerd();
    SuccessPop->SetVisible(false);
  });
  Done->Clicked.Subscribe([this] {
    CompletePop->SetVisible(false);
    CompleteHomeTriggerd();
  });
}

void PlankTestNewPopUpsController::HideAll() { ShowOnly(nullptr); }

// None of the six panels is null, so ShowOnly(nullptr) hides them all.
void PlankTestNewPopUpsController::ShowOnly(Box* panel) {
  for (Box* box : {TodaysPop, ExpiredPop, CalendarPop, RetryPop, SuccessPop, CompletePop})
    box->SetVisible(box == panel);
}

void PlankTestNewPopUpsController::EnableTimePopUp() {
  TargetText target = FormatTarget(record_->FetchTodaysTime());
  TimeText->SetText(target.time);
  TimeLabel->SetText(target.label);
  // A day already held may be held again; the panel says so, as the target does not move until tomorrow.
  DaysDone->SetText(
      fmt::format("Day {} of {}{}", std::min(record_->FetchTimeSpan() + 1, PlankTestRecord::kDays),
                  PlankTestRecord::kDays, record_->IsTodaysChallengeCompleted() ? " · done today" : ""));
  ShowOnly(TodaysPop);
}

void PlankTestNewPopUpsController::EnableChallengeExpierdPop() { ShowOnly(ExpiredPop); }

void PlankTestNewPopUpsController::EnableGameobject(int fromValue) {
  fromValue_ = fromValue;
  if (record_->IsChallengeCompleted()) Log("Challenge is completed");
  year_ = record_->TodaysDate().year;
  month_ = record_->TodaysDate().month;
  DrawCalendar();
  ShowOnly(CalendarPop);
}

void PlankTestNewPopUpsController::ResetDate(int change) {
  StepMonth(year_, month_, change);
  DrawCalendar();
}

void PlankTestNewPopUpsController::DrawCalendar() {
  CalendarMonth shown = DrawMonth(*record_, year_, month_);
  MonthText->SetText(shown.monthText);
  YearText->SetText(shown.yearText);
  for (int i = 0; i < CalendarMonth::kCells; ++i) {
    const CalendarCell& cell = shown.cells[i];
    WidgetSet& row = DayList->Row(i);
    auto* day = row.Find<Text>("day");
    day->SetText(std::to_string(cell.day));
    day->SetVisible(cell.enabled);
    day->SetAlpha(cell.inMonth ? 1.0f : 0.35f);
    row.Find<Image>("today")->SetVisible(cell.today && cell.enabled);
    // Needs no test of enabled: DrawMonth marks days of the shown month alone, and the sixth week
    // is on whenever one of them falls in it.
    row.Find<Image>("attempted")->SetVisible(cell.attempted);
    row.Find<Image>("innerFill")->SetFillAmount(cell.innerFill);
    row.Find<Image>("innerBg")->SetFillAmount(cell.innerBackground);
    row.Find<Image>("outerFill")->SetFillAmount(cell.outerFill);
    row.Find<Image>("outerBg")->SetFillAmount(cell.outerBackground);
  }
}

// A failed run and a completed day can go together. With a target of 45 s the ring is full after
// 40 s inside, while 5 s outside give 40 / 45, or 89, which is a failed result.
void PlankTestNewPopUpsController::EnableRetryPopUp(bool todayCompleted) {
  RetryText->SetText(todayCompleted ? RetryMsgCompleted : RetryMsg);
  ShowOnly(RetryPop);
}

void PlankTestNewPopUpsController::EnableSuccessPopUP() { ShowOnly(SuccessPop); }

void PlankTestNewPopUpsController::EnableCalendarCompletePopUP() { ShowOnly(CompletePop); }

// ---- The run --------------------------------------------------------------------------------------

void PlankTestNewGameController::OnSceneReady() {
  Engine& engine = GetEngine();
  // The environment is built into the app; its bundle brings the pop-ups' layouts.
  if (AssetLoader* loader = AssetLoader::Find())
    loader->LoadAsset(
        ASSET_FOLDER_PATH, kEnvironment, AssetKind::Template, [](const AssetRef&) {},
        Lifetime(GetHandle<PlankTestNewGameController>().Weak()));
  engine.Input().gyroEnabled = true;
  SetScreenOrientation(engine, ScreenOrientation::Portrait);
  PlayerController->Init([this](bool inside) { PlayerControllerCallBack(inside); }, InnerCircle);
  PopUpController->Init(
      record_, [this] { playTriggerCallBack(); }, [this] { TodayPopUpCloseTriggerCallBack(); },
      [this] { startNewChallengeCallBack(); });
  // Fills the record the pop-ups were given above; it has to come before the choice of panel and
  // ShowTargetOnClock, which both read it.
  record_.Init(CalendarClock(engine).Today());
  auto self = GetHandle<PlankTestNewGameController>().Weak().lock();
  PopUpController->RetryTriggerd.Subscribe(self, [this] { retryTrigger(); });
  PopUpController->RetryHomeTriggered.Subscribe(self, [this] { LeaveTest(); });
  PopUpController->SuccessHomeTriggerd.Subscribe(self, [this] { LeaveTest(); });
  PopUpController->CompleteHomeTriggerd.Subscribe(self, [this] { LeaveTest(); });
  miniGameController->CountDownTimmerComplete.Subscribe(self, [this] { timerCompleted(); });
  miniGameController->OnReStartMenuInvoked.Subscribe(self, [this] { DoubleTapped(); });
  // The result panels stand until one of their buttons is pressed.
  miniGameController->gameOverAtClockEnd = false;
  // No game id: the restart menu files no run and leads to no game's screens.
  miniGameController->postsRun = false;
  if (record_.IsChallengePossible())
    PopUpController->EnableTimePopUp();
  else
    PopUpController->EnableChallengeExpierdPop();
  miniGameController->Init();
  ShowTargetOnClock();
  ring_.Reset();
  if (RunServices* services = Services(engine)) services->Run().CurrentGameType = GameType::CountDown;
  GameSounds::PlayTune(GameSoundEfect::BackgroundMusic, kTuneBundle, "PlankTestBGM");
  ShowHud();
}

void PlankTestNewGameController::ShowTargetOnClock() {
  // The clock was built before the day's target was known: it shows the target from the start, as a
  // count-down does, and not 00:00 beside the panel that says 00:30.
  const int target = record_.FetchTodaysTime();
  if (RunServices* services = Services(GetEngine())) services->Run().CurrentGameInfo->CountDownTime = target;
  if (MiniGameHudController* hud = miniGameController->MiniGameHudController)
    hud->Clock().TimerText->SetText(fmt::format("{:02}:{:02}", target / 60, target % 60));
}

void PlankTestNewGameController::Update() {
  float dt = GetEngine().DeltaTime();
  counter_.Step(dt);
  if (ring_.Step(dt)) todaysTimeAchieved();
  ShowHud();
}

void PlankTestNewGameController::ShowHud() {
  if (BaseFiller) BaseFiller->SetFill(ring_.BaseFill());
  if (FailFiller) FailFiller->SetFill(ring_.FailFill());
  if (FailTimerColor) {
    // A see-through sheet still covers what lies behind it: it is there only while it shows.
    const float alpha = 0.35f * ring_.WarningAlpha();
    // The alpha tops out at 0.35. The warning fades by a part of the remaining gap per frame and
    // so nears 0 without landing on it, which is why the sheet goes at 0.01, a warning of about
    // 0.03, and not at 0.
    FailTimerColor->tint = kDanger.WithAlpha(alpha);
    FailTimerColor->GetObject().SetActive(alpha > 0.01f);
  }
  if (DotSprite) DotSprite->tint = PlayerController && PlayerController->IsInside() ? kDot : kDanger;
  if (Hud) {
    Hud->Widgets().Find<Text>("Percentage")->SetText(ring_.PercentageText());
    Hud->Widgets().Find<Image>("InnerRing")->SetFillAmount(ring_.FailFill());
    Hud->Widgets().Find<Image>("OuterRing")->SetFillAmount(ring_.BaseFill());
    // A negative result stands for none yet and leaves the text blank; 0 is a real result.
    Hud->Widgets().Find<Text>("Result")->SetText(percentaGe_ < 0 ? "" : std::to_string(percentaGe_) + "%");
  }
}

void PlankTestNewGameController::PlayerControllerCallBack(bool inside) {
  // A sound only where the dot crosses the circle's edge, not for each report of the same side.
  const bool crossed = inside == ring_.IsOutside() && ring_.IsRunning();
  // The value of crossed had to be read before this, because the branches change the side it
  // compares with. A repeated report of one side changes nothing: the counter ignores it and the
  // ring's flag is set to the value it has.
  if (inside) {
    counter_.InTriggered();
    ring_.StopFailTimer();
  } else {
    counter_.OutTriggered();
    ring_.StartFailTimer();
  }
  if (crossed) GameSounds::Play(*this, inside ? "Return" : "Leave");
}

void PlankTestNewGameController::playTriggerCallBack() {
  // The name is the handle by which DoubleTapped cancels a start still waiting; retryTrigger uses
  // the same one.
  Invoke("StartRun", kRunDelaySeconds, [this] { StartRun(false); });
}

void PlankTestNewGameController::retryTrigger() {
  Invoke("StartRun", kRunDelaySeconds, [this] { StartRun(true); });
}

void PlankTestNewGameController::StartRun(bool /*afterRetry*/) {
  int target = record_.FetchTodaysTime();
  // StartGame only schedules its check, so the outside report it may send arrives after the ring
  // and the counter are reset below. Sent earlier, it would be wiped by StartTimer.
  PlayerController->StartGame();
  ring_.StartTimer(target);
  counter_.Start(target);
  if (RunServices* services = Services(GetEngine())) services->Run().CurrentGameInfo->CountDownTime = target;
  miniGameController->StartMiniGame();
  GameSounds::Play(*this, "Start");
}

void PlankTestNewGameController::todaysTimeAchieved() {
  Log("AchievedMission");
  int p = ring_.GetFillerPercentage();
  miniGameController->AddScore(p * _scoreMultiplier);
  GameSounds::Play(*this, "Achieved");
  // The day goes into the record here, while the countdown may still be running, so breaking the
  // run off afterwards does not lose it.
  if (!record_.IsTodaysChallengeCompleted()) record_.TodaysChallengeIsCompleted(p);
}

void PlankTestNewGameController::timerCompleted() {
  // Closes a stretch still running, so it has to come before TotalOutSeconds is read: a dot
  // outside at the end counts too.
  int result = counter_.CalculateThePercentage();
  Log("OutTime = {} % = {}", counter_.TotalOutSeconds(), result);
  completedCountDown(result);
}

void PlankTestNewGameController::completedCountDown(int result) {
  percentaGe_ = result;
  PlayerController->StopGame();
  ring_.StopGame();
  int filled = ring_.GetFillerPercentage();
  // For a target of 30 s, 3 s outside give 90 and pass, while 4 s give 87 and fail. In either case
  // the record is given the ring's percentage, not this result.
  if (result <= 89) {
    record_.CheckAndUpdatePercentage(filled);
    PopUpController->EnableRetryPopUp(record_.IsTodaysChallengeCompleted());
    GameSounds::Play(*this, "Failed");
    return;
  }
  // A run can pass without having filled the ring: with a target of 30 s, five trips of 0.9 s
  // count as 0 s outside, so the result is 100, yet 25.5 s inside of 27 is 94 %. The day is then
  // completed here and not in todaysTimeAchieved.
  if (!record_.IsTodaysChallengeCompleted()) {
    Log("YES__");
    record_.TodaysChallengeIsCompleted(filled);
  } else {
    Log("NO__");
  }
  record_.CheckAndUpdatePercentage(filled);
  // Asked only after this run has been recorded, as it may have been the last day needed.
  if (record_.IsChallengeCompleted())
    PopUpController->EnableCalendarCompletePopUP();
  else
    PopUpController->EnableSuccessPopUP();
}

void PlankTestNewGameController::TodayPopUpCloseTriggerCallBack() {
  Log("GAMEOVER");
  ring_.Reset();
  LeaveTest();
}

void PlankTestNewGameController::startNewChallengeCallBack() { record_.startNewCalendarChallenge(); }

void PlankTestNewGameController::LeaveTest() {
  // The test has no game id: a game-over or start scene would be the last game's, and a post would be
  // filed under it. It goes back to the menu instead.
  ring_.Reset();
  miniGameController->StopMiniGame();
  if (RunServices* services = Services(GetEngine())) services->LoadScene(kMenuScene, {});
}

void PlankTestNewGameController::DoubleTapped() {
  // Reads the percentage before Reset below clears it. Once the target was reached,
  // todaysTimeAchieved has already dealt with the record.
  if (!ring_.IsTimeAchieved()) record_.CheckAndUpdatePercentage(ring_.GetFillerPercentage());
  PlayerController->StopGame();
  ring_.StopGame();
  ring_.Reset();
  // A run may still be waiting out its start delay, and without this it would begin after the
  // restart menu was called up.
  CancelInvoke("StartRun");
}

// ---- The scene ------------------------------------------------------------------------------------

void BuildPlankTestScene(Scene& scene) {
  BuildFlatView(scene, kViewHalfHeight, kNight);
  MiniGameController& run = BuildRunFrame(scene, "PlankTestHud", [](Scene& s) -> TwistGauge& {
    // The test never asks for a twist; the run controller still wants a gauge to hold.
    return FillTwistGauge::Create(*s.Find("UIRoot"));
  });
  Object& world = scene.Create("PlankTestNewGame");

  // Backdrop: soft concentric bands that give the circle depth.
  for (int i = 0; i < 5; ++i) {
    float r = 9.0f - 1.4f * static_cast<float>(i);
    look::Shape(world, "Band", {0, 0, 5}, {2 * r, 2 * r},
                kCard.WithAlpha(0.25f + 0.1f * static_cast<float>(i)), -20 + i, r);
  }
  Object& hole = look::Shape(world, "Hole", {0, 0, 1}, {2 * kConeRadius + 0.3f, 2 * kConeRadius + 0.3f},
                             kDanger.WithAlpha(0.35f), -10, kConeRadius + 0.15f);
  hole.SetTag("Hole");
  auto& ringArea = hole.Add<PolygonCollider2D>();
  // The trigger area is a ring, not a disc, so a dot resting in the middle does not touch it. The
  // sprite is a disc of radius 1.65, of which the cone drawn over it leaves a rim of 0.15 showing.
  ringArea.points = RingOutline(kConeRadius, kHoleOuterRadius, 64);
  ringArea.SetTrigger(true);
  Object& cone = look::Shape(world, "cone", {0, 0, 0.8f}, {2 * kConeRadius, 2 * kConeRadius},
                             Color::Hex(0x22324A), -9, kConeRadius);
  cone.SetTag("cone");
  auto& coneArea = cone.Add<CircleCollider2D>();
  coneArea.radius = kConeRadius;
  coneArea.SetTrigger(true);
  Object& coin = look::Shape(world, "Coin", {0, 0, 0.6f}, {2 * kCoinRadius, 2 * kCoinRadius},
                             kAccent.WithAlpha(0.5f), -8, kCoinRadius);
  coin.SetTag("Coin");
  auto& coinArea = coin.Add<CircleCollider2D>();
  coinArea.radius = kCoinRadius;
  coinArea.SetTrigger(true);
  // Off until StartGame switches it on for its one check.
  coinArea.SetEnabled(false);

  Object& rings = scene.Create("Rings", &world);
  // The two rings sit at radii 2.45 and 2.05, outside the circle's 1.5: the outer shows the run's
  // time, the inner the time inside.
  FillRing& outer = FillRing::Create(rings, kConeRadius + 0.95f, 56, 0.16f, kAccent, kCard, 2);
  FillRing& inner = FillRing::Create(rings, kConeRadius + 0.55f, 44, 0.2f, Color::Hex(0x4FD1FF), kCard, 3);
  outer.SetFill(0);
  inner.SetFill(0);

  Object& warning = scene.Create("FailTimerColor", &world);
  warning.GetTransform().SetPosition({0, 0, 2});
  SpriteRenderer& warningSprite = look::Paint(warning, {40, 40}, kDanger.WithAlpha(0), -12);
  warning.SetActive(false);

  Object& dot = scene.Create("Dot", &world);
  dot.GetTransform().SetPosition({0, 0, 0});
  SpriteRenderer& dotSprite = look::Paint(dot, {2 * kDotRadius, 2 * kDotRadius}, kDot, 10, kDotRadius);
  look::Shape(dot, "Glow", {0, 0, 0.1f}, {3.2f * kDotRadius, 3.2f * kDotRadius}, kDot.WithAlpha(0.18f), 9,
              1.6f * kDotRadius);
  auto& body = dot.Add<Rigidbody2D>();
  body.SetKinematic(true);
  auto& dotArea = dot.Add<CircleCollider2D>();
  dotArea.radius = kDotRadius;
  dotArea.SetTrigger(true);
  auto& player = dot.Add<PlankTestNewPlayerController>();

  Object* ui = scene.Find("UIRoot");
  Object& hudObject = scene.Create("PlankTestRings", ui);
  auto& hud = hudObject.Add<UiPanel>();
  hud.SetLayout("workouts/planktest/PlankTestHud");
  // ShowHud looks these widgets up by name and uses what it finds unchecked, so the names have to
  // match.
  hud.Widgets().Add<Text>("Percentage").SetText("0%");
  hud.Widgets().Add<Image>("InnerRing").SetFillAmount(0);
  hud.Widgets().Add<Image>("OuterRing").SetFillAmount(0);
  hud.Widgets().Add<Text>("Result");
  Object& popUps = scene.Create("PlankTestPopUps", ui);
  auto& panels = popUps.Add<PlankTestNewPopUpsController>();

  world.Add<GameSounds>().Load(PlankTestNewGameController::kSoundBundle,
                               {"Start", "Leave", "Return", "Achieved", "Failed"});
  // PlayerController, PopUpController and miniGameController are used without a null test as soon
  // as the scene is ready, so they must be set here; the fillers, sprites and HUD are tested
  // before use.
  auto& controller = world.Add<PlankTestNewGameController>();
  controller.miniGameController = &run;
  controller.PlayerController = &player;
  controller.PopUpController = &panels;
  controller.BaseFiller = &outer;
  controller.FailFiller = &inner;
  controller.FailTimerColor = &warningSprite;
  controller.DotSprite = &dotSprite;
  controller.InnerCircle = &coinArea;
  controller.Hud = &hud;
}

void RegisterPlankTestScene(Engine& engine) {
  engine.RegisterScene(std::string(kScene), BuildPlankTestScene);
  // The scene is built in code, so the template has nothing to add; it is registered under the
  // same path and name that OnSceneReady loads.
  engine.RegisterTemplate(PlankTestNewGameController::ASSET_FOLDER_PATH,
                          PlankTestNewGameController::kEnvironment, [](Object&) {});
}

}  // namespace corvane::planktest
