/*
 * Runs a progress screen with the user's totals, day, week and month targets, a dial against the
 * best day so far, a week chart, a workout list and a calendar. Awake builds the widgets with
 * resting values, Show sets the dates and ranges and calls FetchStats, and StatsArrived fills the
 * figures and starts the workout request. The dial has its own path: ShowDial reads the saved
 * record, asks the service when no best is known, and StartDial sets dialTarget_ for Update to
 * animate towards. Update also repeats FetchStats once the upload queue has drained.
 */
#include "leaderboards/progress_screen.h"

#include "core/clock.h"
#include "core/corvane_helper.h"
#include "core/pickers/calendar_date.h"
#include "core/save_system.h"
#include "engine/scene/engine.h"
#include "leaderboards/leaderboard_texts.h"
#include "minigame/offline_queue.h"
#include "webservice/json_parser.h"

#include <fmt/format.h>
#include <algorithm>
#include <cctype>
#include <cmath>

namespace corvane {

using namespace leaderboard_texts;

namespace {

// Both tables count from 0 while months count from 1, hence the month - 1 at each use.
constexpr std::array<const char*, 12> kShortMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<const char*, 12> kMonths = {"January",   "February", "March",    "April",
                                                 "May",       "June",     "July",     "August",
                                                 "September", "October",  "November", "December"};
constexpr int kDaysInWeek = 7;

// The sizes are compared first because std::equal reads as many characters from b as a has. The
// casts matter because tolower is undefined for a negative char.
bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

void ProgressController::Awake() {
  SetLayout("leaderboards/Progress");
  userInfo_ = std::make_unique<LeaderboardRow>(Widgets().Add<List>("UserInfo").AddRow());
  const std::array<const char*, 3> sliderNames = {"SliderDay", "SliderWeek", "SliderMonth"};
  for (size_t i = 0; i < sliders_.size(); ++i) {
    sliders_[i] = &Widgets().Add<Slider>(sliderNames[i]);
    // The sliders only display progress; StatsArrived moves them.
    sliders_[i]->SetInteractive(false);
  }
  for (auto [field, name] :
       std::initializer_list<std::pair<Text**, const char*>>{{&day, "day"},
                                                             {&week, "week"},
                                                             {&month, "month"},
                                                             {&BestTime, "BestTime"},
                                                             {&TotalTime, "TotalTime"},
                                                             {&BestScore, "BestScore"},
                                                             {&TotalScore, "TotalScore"},
                                                             {&BestStreak, "BestStreak"},
                                                             {&CurrentStreak, "CurrentStreak"},
                                                             {&TotalDays, "TotalDays"},
                                                             {&BestGame, "BestGame"},
                                                             {&WeekDate, "WeekDate"},
                                                             {&Month, "Month"},
                                                             {&TodayTime, "TodayTime"},
                                                             {&PreviousBestTime, "PreviousBestTime"},
                                                             {&WorkOutCount, "WorkOutCount"},
                                                             {&TodayScore, "TodayScore"}})
    *field = &AddText(name);
  // Until the figures come, each reads as nothing done yet rather than as a dash.
  for (Text* duration : {day, week, month, BestTime, TotalTime}) duration->SetText(SpelledDuration(0));
  for (Text* count : {BestScore, TotalScore, BestStreak, CurrentStreak, TotalDays, WorkOutCount, TodayScore})
    count->SetText("0");
  BestGame->SetText("-");
  TodayTime->SetText(DialDuration(0));
  PreviousBestTime->SetText(DialDuration(0));
  BestTimeGame = &Widgets().Add<Image>("BestTimeGame");
  BestTimeGame->SetVisible(false);
  DailProgress = &Widgets().Add<Image>("DailProgress");
  DailProgress->SetFillAmount(0);
  Blast = &Widgets().Add<Widget>("Blast");
  for (size_t i = 0; i < GraphText.size(); ++i) GraphText[i] = &AddText(fmt::format("GraphText{}", i));
  GraphAxis = &Widgets().Add<Widget>("GraphAxis");
  GraphAxis->SetVisible(false);
  for (size_t i = 0; i < weekSliders.size(); ++i) {
    // The name is also the key by which ShowWeekChart finds the bar of a day, in exact spelling.
    weekSliders[i] = &Widgets().Add<Image>(kWeekdays[i]);
    weekSliders[i]->SetFillAmount(0);
  }
  WeekObject = &Widgets().Add<Widget>("WeekObject");
  MonthObject = &Widgets().Add<Widget>("MonthObject");
  SummaryObject = &Widgets().Add<Widget>("SummaryObject");
  MonthObject->SetVisible(false);
  SummaryObject->SetVisible(false);
  WeekButton = &AddButton("WeekButton", "Week", [this] { ShowWeekDetails(); });
  MonthButton = &AddButton("MonthButton", "Month", [this] { ShowMonthDetails(); });
  SummaryButton = &AddButton("SummaryButton", "Summary", [this] { ShowSummeryDetails(); });
  // The week panel is the only one of the three left showing, so its own button has nothing to
  // open yet.
  WeekButton->SetVisible(false);

  rectScroll = &Widgets().Add<Widget>("rectScroll");
  PersonalLogScroll = &Widgets().Add<List>("PersonalLogScroll");
  log_ = std::make_unique<WorkoutLog>(*this, *PersonalLogScroll);
  // The list's own button and spinner: no button until the list is known to need one.
  ViewMoreButton = &AddButton("ViewMoreButton", "", [this] { ViewMore(); });
  WorkoutsLoading = &Widgets().Add<Widget>("WorkoutsLoading");
  AddButton("SortToggle", "Sort", [this] { SortToggleSelected(); }).SetVisible(false);

  calendarObject = &Widgets().Add<Widget>("calendarObject");
  calendar_ = std::make_unique<PlankDayCalendar>(*this, Widgets());
  EnableBtn = &AddButton("EnableBtn", "Show calendar", [this] { EnableCalender(); });
  DisableBtn = &AddButton("DisableBtn", "Hide calendar", [this] { DisableCalender(); });
  DisableBtn->SetVisible(false);
  calendarObject->SetVisible(false);

  TipScreenPanel = &Widgets().Add<Widget>("TipScreenPanel");
  TipScreenPanel->SetVisible(false);
  AddText("TipText",
          "Your day, week and month fill up with every plank. Beat your best day to light up the dial.");
  TipToggle = &Widgets().Add<Toggle>("TipToggle");
  TipToggle->SetText("Don't show again");
  AddButton("TipDoneButton", "Got it", [this] { TipDoneSelected(); });

  AddGuardedButton("ActiveChallengeButton", "Challenges",
                   [] { Navigator().Navigate(GameScreen::GroupChallengesListScreen); });
  AddGuardedButton("BackButton", "Back", [this] { Dismiss(); });
}

void ProgressController::Show(const std::any& arguments) {
  AccountScreen::Show(arguments);
  const LocalTime now = LocalNow(GetEngine());
  const long long today = DaysFromCivil(now.year, now.month, now.day);
  // Going back by the weekday number gives the first day of the week, and working in day numbers
  // carries the range over month and year ends. Weekday 3 on the 10th gives the 7th to the 13th;
  // weekday 3 on 1 May gives Apr 28 - May 4.
  const LocalTime start = CivilFromDays(today - now.weekday);
  const LocalTime end = CivilFromDays(today - now.weekday + kDaysInWeek - 1);
  WeekDate->SetText(fmt::format("{} {} - {} {}", kShortMonths[static_cast<size_t>(start.month - 1)],
                                start.day, kShortMonths[static_cast<size_t>(end.month - 1)], end.day));
  Month->SetText(kMonths[static_cast<size_t>(now.month - 1)]);
  // The ranges are in minutes. The week and month targets are the daily one times their number of
  // days, so the month's target changes with its length.
  sliders_[0]->SetRange(0, kDailyTargetMinutes);
  sliders_[1]->SetRange(0, kDailyTargetMinutes * kDaysInWeek);
  sliders_[2]->SetRange(0,
                        kDailyTargetMinutes * static_cast<float>(calendar::DaysInMonth(now.year, now.month)));
  _isActive = false;
  // Runs kept while offline go out after a restart; until they have all gone the figures and the list
  // would leave them out, so both are asked for again once the queue is empty.
  const auto* queue = GetEngine().GetService<LocalExerciseDataController>();
  // A missing queue counts as idle. Update watches this flag and asks for the figures again when
  // the upload ends.
  awaitingQueue_ = queue && queue->IsUploading();
  FetchStats();
  ShowTip();
}

void ProgressController::Start() {
  // Draws and requests the current month although the calendar starts hidden, so EnableCalender
  // has only to show it.
  calendar_->Show();
  // Goes with the collapsed height: the list takes no input of its own until ViewMore expands it.
  PersonalLogScroll->SetInteractive(false);
  rectScroll->SetAnimationState(std::to_string(kCollapsedListHeight));
}

void ProgressController::Failed(const WebServiceResponseEventArgs& r) { ShowFailure(ReplyVerdict::Of(r)); }

void ProgressController::FetchStats() {
  ShowLoading();
  Web().GetStatsOfUser(State().AccessToken, FormatDateTime(LocalNow(GetEngine())),
                       Reply([this](const WebServiceResponseEventArgs& r) {
                         const ReplyVerdict verdict = ReplyVerdict::Of(r);
                         if (verdict.Ok())
                           StatsArrived(verdict.text);
                         else
                           Failed(r);
                         // Reached on success and failure alike. The workout request that
                         // StatsArrived has started may still be running; WorkoutsLoading stands
                         // for that one.
                         HideLoading();
                       }));
}

void ProgressController::StatsArrived(const std::string& text) {
  // The list does not depend on the figures below, so its request goes out at once.
  FetchWorkouts();
  const PersonalInfo info = JsonParser::GetCoreStats(text);

  // The user's own stats are copied into the record that LeaderboardRow draws. Badges carries the
  // number of workouts here, and Streaks the current streak as text.
  GlobalLeaderBoardInfo own;
  own.FirstName = info.UserName;
  // The stats carry the first name only; the signed-in user's own last name completes it, so that the
  // row and its initials read as on every other board.
  own.LastName = State().SignUpInfo.LastName.value_or("");
  own.Age = info.Age;
  own.GenderType = static_cast<Gender>(info.GenderType);
  own.Photo = info.Photo;
  own.Time = info.TotalTime;
  own.CountryCode = info.CountryCode;
  own.Streaks = info.CurrentStreak;
  own.Badges = info.TotalWorkOutCount;
  own.UserUniqueId = State().SignUpInfo.UniqueID;
  // With no total score there is no rank either: the row's position then reads "-".
  const int rank = info.TotalScoree.empty() ? 0 : info.Rank;
  own.Score = static_cast<int>(WholeNumber(info.TotalScoree));
  userInfo_->Init(GetEngine(), own, rank);

  // The reply counts seconds while the ranges set in Show count minutes: 300 seconds move the day
  // slider to 5.
  sliders_[0]->SetValue(static_cast<float>(info.Day / kSecondsPerMinute));
  sliders_[1]->SetValue(static_cast<float>(info.Week / kSecondsPerMinute));
  sliders_[2]->SetValue(static_cast<float>(info.Month / kSecondsPerMinute));
  ShowDial(info.Day);

  day->SetText(SpelledDuration(info.Day));
  week->SetText(SpelledDuration(info.Week));
  month->SetText(SpelledDuration(info.Month));
  BestTime->SetText(SpelledDuration(info.BestTime));
  TotalTime->SetText(SpelledDuration(info.TotalTime));
  BestScore->SetText(info.BestScore.empty() ? "0" : info.BestScore);
  TotalScore->SetText(info.TotalScoree.empty() ? "0" : info.TotalScoree);
  // An empty streak or day count leaves the text as it was: the 0 from Awake at first, or the last
  // known figure on a repeated fetch.
  if (!info.BestStreak.empty()) BestStreak->SetText(StreakDays(info.BestStreak));
  if (!info.CurrentStreak.empty()) {
    CurrentStreak->SetText(StreakDays(info.CurrentStreak));
    // The preference takes a plain number, so the reply's text is parsed rather than the worded
    // streak on screen.
    Prefs().SaveStreakCount(static_cast<int>(WholeNumber(info.CurrentStreak)));
  }
  if (!info.TotalDays.empty()) TotalDays->SetText(info.TotalDays);

  // A mix and an unknown game have no icon of their own.
  BestTimeGame->SetVisible(false);
  // An id of 0 is a mix, a negative one reads as a dash, and a known one shows its title with the
  // trophy. An id above 0 without a title enters no branch and leaves the text in place.
  if (info.BestTimeGame == 0) {
    BestGame->SetText("GAMEMIX");
  } else if (info.BestTimeGame < 0) {
    BestGame->SetText("-");
  } else if (auto title =
                 CorvaneHelper::PremiumGameTypeWithName(static_cast<PremiumGameType>(info.BestTimeGame));
             !title.empty()) {
    BestGame->SetText(std::string(title));
    BestTimeGame->SetIcon("trophy");
    BestTimeGame->SetVisible(true);
  }
  ShowWeekChart(info.WeekSummaryList);
}

void ProgressController::FetchWorkouts() {
  Web().GetExercisesOfUser(State().AccessToken, Reply([this](const WebServiceResponseEventArgs& r) {
                             // Hidden before the verdict is read, so a failed request does not
                             // leave it showing.
                             WorkoutsLoading->SetVisible(false);
                             const ReplyVerdict verdict = ReplyVerdict::Of(r);
                             if (!verdict.Ok()) {
                               Failed(r);
                               return;
                             }
                             log_->Set(JsonParser::GetUserWorkOutList(verdict.text));
                             BuildWorkoutList();
                           }));
}

// An empty list is hidden altogether, and one of up to kCollapsedRows needs no expanding, so the
// button goes blank and inert. For a longer list the label is written only while it is still
// empty; a rebuild therefore keeps the wording that ViewMore has set.
void ProgressController::BuildWorkoutList() {
  const int count = static_cast<int>(log_->Workouts().size());
  PersonalLogScroll->SetVisible(count > 0);
  if (count <= kCollapsedRows) {
    ViewMoreButton->SetInteractive(false);
    ViewMoreButton->SetText("");
  } else if (ViewMoreButton->Label().empty() && ViewMoreButton->Interactive()) {
    ViewMoreButton->SetText(listExpanded_ ? "View Less" : "View More");
  }
}

void ProgressController::SortToggleSelected() {
  // The progress list keeps the reply's order; the logs sort.
  log_->Build(WorkoutLog::Order::Reply);
  BuildWorkoutList();
}

// Flips the list between two heights. The height itself, as text, names the animation state, so a
// changed constant needs a state of the same name. The label tells what the next tap will do, not
// the present state.
void ProgressController::ViewMore() {
  ShowTip();
  listExpanded_ = !listExpanded_;
  rectScroll->SetAnimationState(std::to_string(listExpanded_ ? kExpandedListHeight : kCollapsedListHeight));
  PersonalLogScroll->SetInteractive(listExpanded_);
  ViewMoreButton->SetText(listExpanded_ ? "View Less" : "View More");
}

// Today's score and count come from the saved record, today's time from the reply. When the record
// is not from today all three read zero, whatever the reply says, and the dial does not run.
void ProgressController::ShowDial(int todaySeconds) {
  SaveSystem::LoadProgressData([this, todaySeconds](const ProgressData& record) {
    const int best = record.PreviousBestTime;
    // The first ten characters of TodayDate must have the form that FormatDate gives; a shorter or
    // empty date simply does not match.
    const std::string today = FormatDate(LocalNow(GetEngine()));
    // The whole date: the same day of another month is not today.
    const bool postedToday = record.TodayDate.substr(0, 10) == today;
    if (!postedToday) {
      TodayScore->SetText("0");
      TodayTime->SetText("0m 0s ");
      WorkOutCount->SetText("0");
      PreviousBestTime->SetText(DialDuration(best));
      // With -1 the best is fetched, shown and saved, but the dial is not started.
      if (best == 0) FetchBestDay(-1);
      return;
    }
    TodayTime->SetText(DialDuration(todaySeconds));
    WorkOutCount->SetText(std::to_string(record.WorkOutCount));
    TodayScore->SetText(std::to_string(record.TodayScore));
    // With no best known yet the dial waits for the service's, so it never bursts early.
    if (best == 0)
      FetchBestDay(todaySeconds);
    else
      StartDial(todaySeconds, best);
  });
}

// The target is today's share of the best: 300 seconds against 600 give 0.5. The fill goes back to
// 0 before each run, so a repeated fetch sweeps the dial from the start again.
void ProgressController::StartDial(int todaySeconds, int best) {
  PreviousBestTime->SetText(DialDuration(best));
  if (best > 0) {
    dialTarget_ =
        CorvaneHelper::NormalizedValue(static_cast<float>(todaySeconds), 0, static_cast<float>(best), 0, 1);
  } else {
    // A first day: any time at all beats it.
    if (todaySeconds <= 0) return;
    // Any target above 1 would do: Update caps the fill at 1, so the target is never reached and
    // the branch that plays Blast ends the run.
    dialTarget_ = 2;
  }
  DailProgress->SetFillAmount(0);
  dialRunning_ = true;
}

void ProgressController::Update() {
  if (awaitingQueue_) {
    const auto* queue = GetEngine().GetService<LocalExerciseDataController>();
    if (!queue || !queue->IsUploading()) {
      // Cleared before asking, so the drained queue causes one more fetch and not one in each
      // frame.
      awaitingQueue_ = false;
      FetchStats();
    }
  }
  if (!dialRunning_) return;
  // The step grows with the target, so a sweep to 0.5 takes as long as one to 1. The cap at 1
  // decides the ending: a target up to 1 is met in the first branch, so a day that only equals the
  // best fills the dial without the Blast, while a target above 1 falls through to the second.
  const float fill =
      std::min(1.0f, DailProgress->FillAmount() + dialTarget_ * kDialRate * GetEngine().DeltaTime());
  if (fill >= dialTarget_) {
    DailProgress->SetFillAmount(dialTarget_);
    dialRunning_ = false;
  } else if (fill >= 1) {
    DailProgress->SetFillAmount(1);
    Blast->SetAnimationState("Play");
    dialRunning_ = false;
  } else {
    DailProgress->SetFillAmount(fill);
  }
}

void ProgressController::FetchBestDay(int todaySeconds) {
  Web().GetUserBestDayTotalScore(State().AccessToken,
                                 Reply([this, todaySeconds](const WebServiceResponseEventArgs& r) {
                                   const ReplyVerdict verdict = ReplyVerdict::Of(r);
                                   if (!verdict.Ok()) {
                                     Failed(r);
                                     return;
                                   }
                                   // The reply is read as a bare number and used as seconds, the
                                   // same unit as todaySeconds.
                                   const int best = static_cast<int>(WholeNumber(verdict.text));
                                   PreviousBestTime->SetText(DialDuration(best));
                                   // The record is loaded again and one field changed, so that
                                   // today's date, score and count survive the save.
                                   SaveSystem::LoadProgressData([best](const ProgressData& read) {
                                     ProgressData next = read;
                                     next.PreviousBestTime = best;
                                     SaveSystem::SaveProgressData(next);
                                   });
                                   // A best of 0 still goes on to StartDial, which treats it as a
                                   // first day.
                                   if (todaySeconds >= 0) StartDial(todaySeconds, best);
                                 }));
}

// The bars are relative to the busiest day: when that is 900 seconds, a day of 300 fills a third
// of its bar and the marks read 05, 10 and 15. A list that is empty or has no time in it returns
// early, which also keeps the later division by most away from zero.
void ProgressController::ShowWeekChart(const std::vector<WeekSummary>& weekList) {
  if (weekList.empty()) return;
  auto seconds = [](const WeekSummary& w) {
    // The time comes as text, and std::stod throws on what it cannot read; such a day counts as 0
    // and the rest of the chart is still drawn.
    try {
      return std::stod(w.total_time);
    } catch (...) {
      return 0.0;
    }
  };
  double most = 0;
  for (const WeekSummary& w : weekList) most = std::max(most, seconds(w));
  if (most <= 0) return;
  // Under a minute on the busiest day every whole-minute mark reads 00: the bars speak for themselves.
  GraphAxis->SetVisible(most >= kSecondsPerMinute);
  // The marks stand at a third, two thirds and the whole of the busiest day, evenly up the chart, so
  // each reads that share of its minutes. Halves go to the even number: 7.5 minutes read 08.
  const double marks = static_cast<double>(GraphText.size());
  for (size_t i = 0; i < GraphText.size(); ++i)
    GraphText[i]->SetText(fmt::format(
        "{:02}", static_cast<long long>(std::nearbyint(most / 60.0 * static_cast<double>(i + 1) / marks))));
  const std::string today = kWeekdays[static_cast<size_t>(LocalNow(GetEngine()).weekday)];
  for (const WeekSummary& w : weekList) {
    auto bar = std::find_if(weekSliders.begin(), weekSliders.end(),
                            [&](Image* b) { return b->Name() == w.week_day; });
    // A day name that matches no bar is passed over, though its time has already counted towards
    // most.
    if (bar == weekSliders.end()) continue;
    (*bar)->SetFillAmount(static_cast<float>(seconds(w) / most));
    if (SameText(w.week_day, today)) (*bar)->SetIcon("FillSprite");
  }
}

void ProgressController::ShowTip() {
  // Either value other than 0 keeps the panel closed. The second is set here as the tip opens, the
  // first by TipDoneSelected.
  if (Prefs().GetTipKey(kTipIndex) != 0 || Prefs().GetTipData(kTipIndex) != 0) return;
  Prefs().SetTipData(kTipIndex);
  TipScreenPanel->SetVisible(true);
}

void ProgressController::TipDoneSelected() {
  TipScreenPanel->SetVisible(false);
  // Closing the tip with the toggle off leaves the key as it was.
  if (TipToggle->IsOn()) Prefs().SetTipKey(kTipIndex, 1);
}

// Only visibility changes: the calendar keeps the month the arrows left it on, and no request is
// sent. The two buttons swap, so just one of them shows at a time.
void ProgressController::EnableCalender() {
  calendarObject->SetVisible(true);
  EnableBtn->SetVisible(false);
  DisableBtn->SetVisible(true);
}

void ProgressController::DisableCalender() {
  calendarObject->SetVisible(false);
  EnableBtn->SetVisible(true);
  DisableBtn->SetVisible(false);
}

void ProgressController::ShowWeekDetails() {
  WeekObject->SetVisible(true);
  WeekButton->SetVisible(false);
  MonthButton->SetVisible(true);
  MonthObject->SetVisible(false);
}

// Of the three view buttons only SummaryButton is left showing, so the summary is the next step
// from here.
void ProgressController::ShowMonthDetails() {
  WeekObject->SetVisible(false);
  WeekButton->SetVisible(false);
  MonthButton->SetVisible(false);
  MonthObject->SetVisible(true);
  SummaryButton->SetVisible(true);
  SummaryObject->SetVisible(false);
}

// WeekButton is now the only view button showing, which completes the round of week, month and
// summary.
void ProgressController::ShowSummeryDetails() {
  WeekObject->SetVisible(false);
  WeekButton->SetVisible(true);
  MonthButton->SetVisible(false);
  MonthObject->SetVisible(false);
  SummaryButton->SetVisible(false);
  SummaryObject->SetVisible(true);
}

}  // namespace corvane
