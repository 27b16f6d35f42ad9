/*
 * Checks the programme tables, then drives the workout and tips screens as a user would, on a fake
 * clock, video port and bundle source. The fixture signs a user in and registers the screens; a
 * test then sets the held weekly record or moves the clock, opens a screen and taps its buttons.
 * Results are read from four places: the widgets, the held record, the saved copy and the uploads
 * kept in http->requests. A week is judged when a screen opens, so the clock and the record must
 * be set before the opening.
 */
#include "workouts/programmes/programme.h"
#include "workouts/programmes/exercise_figure.h"
#include "workouts/programmes/programme_screens.h"

#include "accounts/tests/account_fixture.h"
#include "core/clock.h"
#include "core/save_system.h"
#include "engine/ui/widgets.h"

#include <nlohmann/json.hpp>

#include <set>

namespace corvane::testing {
namespace {

/// Bundles at hand at once, with every object but the missing ones; a video's file is named after it.
class ClipSource : public BundleSource {
 public:
  // Read at each lookup, so a test can take a clip away and give it back while a screen is open.
  std::set<std::string> missing;  // "bundle:name"
  // Initialize and Fetch call done before they return and report success. A missing object
  // therefore shows as a bundle that arrived without it, not as a failed download.
  void Initialize(std::function<void(bool)> done) override { done(true); }
  void Fetch(const std::string&, std::uint32_t, std::function<void(bool)> done) override { done(true); }
  bool Contains(const std::string& bundle, const std::string& name, AssetKind) const override {
    return !missing.contains(bundle + ":" + name);
  }
  std::string VideoFile(const std::string& bundle, const std::string& name) const override {
    return "clips/" + bundle + "/" + name + ".mp4";
  }
};

struct Programmes : AccountFixture {
  std::shared_ptr<FakeVideo> video = std::make_shared<FakeVideo>();
  ClipSource source;
  std::string token;
  int secondsRecorded = 0;

  // The category screen is replaced by a probe, so that Close and Done have somewhere to land and
  // the tests can read which screen came up and with what arguments.
  Programmes() {
    engine.SetService<VideoPort>(video);
    AssetLoader::GetSharedInstance().SetBundleSource(&source);
    RegisterProgrammeScreens(engine);
    RegisterScreen(GameScreen::BootcampBasicsCategoryScreen,
                   [](Object& o) { o.Add<ProbeScreen>(GameScreen::BootcampBasicsCategoryScreen); });
    // Adds up rather than overwrites: an exercise credited twice would show as 120, not 60.
    ProgrammeHooks::Get().saveWorkoutTime = [this](int seconds) { secondsRecorded += seconds; };
    token = SignedInUser("programme.user@example.com");
    Settle();
  }
  // The hook above holds this fixture and the loader holds a plain pointer to its source member,
  // so both are let go before the members are destroyed.
  ~Programmes() override {
    ProgrammeHooks::Get() = {};
    AssetLoader::GetSharedInstance().SetBundleSource(nullptr);
  }
  static BootcampData& Held() { return PersistenceManager::GetSharedInstance().BootcampData; }
  /// The held record's weekly counters, made empty when it has none.
  static BootcampWorkoutData& Week() {
    // The reference points into the shared held record, so writing through it changes what the
    // next opening of a screen reads.
    auto& w = Held().WorkoutData;
    if (!w) w.emplace();
    return *w;
  }
  // Reads back through the save system instead of the held record, which proves that a step was
  // written out. No save and a save without counters both come back as a default record.
  static BootcampWorkoutData SavedWeek() {
    auto saved = SaveSystem::LoadBootcampData();
    return saved ? saved->WorkoutData.value_or(BootcampWorkoutData{}) : BootcampWorkoutData{};
  }
  // Picks the settings uploads out of all the requests made, sign-in included, and keeps their
  // order, so back() is the latest. A body that is not JSON throws and fails the test.
  std::vector<nlohmann::json> Posted() {
    std::vector<nlohmann::json> out;
    for (const HttpRequest& r : http->requests)
      if (r.url.ends_with("/bc/add_usersettings")) out.push_back(nlohmann::json::parse(r.body));
    return out;
  }
  // Taken from the fake clock at the moment of the call, so the answer changes after Days().
  std::string Today() const { return FormatDate(CalendarClock(clock.get()).Today()); }
  void Days(int n) { clock->Advance(86400.0 * n); }

