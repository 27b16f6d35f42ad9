/*
 * Runs a HUD's clock as a coroutine that wakes once a second, changes the time, refreshes the
 * hints and the display, and in a game mix also decides when to switch games. Awake fetches the
 * run services and Bind makes the widgets, so both must come before StartTimer. The count-down
 * works on playerUsedTime_, the count-up on countUpTime_, and both keep elapsedTime_ for callers
 * to read. A mix's time and score pass from one game's clock to the next through
 * GameMixController: the mix steps store them before loading a game, and TakeOverMix reads them
 * back.
 */
#include "minigame/timer.h"

#include "engine/base/log.h"
#include "engine/ports/motion.h"
#include "engine/scene/engine.h"
#include "minigame/exercise.h"
#include "minigame/exercise_post.h"
#include "minigame/game_mix.h"
#include "minigame/messages.h"

#include <fmt/format.h>
#include <charconv>
#include <cmath>

namespace corvane {

// The hour form wins over the plank form: 3725 gives "01:02:05" either way, while 75 gives
// "01:15", or "01    15" for the plank timer.
std::string FormatClock(int seconds, bool plankTimer) {
  const int hours = seconds / 3600, minutes = seconds / 60 % 60, secs = seconds % 60;
  if (hours > 0) return fmt::format("{:02}:{:02}:{:02}", hours, minutes, secs);
  if (plankTimer) return fmt::format("{:02}    {:02}", minutes, secs);
  return fmt::format("{:02}:{:02}", minutes, secs);
}

void TimerController::Bind(WidgetSet& widgets, Text& scoreText) {
  TimerText = &widgets.Add<Text>("TimerText");
  TimerTextHour = &widgets.Add<Text>("TimerTextHour");
  WarningText = &widgets.Add<Text>("WarningText");
  WarningBox = &widgets.Add<Image>("WarningBox");
  BestScoreObject = &widgets.Add<Image>("BestScoreObject");
  BestScore = &widgets.Add<Text>("BestScore");
  ScoreHighlight = &widgets.Add<Image>("ScoreHighlight");
  BestTimeObject = &widgets.Add<Image>("BestTimeObject");
  BestTime = &widgets.Add<Text>("BestTime");
  TimeHighlight = &widgets.Add<Image>("TimeHighlight");
  ScoreTextTextMes = &scoreText;
  TimerText->SetText("00:00");
  // A count-down shows its set time from the start, before the clock runs.
  if (services_ && (Mode() == GameType::CountDown || Mode() == GameType::Accumulated))
    ShowTime(static_cast<float>(Run().CurrentGameInfo->CountDownTime));
  for (Widget* w : std::initializer_list<Widget*>{BestScoreObject, BestTimeObject}) w->SetVisible(false);
  for (Widget* w : std::initializer_list<Widget*>{WarningText, WarningBox, ScoreHighlight, TimeHighlight})
    w->SetAlpha(0);
  // Comes last because it writes the carried score and time into the widgets set up above,
  // replacing the first values shown.
  TakeOverMix();
}

GameState& TimerController::Run() const { return services_->Run(); }
GameType TimerController::Mode() const { return Run().CurrentGameType; }

void TimerController::Awake() {
  services_ = GetEngine().GetService<RunServices>();
  if (!services_) LogError("TimerController needs the run services");
}

void TimerController::TakeOverMix() {
  if (!services_) return;
  GameState& run = Run();
  if (GameId(run) == game_ids::kPlankTimer) {
    isPlankTimerScene_ = true;
    if (TimerTextHour) TimerTextHour->SetText("");
  }
  // Outside a mix mix_ stays null, which is why the routines test it along with InGameMix before
  // any mix step.
  if (!InGameMix(run)) return;
  mix_ = GameMixController::Find(GetEngine());
  if (!mix_) {
    LogError("Error {}", "GameMixGame");
    return;
  }
  const GameMixInfo& info = mix_->MixInfo();
  // With a mix of 600 seconds and 420 left, a count-down has played 180.
  if (mix_->ElapsedTime() != 0) {
    // An endurance mix carries its time so far; a count-down mix carries the seconds left, so the time
    // played is the mix's total less those.
    elapsedTime_ = Mode() == GameType::CountDown ? info.Time - mix_->ElapsedTime() : mix_->ElapsedTime();
  }
  countUpTime_ = mix_->ElapsedTime();
  if (ScoreTextTextMes) ScoreTextTextMes->SetText(std::to_string(info.Score));
  ShowTime(
      static_cast<float>(Mode() == GameType::CountDown ? run.CurrentGameInfo->CountDownTime : countUpTime_));
}

void TimerController::Start() {
  if (WarningBox) WarningBox->SetAlpha(0);
}

void TimerController::StartTimer(std::function<void()> gameOver) {
  if (!services_) return;
  BestScoreObject->SetVisible(false);
  BestTimeObject->SetVisible(false);
  // Set before a routine starts, since both routines return at once while it is false.
  isGamePlaying_ = true;
  gameOver_ = std::move(gameOver);
  // A new run: whatever an earlier run left unposted or booked is not this one's.
  Run().IsGameCompletedCountDownOver = false;
  // It may begin inside a scene that has been open a while (a board of levels, a restart), where a
  // desktop's pointer has since moved to press Start: the board is level from where it rests now.
  if (auto* motion = GetEngine().GetService<MotionPort>()) motion->Level();
  if (auto* post = GetEngine().GetService<ExercisePost>()) post->NewRun();
  switch (Mode()) {
    case GameType::CountDown:
    case GameType::Accumulated:
      userSetCountDownTime_ = Run().CurrentGameInfo->CountDownTime;
      ShowTime(static_cast<float>(userSetCountDownTime_));
      playerUsedTime_ = static_cast<float>(userSetCountDownTime_);
      routine_ = StartTask(CountDownRoutine(), "clock");
      break;
    case GameType::Endurance:
      // Counts on from countUpTime_, which is not cleared here: in a mix it holds the time taken
      // over, otherwise what ResetTime or the last run left.
      routine_ = StartTask(CountUpRoutine(), "clock");
      break;
    default:
      break;
  }
}

void TimerController::StopTimer() {
  isGamePlaying_ = false;
  // Keeps the seconds left for ResumeTimer. Endurance needs no copy, as its routine goes on from
  // countUpTime_.
  if (Mode() == GameType::CountDown || Mode() == GameType::Accumulated) pausedTime_ = playerUsedTime_;
  StopTask(routine_);
  routine_ = {};
}

void TimerController::ResumeTimer() {
  if (!services_ || !IsActiveAndEnabled()) return;
  isGamePlaying_ = true;
  // Ends a clock that may still run, so that two routines don't both take a second off each
  // second.
  StopTask(routine_);
  switch (Mode()) {
    case GameType::CountDown:
    case GameType::Accumulated:
      playerUsedTime_ = pausedTime_;
      routine_ = StartTask(CountDownRoutine(), "clock");
      break;
    case GameType::Endurance:
      routine_ = StartTask(CountUpRoutine(), "clock");
      break;
    default:
      break;
  }
}

void TimerController::ResetTime() {
  TimerText->SetText(isPlankTimerScene_ ? "00    00" : "00:00");
  if (isPlankTimerScene_) TimerTextHour->SetText("");
  playerUsedTime_ = 0;
  countUpTime_ = 0;
  // A reset run has played nothing yet: a post before its first tick must not carry the last run's time.
  elapsedTime_ = 0;
  if (Mode() == GameType::CountDown) {
    playerUsedTime_ = static_cast<float>(userSetCountDownTime_);
  } else if (Mode() == GameType::Accumulated) {
    // An accumulated run takes its time from the run's game info, not from the value StartTimer
    // kept. Its routine is stopped and pausedTime_ set as well, so a ResumeTimer after the reset
    // begins with the full time.
    playerUsedTime_ = static_cast<float>(Run().CurrentGameInfo->CountDownTime);
    StopTask(routine_);
    pausedTime_ = playerUsedTime_;
  }
  isBestScoreEnabled_ = isBestTimeEnabled_ = false;
  BestScoreObject->SetVisible(false);
  BestTimeObject->SetVisible(false);
}

// Reaches the warning and blink tasks too, which StopTimer leaves running.
void TimerController::ResetCourtine() { StopAllTasks(); }

void TimerController::ShowTime(float seconds) {
  if (!TimerText) return;
  // Fractions are cut off and a time below zero shows as 0.
  const int whole = std::max(0, static_cast<int>(seconds));
  const std::string text = FormatClock(whole, isPlankTimerScene_);
  // From one hour on the plank scene uses its separate hour text; the other text is emptied so
  // that only one of them shows a time.
  if (isPlankTimerScene_ && whole >= 3600) {
    TimerTextHour->SetText(text);
    TimerText->SetText("");
    return;
  }
  if (isPlankTimerScene_) TimerTextHour->SetText("");
  TimerText->SetText(text);
}

Task TimerController::CountDownRoutine() {
  if (!isGamePlaying_) co_return;
  while (playerUsedTime_ > -1) {
    // The wait comes first, so a start or a resume always gives a full second before the first
    // change.
    co_await Seconds(1);
    ++countTime_;
    playerUsedTime_ -= 1;
    BestScoreHint();
    ShowTime(playerUsedTime_);
    const int whole = static_cast<int>(playerUsedTime_);
    WarnOrEnd(whole);
    // At zero WarnOrEnd has already set elapsedTime_ and called the end step, so nothing below may
    // run after it.
    if (whole <= 0) co_return;
    if (InGameMix(Run()) && mix_) CountDownMixSteps();
    const bool mix = InGameMix(Run()) && mix_;
    // In a mix the set time is only what was left when this game began, so the time played is
    // measured from the mix's total: 600 in all with 419 left gives 181.
    elapsedTime_ = mix ? mix_->MixInfo().Time - playerUsedTime_
                       : std::fabs(static_cast<float>(userSetCountDownTime_) - playerUsedTime_);
  }
}

void TimerController::WarnOrEnd(int whole) {
  switch (whole) {
    case 30:
      warning_ = StartTask(WarningFade(std::string(messages::kWarning30)), "warning");
      return;
    case 20:
      warning_ = StartTask(WarningFade(std::string(messages::kWarning20)), "warning");
      return;
    case 10:
      warning_ = StartTask(WarningFade(std::string(messages::kWarning10)), "warning");
      return;
    case 5:
      warning_ = StartTask(WarningFade(std::string(messages::kWarning5)), "warning");
      return;
    case 0: {
      isGamePlaying_ = false;
      const bool mix = InGameMix(Run()) && mix_;
      if (mix) mix_->AllowActivation();
      elapsedTime_ =
          mix ? static_cast<float>(mix_->MixInfo().Time) : static_cast<float>(userSetCountDownTime_);
      Run().IsGameCompletedCountDownOver = true;
      // Cleared before the handler runs, so that a StopTimer called from it doesn't stop the
      // coroutine it is running in.
      routine_ = {};
      if (gameOver_) gameOver_();
      return;
    }
    default:
      return;
  }
}

void TimerController::CountDownMixSteps() {
  const GameMixInfo& info = mix_->MixInfo();
  const int each = info.EachGameTime;
  const int secondsLeft = static_cast<int>(playerUsedTime_);
  if (secondsLeft < kMixQuietSeconds) {
    mix_->DeactivateAnimation();
    return;
  }
  // Announce and preload only a switch that will come: none falls in the quiet end of the mix.
  const bool switchComes = secondsLeft - (each - countTime_) >= kMixQuietSeconds;
  if (switchComes && countTime_ >= each - kMixIndicatorSeconds) {
    Run().IsGameMixStarted = true;
    mix_->SheduleIndicator();
    // Lowered before it is shown: from its initial 6, the ticks from five seconds before the
    // switch up to the switch itself show 5 down to 0.
    --sheduleCount_;
    mix_->UpdateTime(sheduleCount_);
  }
  if (switchComes && countTime_ == each - kMixPreloadSeconds && info.playedCount != 0) {
    mix_->SheduleNextGamePreload();
  } else if (countTime_ == each) {
    Run().IsGameMixStarted = false;
    countTime_ = 0;
    // Score, time left and the next count-down time must be stored before LoadNextGame, because
    // the next game's clock starts from them.
    mix_->MixInfo().Score = ReadScore();
    mix_->SetElapsedTime(playerUsedTime_);
    sheduleCount_ = 5;
    Run().CurrentGameInfo->CountDownTime = secondsLeft;
    mix_->LoadNextGame();
  }
}

Task TimerController::CountUpRoutine() {
  if (!isGamePlaying_) co_return;
  for (;;) {
    co_await Seconds(1);
    countUpTime_ += 1;
    elapsedTime_ = countUpTime_;
    if (InGameMix(Run()) && mix_) CountUpMixSteps();
    BestScoreHint();
    BestTimeHint();
    ShowTime(countUpTime_);
  }
}

void TimerController::CountUpMixSteps() {
  GameMixInfo& info = mix_->MixInfo();
  // countUpTime_ runs on across the games of a mix, so the switch falls at a total: with 60
  // seconds a game and a playedCount of 2 it comes at 120, the indicator from 115 and the preload
  // at 117.
  const int next = info.EnduranceEachGameTime * info.playedCount;
  const int now = static_cast<int>(countUpTime_);
  if (now >= next - kMixIndicatorSeconds) {
    Run().IsGameMixStarted = true;
    mix_->SheduleIndicator();
    --sheduleCount_;
    mix_->UpdateTime(sheduleCount_);
  }
  if (now == next - kMixPreloadSeconds) {
    mix_->SheduleNextGamePreload();
  } else if (now == next) {
    sheduleCount_ = 5;
    info.Score = ReadScore();
    mix_->SetElapsedTime(countUpTime_);
    mix_->LoadNextGame();
  }
}

int TimerController::ReadScore() const {
  if (!ScoreTextTextMes) return 0;
  const std::string& text = ScoreTextTextMes->Value();
  int value = 0;
  // Reads the leading digits only; text that doesn't start with a number, or one too large for
  // int, leaves 0.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

void TimerController::BestScoreHint() {
  const int best = Run().BestScore;
  if (best == 0) return;
  const int score = ReadScore();
  if (score == 0) return;
  // Whole percent, rounded down. With a best of 200, a score of 181 gives 90 and no hint, 182
  // gives 91 and shows "18" to go, and 210 shows "+10".
  const int ratio = score * 100 / best;
  if (ratio <= kHintRatioPercent) return;
  BestScore->SetText((ratio >= 100 ? "+" : "") + std::to_string(std::abs(best - score)));
  // The text follows the score on each tick, but the box is revealed and its endless blink started
  // just once until ResetTime.
  if (isBestScoreEnabled_) return;
  isBestScoreEnabled_ = true;
  BestScoreObject->SetVisible(true);
  StartTask(Blink(ScoreHighlight), "blink");
}

void TimerController::BestTimeHint() {
  const int best = Run().BestTime;
  // Positive while the best time is still ahead. With a best of 90 the hint opens at 75; at 80 it
  // reads "00:10", at 95 "+00:05".
  const int d = best - static_cast<int>(elapsedTime_);
  if (!isBestTimeEnabled_) {
    if (best != 0 && d <= kBestTimeLeadSeconds) {
      isBestTimeEnabled_ = true;
      BestTimeObject->SetVisible(true);
      StartTask(Blink(TimeHighlight), "blink");
    }
    return;
  }
  const int magnitude = std::abs(d);
  if (magnitude >= 3600) {
    BestTime->SetText(FormatClock(magnitude));
    return;
  }
  BestTime->SetText((d <= 0 ? "+" : "") + FormatClock(magnitude));
}

Task TimerController::Fade(std::function<void(float)> apply, float from, float to, float seconds) {
  const double begin = GetEngine().Time();
  for (;;) {
    // Progress comes from the engine's time, not from a count of frames, so the length holds at
    // any frame rate; the last step is applied before the task ends.
    const float t = static_cast<float>((GetEngine().Time() - begin) / seconds);
    apply(math::Lerp(from, to, t));
    if (t >= 1) co_return;
    co_await NextFrame();
  }
}

Task TimerController::WarningFade(std::string text) {
  WarningText->SetText(std::move(text));
  WarningBox->SetVisible(true);
  auto both = [this](float a) {
    WarningText->SetAlpha(a);
    WarningBox->SetAlpha(a);
  };
  // Starts from the present alpha, so a warning that finds the box partly visible doesn't make it
  // jump. Fade in, hold and fade out take 1 + 3 + 1 = 5 seconds.
  co_await Fade(both, WarningText->Alpha(), 1, kWarningFadeSeconds);
  co_await Seconds(kWarningHoldSeconds);
  co_await Fade(both, 1, 0, kWarningFadeSeconds);
}

Task TimerController::Blink(Image* highlight) {
  auto apply = [highlight](float a) { highlight->SetAlpha(a); };
  // Never ends by itself: it blinks until its task is stopped.
  for (;;) {
    co_await Fade(apply, 0, 1, kBlinkFadeSeconds);
    co_await Seconds(kBlinkFadeSeconds);
    co_await Fade(apply, 1, 0, kBlinkFadeSeconds);
  }
}

}  // namespace corvane
