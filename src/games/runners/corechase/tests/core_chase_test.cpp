/*
 * Plays runs of a colour-matching ball game inside a test engine and checks speed, colours, stops,
 * scoring, the camera and the screens around a run. The fixture looks up the ball, its lane runner
 * and the HUD in the current scene on each call, so a test starts a run before using them. Board
 * moves go in through ApplyBoardMove or a scripted player, then frames are run so the controllers
 * can react. Input and services keep their values between the cases of one test, so the tables
 * reset them or measure the change.
 */
#include "games/runners/corechase/core_chase.h"
#include "games/runners/corechase/core_chase_screens.h"
#include "minigame/restart_menu.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <nlohmann/json.hpp>

namespace corvane {
namespace {

constexpr const char* kBundle = ColorChaseGameSceneController::ASSET_FOLDER_PATH;

struct CoreChaseTest : testing::GameFixture {
  CoreChaseTest() : GameFixture(RegisterCoreChaseGame, 5) {}
  // Searches the engine on each call and dereferences the result directly, so call it only once a
  // scene holding the ball is loaded. Looking it up again, rather than keeping a reference, also
  // gives the right ball after another Start.
  ColorChasePlayerController& Ball() { return *engine.FindComponent<ColorChasePlayerController>(); }
  TrackFollower& Runner() { return *Ball()._laneRunner; }
  CoreChaseHudController& Hud() { return *engine.FindComponent<CoreChaseHudController>(); }
  // Reads the score from the text the player sees, not from the ball, which can differ: the menu
  // resets the ball's score while the text stays. std::stoi throws if the text does not begin with
  // a number.
  int HudScore() { return std::stoi(Hud().ScoreText->Value()); }
  /// A count-down run of `seconds` played by `player`, or with the board held at `still`.
  int Run(ScriptedPlayer* player, int seconds, BoardMove still = {}, const std::function<void()>& each = {}) {
    return CountDownScore(player, seconds, 1, 7, still, each);
  }
};

// Each case begins from a level board, so the tilt is measured against the same starting pose.
// Speed is checked early in the run, and the sideways limit after it has had time to be reached.
TEST_F(CoreChaseTest, ForwardTiltSetsTheSpeedAndSidewaysTiltStopsAtTheEdge) {
  struct Case {
    BoardMove board;
    float speed;
    float lateral;
  };
  const Case cases[] = {
      {{{0, 0}, 0}, 21, 0},             // held as at the start
      {{{0, 0.3f}, 0}, 25, 0},          // ten degrees and more forward
      {{{0, -0.3f}, 0}, 21, 0},         // tilted back counts as one degree
      {{{0.6f, 0}, 0}, 21, 1.9f},       // a strong tilt right reaches the edge and no further
      {{{-0.6f, 0.3f}, 0}, 25, -1.9f},  // and left
  };
  for (const Case& c : cases) {
    // Levels the board before Start, because the input still holds the tilt of the case before.
    ApplyBoardMove({}, engine.Input());
    Start(GameType::Endurance);
    ApplyBoardMove(c.board, engine.Input());
    engine.RunSeconds(2.5);  // short of the first row
    SCOPED_TRACE(c.board.tilt.x);
    SCOPED_TRACE(c.board.tilt.y);
    EXPECT_NEAR(Runner().followSpeed, c.speed, 0.05f);
    // A lateral of exactly 0 marks the cases without sideways tilt, where the ball must not drift
    // at all.
    if (c.lateral == 0) {
      EXPECT_FLOAT_EQ(Ball().xMove, 0);
    } else {
      engine.RunSeconds(8);
      // By now 10.5 seconds have been run and a block may have stopped the ball on its way to the
      // side. The exact edge is therefore asked for only while it plays, but the 1.9 limit holds
      // either way.
      if (Ball().IsPlaying()) {
        EXPECT_FLOAT_EQ(Ball().xMove, c.lateral);
      }
      EXPECT_LE(std::fabs(Ball().xMove), 1.9f);
    }
  }
}

TEST_F(CoreChaseTest, SegmentsPaintThreeColoursAndTheGateTakesOneOfTheFirstTwo) {
  Start(GameType::Endurance);
  for (const char* piece : {"ChaseRandom", "ChaseLiner", "ChaseStart"}) {
    // Painting picks colours anew, so one piece proves little. Forty of each kind make a rule that
    // holds only by chance very likely to show.
    for (int i = 0; i < 40; ++i) {
      Object* o = engine.Instantiate(kBundle, piece);
      ASSERT_NE(o, nullptr);
      auto& c = *o->Get<CoreChaseColorController>();
      c.Paint();
      const auto& active = c.ActiveColors();
      ASSERT_EQ(active.size(), 3u);
      EXPECT_FALSE(active[0].BallColor == active[1].BallColor || active[1].BallColor == active[2].BallColor ||
                   active[0].BallColor == active[2].BallColor)
          << piece << ": three different palette entries";
      // The colour block seen on the gate and the shade its controller holds must agree, or the
      // ball would take a colour other than the one shown.
      const Color gate = CoreChaseColorController::ColorOf(*c.ColorBlock.Get());
      EXPECT_EQ(o->FindDescendant("ColorGate")->Get<BarricadeController>()->shades.BallColor, gate);
      // The last operand makes this pass for the other two pieces whatever their gate shows; it
      // binds only for ChaseLiner.
      EXPECT_TRUE(gate == active[0].BallColor || gate == active[1].BallColor ||
                  std::string(piece) != "ChaseLiner")
          << "a liner's gate is never its middle lane's colour";
      if (std::string(piece) == "ChaseRandom")
        for (auto* row : {&c.RowOne, &c.RowTwo, &c.RowThree}) {
          std::vector<Color> seen;
          for (auto& b : *row) seen.push_back(CoreChaseColorController::ColorOf(*b.Get()));
          // Counts each active colour in the row. With three distinct colours, one of each means
          // that every lane choice differs and one block always matches any active colour.
          for (const auto& shade : active)
            EXPECT_EQ(std::count(seen.begin(), seen.end(), shade.BallColor), 1) << "each colour once a row";
        }
      if (std::string(piece) == "ChaseLiner") {
        // In a liner the three row lists stand for lanes: RowOne is left, RowTwo middle and
        // RowThree right. The first block of each gives the lane's colour.
        const Color left = CoreChaseColorController::ColorOf(*c.RowOne[0].Get());
        const Color middle = CoreChaseColorController::ColorOf(*c.RowTwo[0].Get());
        const Color right = CoreChaseColorController::ColorOf(*c.RowThree[0].Get());
        EXPECT_TRUE(gate == left || gate == right);
        EXPECT_FALSE(gate == middle);
      }
      o->Destroy();
    }
  }
}

TEST_F(CoreChaseTest, AWrongBlockStopsTheBallUntilItIsTwistedBothWaysOrThreeSecondsPass) {
  struct Case {
    const char* name;
    std::vector<float> twists;  // held a second each after the stop
    double resumedBy;           // seconds after the stop
    const char* shown;          // the prompt after the first twist
  };
  const Case cases[] = {
      {"left then right", {15, -15}, 2.0, "TWIST RIGHT"},
      {"right then left", {-15, 15}, 2.0, "TWIST LEFT"},
      {"one side only", {15, 15, 15, 15}, 3.1, "TWIST RIGHT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(GameType::Endurance);
    CoreChasePlayer player;
    player.wrongAfter = 0;  // straight for the first wrong block
    int frames = 0;
    // Plays until the twist prompt appears, for at most 1800 frames, which is 30 seconds at 60
    // frames a second. The limit keeps a run without a stop from looping for ever, and the
    // assertion after it reports that case.
    while (!Ball().IsTwistVisible() && frames++ < 60 * 30) {
      ApplyBoardMove(player.Play(engine), engine.Input());
      engine.Frame();
    }
    ASSERT_TRUE(Ball().IsTwistVisible());
    const double stoppedAt = engine.Time();
    const double clock = Hud().GetElapsedTime();
    const double where = Runner().Distance();
    const int score = HudScore();
    // Stays -1 until the ball rolls again. The inner loop tests it, so once it is set the
    // remaining twists run no frames.
    double resumed = -1;
    bool shown = false;
    for (float twist : c.twists)
      for (int i = 0; i < 60 && resumed < 0; ++i) {
        // The one-sided case holds 15 for up to 240 frames, about four seconds. That is longer
        // than its 3.1 second limit, so the ball has to resume by itself and not because the
        // script ran out.
        ApplyBoardMove({{0, 0}, twist}, engine.Input());
        engine.Frame();
        // Remembers that the prompt was seen in some frame, since the text may change again before
        // the ball resumes.
        shown = shown || Hud().InformText->Value() == c.shown;
        if (Ball().IsPlaying()) {
          resumed = engine.Time() - stoppedAt;
        } else {
          EXPECT_NEAR(Runner().Distance(), where, 1e-6) << "the ball stands";
        }
      }
    ASSERT_GE(resumed, 0);
    EXPECT_LE(resumed, c.resumedBy);
    EXPECT_TRUE(shown);
    EXPECT_GT(Hud().GetElapsedTime(), clock + 0.5) << "the clock runs on while it stands";
    EXPECT_EQ(HudScore(), score) << "the twist gives no points";
    engine.RunSeconds(0.5);
    EXPECT_GT(Runner().Distance(), where + 5) << "it rolls on through the block";
  }
}

TEST_F(CoreChaseTest, TheScriptedPlayerSteersByColourAndOutscoresABoardLeftStill) {
  CoreChasePlayer player;
  double stoppedAt = -1, longestStop = 0;
  // The callback times each stop from the first frame with the prompt to the first frame without
  // it, and -1 means no stop is open. A stop still open when the run ends is not counted.
  const int played = Run(&player, 45, {}, [&] {
    const bool stopped = Ball().IsTwistVisible();
    if (stopped && stoppedAt < 0) stoppedAt = engine.Time();
    if (!stopped && stoppedAt >= 0) {
      longestStop = std::max(longestStop, engine.Time() - stoppedAt);
      stoppedAt = -1;
    }
  });
  ColorChasePlayerController& ball = Ball();
  EXPECT_GT(longestStop, 0);
  EXPECT_LT(longestStop, 2.5) << "it twists free well before the ball would roll on by itself";
  EXPECT_EQ(played, HudScore()) << "the run hands on the score shown";
  EXPECT_GE(ball.Smashed(), 5);
  EXPECT_GE(ball.Stops(), 1) << "the wrong block on purpose";
  EXPECT_NE(ball.BallColor(), (Color{1, 1, 1})) << "a gate gave it a colour";
  EXPECT_GE(ball.Gates(), 2);
  EXPECT_GE(ball.Coins(), 1);
  // Copied out as a number before the next Run, because Runner() then refers to the new run.
  const double forward = Runner().Distance();
  const int still = Run(nullptr, 45, {{0.001f, 0}, 0});
  // The second run has no player, only an almost level board, so the difference in score comes
  // from steering by colour.
  EXPECT_GT(played, still);
  CoreChasePlayer level;
  // The same script without forward tilt, so the two distances differ through speed.
  level.forwardTilt = 0;
  Run(&level, 45);
  EXPECT_GT(forward, Runner().Distance() + 100) << "forward tilt covers more distance";
}

/// A second app of its own, with the same seed.
struct FreshChase : CoreChaseTest {
  void TestBody() override {}
};

TEST_F(CoreChaseTest, TheCameraFollowsTheBallFromBehindAndAbove) {
  Start(GameType::Endurance);
  CoreChasePlayer player;
  for (int second = 0; second < 30; ++second) {
    Play(&player, 1);
    const Camera* camera = engine.FindComponent<Camera>();
    const Vec3 eye = camera->GetTransform().Position();
    const Vec3 ball = Ball().GetTransform().Position();
    // The ball's place as seen from the camera: positive z is in front of it and negative y is
    // below its line of sight. World positions alone would not show whether the camera faces the
    // ball.
    const Vec3 toBall = camera->GetTransform().InverseTransformPoint(ball);
    ASSERT_TRUE(std::isfinite(eye.x) && std::isfinite(eye.y) && std::isfinite(eye.z)) << second;
    EXPECT_GT(toBall.z, 6) << "ahead of the camera, at " << second << " s";
    EXPECT_LT(toBall.y, 0) << "below it";
    // Allows distances from 8 to 15.
    EXPECT_NEAR(glm::distance(eye, ball), 11.5, 3.5);
  }
}

TEST_F(CoreChaseTest, OneSeedAndOneScriptGiveOneScore) {
  CoreChasePlayer first, second;
  // Both apps exist before either plays, so the second run cannot profit from anything the first
  // left in its own engine.
  FreshChase other;
  const int score = Run(&first, 40);
  EXPECT_GT(score, 0);
  EXPECT_EQ(other.Run(&second, 40), score);
}

TEST_F(CoreChaseTest, TheMenuStopsTheClockAndTheBallAndEndHandsOnTheScoreShown) {
  Start(GameType::Endurance);
  CoreChasePlayer player;
  Play(&player, 15);
  const int shown = HudScore();
  ASSERT_GT(shown, 0);
  DoubleTap();
  ASSERT_TRUE(engine.FindComponent<ColorChaseGameController>()->MenuShown());
  const double clock = Hud().GetElapsedTime();
  const double where = Runner().Distance();
  // The ball's own score is already 0 here while the HUD still shows the earned one, so End has to
  // pass on the shown score.
  EXPECT_EQ(Ball().Score(), 0) << "the ball is reset";
  // Five more seconds of scripted play with the menu open must change neither clock, distance nor
  // score.
  Play(&player, 5);
  EXPECT_DOUBLE_EQ(Hud().GetElapsedTime(), clock);
  EXPECT_DOUBLE_EQ(Runner().Distance(), where);
  EXPECT_EQ(HudScore(), shown);
  engine.FindComponent<KRVRestartGameController>()->End->Click();
  engine.Frame();
  ASSERT_FALSE(services->scenes.empty());
  EXPECT_EQ(EndScore(), shown);
}

TEST_F(CoreChaseTest, ItsOwnGameOverScreenPostsLongEnoughRunsWithThePlayedGamesId) {
  struct Body {
    float time;
    int score;
    PremiumGameType game;
    bool posts;
  };
  // The first and third rows bracket the time limit: 5.9 seconds is refused and 6 is posted with
  // the same score. The second shows that a score of 0 is refused however long the run.
  const Body bodies[] = {
      {5.9f, 40, PremiumGameType::CoreChase, false},
      {30, 0, PremiumGameType::CoreChase, false},
      {6, 40, PremiumGameType::CoreChase, true},
      {30.5f, 90, PremiumGameType::CoreChasePro, true},  // a pro form posts its own id, not 5
      {12, 30, PremiumGameType::ColorChaseProSquat, true},
  };
  for (const Body& b : bodies) {
    services->run.CurrenPremiumGameType = b.game;
    services->run.CurrentGameType = GameType::CountDown;
    GameOverInfo info;
    info.Time = b.time;
    info.Score = b.score;
    const auto body = ColorChaseGameOverController::ExerciseBody(info, services->run, "tok");
    ASSERT_EQ(body.has_value(), b.posts) << b.time << " s, " << b.score;
    if (!body) continue;
    // ordered_json keeps the fields as they stand in the text, so the key list below also checks
    // their order. A plain json object would sort them by name.
    const auto json = nlohmann::ordered_json::parse(*body);
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"score", "duration", "access_token", "session",
                                              "application_id", "game_type", "challenge_code"}));
    EXPECT_EQ(json["application_id"], std::to_string(static_cast<int>(b.game)));
    EXPECT_EQ(json["score"], std::to_string(b.score));
    EXPECT_EQ(json["game_type"], "CountDown");
  }
  // 75.9 seconds drops its fraction to 75, which is 1 minute and 15 seconds; rounding would give
  // 01 : 16.
  EXPECT_EQ(ColorChaseGameOverController::TimeText(75.9f), "01 : 15");