  // Each call navigates again and returns the screen then on show. Tests that step the week take
  // the reference afresh after every opening.
  BootcampMicrowrkoutScreenController& OpenWorkout() {
    Nav().Navigate(GameScreen::BootcampMicroworkoutScreen);
    Settle(8);
    return Screen<BootcampMicrowrkoutScreenController>();
  }
  BootcampHealthHackScreenController& OpenTips() {
    Nav().Navigate(GameScreen::BootcampHealthHackScreen);
    Settle(8);
    return Screen<BootcampHealthHackScreenController>();
  }
  Text& TextOf(UiPanel& s, const std::string& name) { return Widget<Text>(s, name); }
};

// Holds the tables to fixed counts and lengths, so that an entry lost or altered while editing
// them is noticed here.
TEST(ProgrammeTables, TheProgrammeAndTheTipsHoldTheirShapes) {
  const auto& workouts = MicroWorkoutDataController::microworkoutDatas();
  ASSERT_EQ(workouts.size(), 26u);
  std::set<std::string> paths;
  for (const auto& w : workouts) {
    // Workout 1 shows the sum: four lines of 16 characters, each with its space and line break,
    // and a last one of 14 make 78.
    EXPECT_EQ(w.Content.size(), 78u);
    EXPECT_EQ(w.VideoPathName.size(), 5u);
    for (const auto& [path, name] : w.VideoPathName) paths.insert(path);
  }
  // The set counts a repeated path once: 26 workouts of 5 exercises are 130 entries drawn from 54
  // paths.
  EXPECT_EQ(paths.size(), 54u);
  for (const auto& w : workouts)
    for (const auto& [path, name] : w.VideoPathName) {
      // Every exercise has a clip whose figure moves: two poses at least, and they differ.
      const ExerciseMotion* motion = FindExerciseMotion(name);
      ASSERT_NE(motion, nullptr) << name;
      // The two poses are a quarter of a period apart. The loop below keeps the farthest distance
      // that the far end of any segment travels between them.
      FigureFrame a = PoseFigure(PoseAt(*motion, 0), motion->view);
      FigureFrame b = PoseFigure(PoseAt(*motion, motion->period / 4), motion->view);
      float moved = 0;
      for (size_t i = 0; i < a.segments.size(); ++i)
        moved = std::max(moved, glm::length(a.segments[i].to - b.segments[i].to));
      EXPECT_GT(moved, 0.1f) << name;
      // The lowest point of the figure is either the bottom of the head circle or an end of a
      // segment. It must equal the first pose's lift: with a lift of 0 the figure touches height
      // 0.
      float lowest = a.head.y - a.headRadius;
      for (const FigureSegment& s : a.segments) lowest = std::min({lowest, s.from.y, s.to.y});
      EXPECT_NEAR(lowest, motion->poses[0].lift, 1e-4) << name << " stands on the floor";
    }
  EXPECT_EQ(workouts[0].Content,
            "Plank 1 Minute \nSquat 1 Minute \nPlank 1 Minute \nSquat 1 Minute \nPlank 1 Minute");
  // The three differences of the repeated half.
  EXPECT_EQ((workouts[16].VideoPathName.begin() + 2)->first, "tovrel/straightarmplankpunches");
  // Entries 13 apart correspond: 17 with 4 here, and 23 with 10 below. The first pair differs only
  // in the case of one letter and the second in a trailing underscore, so tidying up either
  // spelling breaks these checks.
  EXPECT_EQ((workouts[17].VideoPathName.begin() + 2)->first, "tovrel/standingkneestoelbow");
  EXPECT_EQ((workouts[4].VideoPathName.begin() + 2)->first, "tovrel/standingkneestoElbow");
  EXPECT_EQ((workouts[23].VideoPathName.begin() + 4)->second, "Jack_In_The_Box_");
  EXPECT_EQ((workouts[10].VideoPathName.begin() + 4)->second, "Jack_In_The_Box");

  const auto& tips = HealthhackDataController::healthhackDatas();
  ASSERT_EQ(tips.size(), 18u);
  for (const auto& tip : tips) {
    SCOPED_TRACE(tip.Title);
    EXPECT_GE(tip.Content.size(), 135u);
    EXPECT_LE(tip.Content.size(), 532u);
    // Laid out at about 42 characters a line (a tab counts as four), the text fits its box.
    int lines = 0;
    size_t start = 0;
    // The comparison is <= so that a text ending in a line break still counts the empty line after
    // it. The way out is the break, once no further line break is found.
    while (start <= tip.Content.size()) {
      size_t end = tip.Content.find('\n', start);
      std::string line =
          tip.Content.substr(start, end == std::string::npos ? std::string::npos : end - start);
      int width = 0;
      // Counts characters, not bytes: the continuation bytes of a UTF-8 sequence add nothing, so a
      // two-byte letter is one wide.
      for (char c : line) width += c == '\t' ? 4 : (static_cast<unsigned char>(c) & 0xC0) == 0x80 ? 0 : 1;
      // Rounds up to whole lines: a width of 42 gives 83 / 42 = 1 and 43 gives 84 / 42 = 2. An
      // empty line would give 0 and is raised to 1, as it still takes up height.
      lines += std::max(1, (width + 41) / 42);
      if (end == std::string::npos) break;
      start = end + 1;
    }
    EXPECT_LE(lines, tip.NumberOfLines);
  }
  EXPECT_EQ(tips[11].ImageName, "WakeUpDrinkWaterHack");
  // Underscores become spaces and one more space is added at the end, so a name that already ends
  // in an underscore gets two.
  EXPECT_EQ(ExerciseTitle("Jumping_Jacks"), "Jumping Jacks ");
  EXPECT_EQ(ExerciseTitle("Squat&Box_"), "Squat&Box  ");
}

TEST_F(Programmes, TheWeekStartsOnFirstOpeningAndStepsOncePerOpeningAfterSevenDays) {
  auto& screen = OpenWorkout();
  ASSERT_TRUE(Week().MicroWorkoutDate == Today());
  EXPECT_EQ(screen.CurrentWeekCount(), 0);
  EXPECT_EQ(Posted().size(), 1u) << "one upload when the week starts";
  EXPECT_EQ(Posted().back()["strength_date"], Today());
  EXPECT_EQ(Posted().back()["hack_date"], "") << "the other pair is sent as it stands";
  EXPECT_EQ(SavedWeek().MicroWorkoutDate, Today());

  // The days add up over the cases, to days 6, 7, 37 and 43. The last one shows that a step dates
  // the week from the opening itself: had the date moved on by only seven days, to day 14, then
  // day 43 would step again.
  struct Case {
    int daysOn;
    int count;
    size_t posts;
  };
  // 6 days: nothing; 7: one step; 30 more: still one step.
  for (Case c : {Case{6, 0, 1}, Case{1, 1, 2}, Case{30, 2, 3}, Case{6, 2, 3}}) {
    Days(c.daysOn);
    Nav().Navigate(GameScreen::BootcampMicroworkoutScreen);
    Settle(8);
    SCOPED_TRACE(c.daysOn);
    EXPECT_EQ(Week().MicroWorkoutCount, c.count);
    EXPECT_EQ(Screen<BootcampMicrowrkoutScreenController>().CurrentWeekCount(), c.count);
    EXPECT_EQ(Posted().size(), c.posts);
  }
  EXPECT_EQ(Week().HealthHackCount, 0) << "the workout screen leaves the tips' pair alone";
  // Asks the service itself, with the user's token, to show that the uploaded count was stored
  // there and not merely sent.
  nlohmann::json summary =
      nlohmann::json::parse(service
                                ->Dispatch("POST", "/krv_api/bc/get_summary", {{"Authorization", "krv4p2x9"}},
                                           nlohmann::json{{"access_token", token}}.dump())
                                .body);
  // The count may come back as a number or as text, and either form passes.
  EXPECT_EQ(summary.dump().find("\"strength_count\":2") != std::string::npos ||
                summary.dump().find("\"strength_count\":\"2\"") != std::string::npos,
            true)
      << summary.dump();
}

TEST_F(Programmes, CountsPastTheTableWrapAndZeroOrBrokenDatesStartAfresh) {
  // Here date and count are what the record holds before the opening, shown is the workout on the
  // screen, and stored is the count left in the record.
  struct Case {
    std::string date;
    int count;
    int shown;
    int stored;
  };
  std::string today = Today();
  // The screen shows the count modulo 26, so 27 gives 1, while the stored count is left unwrapped.
  // A zero or empty date starts again from 0; a date that cannot be read neither steps nor resets
  // the count. Today's date keeps the first three cases free of a step.
  for (const Case& c : {Case{today, 25, 25, 25}, Case{today, 26, 0, 26}, Case{today, 27, 1, 27},
                        Case{"0000-00-00", 9, 0, 0}, Case{"", 9, 0, 0}, Case{"not a date", 4, 4, 4}}) {
    SCOPED_TRACE(c.date + " " + std::to_string(c.count));
    Week().MicroWorkoutDate = c.date;
    Week().MicroWorkoutCount = c.count;
    auto& screen = OpenWorkout();
    EXPECT_EQ(screen.CurrentWeekCount(), c.shown);
    EXPECT_EQ(Week().MicroWorkoutCount, c.stored);
  }
  Week().HealthHackdate = today;
  Week().HealthHackCount = 18;
  EXPECT_EQ(OpenTips().CurrentWeekCount(), 0) << "a count of 18 shows tip 1 again";
}

TEST_F(Programmes, OfflineTheStepIsTakenAndSavedButNothingIsSentOrShown) {
  // Only this flag is changed and the fake network is left as it was, so an empty list of uploads
  // means that none was tried.
  GameState::GetSharedInstance().IsInternetConnected = false;
  OpenWorkout();
  Days(7);
  OpenWorkout();
  EXPECT_EQ(Week().MicroWorkoutCount, 1);
  EXPECT_EQ(SavedWeek().MicroWorkoutCount, 1);
  EXPECT_TRUE(Posted().empty());
  EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(Programmes, ARefusedUploadShowsTheNetworkErrorAndKeepsTheStep) {
  // The reply carries its own error text, yet the dialog must show the fixed network message. The
  // week's start date is kept although the upload was refused.
  http->forcedReplies["/krv_api/bc/add_usersettings"] = R"({"error":"the store is resting"})";
  Nav().Navigate(GameScreen::BootcampMicroworkoutScreen);
  Settle(8);
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(DialogText(),
            "Unable to connect to the server as a network error has occurred. Please try again later.");
  EXPECT_EQ(Week().MicroWorkoutDate, Today());
}

TEST_F(Programmes, TheExercisesComeInAnOrderDrawnFromThePhonesClock) {
  // The same moment gives the same order, so that a scripted run repeats; other moments shuffle anew.
  auto orderAt = [&](double utc) {
    clock->SetNow(utc);
    // Goes to another screen first, so that each call opens the workout anew.
    Nav().Navigate(GameScreen::BootcampBasicsCategoryScreen);
    Settle(2);
    // The list is returned as a copy, so it can still be compared after later openings.
    return OpenWorkout().VideoList();
  };
  const double moment = FakeWallClock::kDefaultNow + 0.25;
  const auto first = orderAt(moment);
  EXPECT_EQ(orderAt(moment), first);
  bool shuffled = false;
  // Two different moments may draw the same order by chance, so up to four are tried and the first
  // that differs is enough.
  for (int i = 1; i <= 4 && !shuffled; ++i) shuffled = orderAt(moment + i * 0.137) != first;
  EXPECT_TRUE(shuffled);
}

TEST_F(Programmes, AnExerciseCountsDownPausesResumesAndFinishesWithSixtySeconds) {
  auto& screen = OpenWorkout();
  auto& play = Widget<Button>(screen, "PlayButton");
  auto& done = Widget<Button>(screen, "DoneButton");
  ASSERT_TRUE(play.Interactive()) << "the clip has arrived";
  std::string first = screen.VideoList()[0].second;
  EXPECT_EQ(TextOf(screen, "VideoTitleText").Value(), ExerciseTitle(first));
  EXPECT_EQ(video->open, "clips/" + screen.VideoList()[0].first + "/" + first + ".mp4");
  // Opening a clip plays a short preview to leave a picture on the screen. It has to be over
  // before Play is pressed, or the later playing check would say little.
  engine.RunSeconds(0.4);
  EXPECT_FALSE(video->IsPlaying()) << "the preview stops after 0.3 s, its picture left";

  play.Click();
  EXPECT_TRUE(screen.IsCountingDown());
  EXPECT_EQ(TextOf(screen, "CountdownText").Value(), "3");
  EXPECT_TRUE(Widget<Box>(screen, "Overlay").Visible());
  engine.RunSeconds(0.5);
  play.Click();  // ignored: a second clock would credit 60 s in 30
  engine.RunSeconds(1);
  EXPECT_EQ(TextOf(screen, "CountdownText").Value(), "2");
  // 0.5 + 1 + 1.6 = 3.1 s since the first click, just past the count from 3, so the exercise has
  // begun.
  engine.RunSeconds(1.6);
  EXPECT_FALSE(screen.IsCountingDown());
  EXPECT_FALSE(Widget<Box>(screen, "Overlay").Visible());
  EXPECT_TRUE(screen.Player().IsPlaying());
  EXPECT_FALSE(done.Interactive());
  EXPECT_EQ(play.AnimationState(), "pause");

  engine.RunSeconds(23.05);  // 60 - 23 = 37
  EXPECT_EQ(screen.CounterTime(), 37);
  play.Click();  // pause
  EXPECT_EQ(play.AnimationState(), "play");
  engine.RunSeconds(10);
  EXPECT_EQ(screen.CounterTime(), 37) << "a paused clock keeps its seconds";
  play.Click();  // resume
  // The clock goes on from 37, not from 60: 37 - 32 = 5, which is also low enough for the alert
  // picture.
  engine.RunSeconds(32.2);
  EXPECT_EQ(screen.CounterTime(), 5);
  EXPECT_EQ(Widget<Image>(screen, "TimerBg").Icon(), "timer-alert");
  // Nothing is credited along the way, even with 55 seconds done. The whole 60 arrive at once when
  // the clock runs out.
  EXPECT_EQ(secondsRecorded, 0);
  // Noted before the finish, because the finish itself changes the workout on show.
  int workout = screen.CurrentWeekCount();
  engine.RunSeconds(5);
  EXPECT_EQ(secondsRecorded, 60);
  EXPECT_TRUE(done.Interactive());
  EXPECT_TRUE(Widget<Image>(screen, "VideoCompletedParticleSystem").Visible());
  // The completed effect stays up for a moment before the screen moves on, so the effect is
  // checked before this wait and the new workout after it.
  engine.RunSeconds(0.6);
  EXPECT_EQ(screen.CurrentWeekCount(), workout + 1) << "a finished exercise moves on to the next workout";
  EXPECT_EQ(screen.CounterTime(), 60);
  EXPECT_EQ(Widget<Image>(screen, "TimerBg").Icon(), "timer");
  EXPECT_FALSE(Widget<Image>(screen, "VideoCompletedParticleSystem").Visible());
  EXPECT_TRUE(done.Interactive()) << "enabled by the finished exercise";
  // Longer than a full round of 3 + 60 s, so an exercise that started by itself would have been
  // credited by now.
  engine.RunSeconds(70);
  EXPECT_EQ(secondsRecorded, 60) << "nothing runs until Play";
}

TEST_F(Programmes, BrowsingEndsTheCountDownWrapsAroundAndDropsLateClips) {
  auto& screen = OpenWorkout();
  Widget<Button>(screen, "PlayButton").Click();
  engine.RunSeconds(3.2);
  EXPECT_FALSE(Widget<Button>(screen, "DoneButton").Interactive());
  Widget<Button>(screen, "VideoNextButton").Click();
  Settle();
  EXPECT_FALSE(Widget<Button>(screen, "DoneButton").Interactive()) << "Done stays disabled after browsing";
  EXPECT_EQ(screen.CounterTime(), 60);
  Widget<Button>(screen, "PlayButton").Click();
  engine.RunSeconds(1.2);
  Widget<Button>(screen, "VideoNextButton").Click();
  Settle();
  EXPECT_EQ(screen.VideoIndex(), 2);
  EXPECT_FALSE(Widget<Box>(screen, "CountdownObject").Visible()) << "the count-down goes with its exercise";
  EXPECT_FALSE(Widget<Box>(screen, "Overlay").Visible());
  // About 1.8 s of the count-down were left, so one that had survived the browsing would have
  // started the player by now.
  engine.RunSeconds(5);
  EXPECT_FALSE(screen.Player().IsPlaying());
  EXPECT_EQ(screen.CounterTime(), 60);

  // From the first exercise back to the previous workout, from workout 1 to 26 and round again.
  for (int i = 0; i < 3; ++i) Widget<Button>(screen, "VideoPreviousButton").Click();
  Settle();
  // Three steps back from index 2 go to 1, to 0 and then out of the workout, from 0 round to 25.
  // The workout reached this way opens at its first exercise, not its last.
  EXPECT_EQ(screen.CurrentWeekCount(), 25);
  EXPECT_EQ(screen.VideoIndex(), 0);
  Widget<Button>(screen, "NextButton").Click();
  Settle();
  EXPECT_EQ(screen.CurrentWeekCount(), 0);
  // Four steps reach the last of the five exercises and the fifth enters the next workout.
  for (int i = 0; i < 5; ++i) Widget<Button>(screen, "VideoNextButton").Click();
  Settle();
  EXPECT_EQ(screen.CurrentWeekCount(), 1);
  EXPECT_EQ(Week().MicroWorkoutCount, 0) << "browsing never moves the stored week";

  // A clip asked for and not yet arrived is dropped when another is asked for; a missing one leaves
  // Play disabled.
  std::string second = screen.VideoList()[1].second;
  // The first half of a pair is the bundle and the second the clip's name, the same two that
  // VideoFile joins into a path.
  source.missing.insert(screen.VideoList()[1].first + ":" + second);
  Widget<Button>(screen, "VideoNextButton").Click();
  Settle();
  EXPECT_FALSE(Widget<Button>(screen, "PlayButton").Interactive());
  // The clip is available again from here. There is no Settle between the two clicks below, so the
  // second request is made before the first has been dealt with.
  source.missing.clear();
  Widget<Button>(screen, "VideoPreviousButton").Click();
  Widget<Button>(screen, "VideoNextButton").Click();  // two loads in flight; only the newer counts
  Settle();
  EXPECT_EQ(screen.VideoIndex(), 1);
  EXPECT_EQ(video->open, "clips/" + screen.VideoList()[1].first + "/" + second + ".mp4");
}

TEST_F(Programmes, CloseOpensTheStrengthCategoryAndDoneGoesBack) {
  bool cleared = false;
  ProgrammeHooks::Get().clearSubScreen = [&] { cleared = true; };
  // Wrapped in std::string on purpose: any_cast needs the exact type, and a bare literal would be
  // held as a const char pointer and make the cast below throw.
  ProgrammeHooks::Get().strengthCategoryArguments = [] { return std::any(std::string("Strength")); };
  Nav().Navigate(GameScreen::MainMenuScreen);
  Settle();
  Tap(OpenWorkout(), "CloseButton");
  Settle();
  EXPECT_TRUE(cleared);
  ASSERT_EQ(Top()->GetScreenType(), GameScreen::BootcampBasicsCategoryScreen);
  EXPECT_EQ(std::any_cast<std::string>(Top()->Arguments()), "Strength");
  // Reset, so that the second check proves that Done calls the hook too.
  cleared = false;
  // Opened over the category screen this time, which is what Done must uncover.
  Nav().NavigateModal(GameScreen::BootcampMicroworkoutScreen);
  Settle(8);
  Tap(Screen<BootcampMicrowrkoutScreenController>(), "DoneButton");
  Settle();
  EXPECT_TRUE(cleared);
  EXPECT_EQ(Top()->GetScreenType(), GameScreen::BootcampBasicsCategoryScreen);
  EXPECT_FALSE(video->IsOpen()) << "the clip does not play on under the screen below";
}

TEST_F(Programmes, TipsShowTheWeeksTipAndPageThroughAll) {
  auto& screen = OpenTips();
  const auto& tips = HealthhackDataController::healthhackDatas();
  EXPECT_EQ(screen.CurrentWeekCount(), 0);
  EXPECT_EQ(TextOf(screen, "ContentText").Value(), tips[0].Content);
  EXPECT_EQ(Widget<Image>(screen, "WorkoutImages").Source(), "corvanecommon/hack:AvoidTheBlueLightBluesHACK");
  EXPECT_TRUE(screen.WorkoutImages->Visible());
  EXPECT_EQ(Week().MicroWorkoutDate, "") << "the tips leave the workout's pair alone";
  ASSERT_EQ(Posted().size(), 1u);
  EXPECT_EQ(Posted()[0]["hack_date"], Today());

  Days(7);
  auto& next = OpenTips();
  EXPECT_EQ(next.CurrentWeekCount(), 1) << "seven days later, tip 2";
  EXPECT_EQ(TextOf(next, "ContentText").Value(), tips[1].Content);

  // From index 1, fourteen steps lead to 15, which is tip 16. Its 19 lines come to 1520, or 80 a
  // line.
  for (int i = 0; i < 14; ++i) Widget<Button>(next, "NextButton").Click();
  Settle();
  EXPECT_EQ(next.CurrentWeekCount(), 15);
  EXPECT_EQ(next.ContentTextBox->Size().y, 1520) << "tip 16 is 19 lines high";
  // Moves the text away from its top first; otherwise the check for 1 below would pass even if
  // paging never reset it.
  next.VerticalScroll->Move(0.2f);
  Widget<Button>(next, "NextButton").Click();
  Widget<Button>(next, "NextButton").Click();
  Widget<Button>(next, "NextButton").Click();
  Settle();
  EXPECT_EQ(next.CurrentWeekCount(), 0) << "from tip 18 to tip 1";
  EXPECT_EQ(next.VerticalScroll->Value(), 1) << "every tip opens at its top";
  Widget<Button>(next, "PreviousButton").Click();
  Settle();
  EXPECT_EQ(next.CurrentWeekCount(), 17);
  // Still the 1 from the single weekly step: paging through the tips does not touch the stored
  // count.
  EXPECT_EQ(Week().HealthHackCount, 1);

  // A missing picture leaves it hidden; the text still shows.
  source.missing.insert("corvanecommon/hack:" + tips[16].ImageName);
  Widget<Button>(next, "PreviousButton").Click();
  Settle();
  EXPECT_FALSE(next.WorkoutImages->Visible());
  EXPECT_EQ(TextOf(next, "ContentText").Value(), tips[16].Content);
}

}  // namespace
}  // namespace corvane::testing