  struct Answer {
    bool online;
    int status;
    bool success;
    // How many exercises this case adds to the queue, not its total size.
    std::size_t queued;
    std::size_t messages;
  };
  const Answer answers[] = {
      {false, 0, false, 1, 0},  // offline: queued without a word
      {true, 200, true, 0, 0},
      {true, 200, false, 1, 1},
      {true, 500, false, 1, 1},
  };
  services->run.CurrenPremiumGameType = PremiumGameType::CoreChase;
  for (const Answer& a : answers) {
    SCOPED_TRACE(a.status);
    Start(GameType::CountDown, 30);
    // The queue carries entries over from earlier cases, so its size is noted first and only the
    // growth is compared.
    const std::size_t queuedBefore = queue->ExerciseDatas().size();
    services->messages.clear();
    services->online = a.online;
    auto& screen = engine.LoadSceneNow("ScreenTest").Create("GameOver").Add<ColorChaseGameOverController>();
    GameOverInfo info;
    // A time of 31 and a score of 120 pass the posting limits checked above, so the outcome
    // depends only on the connection and the answer.
    info.Time = 31;
    info.Score = 120;
    screen.Show(info);
    if (a.online) services->Answer(a.status, a.success, R"({"rank": 4})");
    // Gives the displayed score time to finish counting up before it is read.
    engine.RunSeconds(1.2);
    EXPECT_EQ(queue->ExerciseDatas().size() - queuedBefore, a.queued);
    EXPECT_EQ(services->messages.size(), a.messages);
    EXPECT_EQ(screen.ShownScore(), 120) << "counted up to the score";
    if (a.online && a.success) {
      EXPECT_EQ(screen.Info().Rank, 4);
    }
  }
}

TEST_F(CoreChaseTest, ItsOwnStartCountDownAndRestartScreensAnswerOnceAndHandOnTheChoice) {
  Scene& scene = engine.LoadSceneNow("ScreenTest");
  engine.Input().gyroEnabled = false;
  struct Case {
    bool countsDown;
    std::string homeTitle;
    PremiumGameType game;
    std::string home;  // what Home hands the menu
  };
  const Case cases[] = {
      {false, "", PremiumGameType::CoreChase, "ZOVEV OVAVA"},
      {false, "", PremiumGameType::CoreChasePro, "ZOVEV OVAVA PRO"},
      {true, "RUDER UDIRAV", PremiumGameType::CoreChase, "RUDER UDIRAV"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.home);
    services->run.CurrenPremiumGameType = c.game;
    services->scenes.clear();
    auto& idle = scene.Create("Idle").Add<ColorChaseStartScreenController>();
    idle.homeTitle = c.homeTitle;
    idle.HomeSelected();
    ASSERT_EQ(services->scenes.size(), 1u);
    EXPECT_EQ(services->scenes[0].first, scenes::kMenu);
    // The cast throws unless the scene's argument is exactly a std::string, so the type handed
    // over is checked too.
    EXPECT_EQ(std::any_cast<std::string>(services->scenes[0].second), c.home);
    if (c.game != PremiumGameType::CoreChase) continue;  // the only game this app has
    // Drops the menu entry made by the idle screen, so that the count below covers only the start
    // screen.
    services->scenes.clear();
    auto& start = scene.Create("Start").Add<ColorChaseStartScreenController>();
    start.countsDown = c.countsDown;
    start.homeTitle = c.homeTitle;
    start.StartExerciseSelected();
    engine.RunSeconds(1.5);
    start.StartExerciseSelected();  // a second tap while it counts down
    start.HomeSelected();
    engine.RunSeconds(2);
    ASSERT_EQ(services->scenes.size(), 1u) << "one start, and Home does nothing meanwhile";
    EXPECT_EQ(services->scenes[0].first, "CoreChaseScene");
    EXPECT_EQ(engine.Input().gyroEnabled, c.countsDown) << "the counting form turns the gyroscope on";
    // Turned off again so that the next case shows whether its own screen switches it on.
    engine.Input().gyroEnabled = false;
  }

  auto& countDown = scene.Create("CountDown").Add<ColorChaseCountDownController>();
  services->scenes.clear();
  countDown.Show();
  EXPECT_EQ(countDown.countDownText.Value(), "3");
  countDown.StartExerciseSelected();
  // Unlike the start screen's countdown, this one requests the scene on the tap while its number
  // is still running.
  EXPECT_EQ(services->scenes.size(), 1u) << "the game loads at once";
  engine.RunSeconds(1.1);
  EXPECT_EQ(countDown.countDownText.Value(), "2");
  countDown.StartExerciseSelected();
  countDown.HomeSelected();
  // Still the single entry from the first tap: neither the second tap nor Home adds another during
  // the countdown.
  EXPECT_EQ(services->scenes.size(), 1u);

  auto& panel = scene.Create("GameOverPanel").Add<ColorChaseGameOverScreenController>();
  // The panel is a separate object reached through a handle, and Show and Hide switch that object
  // rather than the controller's own.
  panel.GameOverPanelGo = scene.Create("Panel").GetHandle();
  int restarts = 0;
  panel.RestartSelected.Subscribe([&] { ++restarts; });
  panel.Show(120);
  EXPECT_EQ(panel.ScoreText.Value(), "SCORE :120");
  EXPECT_TRUE(panel.GameOverPanelGo.Get()->ActiveSelf());
  panel.RestartButtonSelected();
  panel.Hide();
  EXPECT_EQ(restarts, 1);
  EXPECT_FALSE(panel.GameOverPanelGo.Get()->ActiveSelf());

  for (ButtonType choice : {ButtonType::Restart, ButtonType::EndButton}) {
    // A new menu for each choice, since a click dismisses it.
    Object* o = engine.Instantiate("ui/colorchaserestartgame", "ColorChaseRestartMenu");
    ASSERT_NE(o, nullptr);
    auto& menu = *o->Get<ColorChaseRestartMenu>();
    std::vector<ButtonType> chosen;
    int dismissed = 0;
    menu.ButtonSelected([&](ButtonType b) { chosen.push_back(b); });
    menu.ScreenDismissed.Subscribe(
        [&](ScreenControllerBase&, const ScreenDismissedEventArgs&) { ++dismissed; });
    (choice == ButtonType::Restart ? menu.Restart : menu.End)->Click();
    // Comparing whole lists checks both which button was reported and that it was reported just
    // once.
    EXPECT_EQ(chosen, std::vector<ButtonType>{choice});
    EXPECT_EQ(dismissed, 1);
  }
}

}  // namespace
}  // namespace corvane
