/*
 * Plays the stack runner frame by frame inside the engine and compares the HUD, the runner's
 * counters and the spawned pieces with fixed expectations. Clocked runs go through Run, while
 * tests that must stop at a chosen moment call Start and then step frames or seconds themselves.
 * The fixture looks its controllers up again on every call and dereferences them at once, so its
 * helpers are for use after a run has started. Fixed seeds keep the scripted runs repeatable, and
 * some expectations hold only for the seed beside them.
 */
#include "games/runners/sprintstack/sprint_stack.h"
#include "minigame/restart_menu.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace corvane {
namespace {

constexpr const char* kBundle = ColorStackSceneController::kEnvironmentBundle;

struct SprintStackTest : testing::GameFixture {
  SprintStackTest() : GameFixture(RegisterSprintStackGame, 15) {}
  ColorStackPlayerController& Runner() { return *engine.FindComponent<ColorStackPlayerController>(); }
  ColorStackGameController& Game() { return *engine.FindComponent<ColorStackGameController>(); }
  ColorStackHudController& Hud() { return *engine.FindComponent<ColorStackHudController>(); }
  // stoi throws when the label holds no number, so a blank score fails the test instead of passing
  // as zero.
  int HudScore() { return std::stoi(Hud().ScoreText->Value()); }
  /// A count-down run of `seconds` played by `player`, or with the board held at `still`.
  int Run(ScriptedPlayer* player, int seconds, unsigned seed = 7, BoardMove still = {},
          const std::function<void()>& each = {}) {
    return CountDownScore(player, seconds, 1, seed, still, each);
  }
};

/// A second app of its own, for runs side by side.
struct FreshStack : SprintStackTest {
  // GoogleTest leaves TestBody pure virtual; this empty body is what lets the type be created as a
  // plain local object inside another test.
  void TestBody() override {}
};

TEST_F(SprintStackTest, TheScriptedPlayerPilesKicksAndOutscoresABoardLeftStill) {
  struct Seen {
    int levels = 0;
    float speedAfterFirstLevel = 0;
    int stacksBeforeWrong = 0, lostToWrong = 0, wrongSoFar = 0;
    StackColor firstColor = StackColor::YellowStack;
    bool recoloured = false;
  };
  // The returned callback keeps a reference to the Seen it was given, so that object must outlive
  // the run. It works by comparing the runner now with what it stored on its previous call.
  auto watch = [this](Seen& seen) {
    return [this, &seen] {
      ColorStackPlayerController& runner = Runner();
      if (runner.LevelsCompleted() > seen.levels) {
        seen.levels = runner.LevelsCompleted();
        if (seen.levels == 1) seen.speedAfterFirstLevel = runner.InitialSpeed();
      }
      seen.recoloured = seen.recoloured || runner.CurrentColor() != seen.firstColor;
      // A loss needs both a new wrong touch and a smaller pile: going from 5 stacks to 4 as wrong
      // goes from 0 to 1 counts once, while a wrong touch on an empty trolley does not.
      if (runner.Counts().wrong > seen.wrongSoFar && runner.StackCount() < seen.stacksBeforeWrong)
        ++seen.lostToWrong;
      // These two are stored last, because the comparison above needs the values of the previous
      // call.
      seen.wrongSoFar = runner.Counts().wrong;
      seen.stacksBeforeWrong = runner.StackCount();
    };
  };
  // The first run meets arcs of its own colour; the second loses stacks at a wrong one.
  struct Case {
    unsigned seed;
    bool cut;
  };
  int played = 0;
  // After the loop, played holds the score of the second case, and that is the one compared with
  // the still board.
  for (const Case c : {Case{4, false}, Case{2, true}}) {
    SCOPED_TRACE(c.seed);
    SprintStackPlayer player;
    Seen seen;
    played = Run(&player, 90, c.seed, {}, watch(seen));
    const auto& n = Runner().Counts();
    EXPECT_EQ(played, HudScore()) << "the run hands on the score shown";
    EXPECT_GE(n.collected, 20) << "it piles stacks";
    EXPECT_GE(seen.lostToWrong, 1) << "a stack lost to a wrong colour";
    EXPECT_GE(n.gates, 3);
    EXPECT_TRUE(seen.recoloured) << "a gate gave the trolley another colour";
    EXPECT_GE(n.kicks, 1);
    EXPECT_GE(n.lastKick, 1.5f) << "a fast twist kicks hard";
    EXPECT_GE(n.bonuses, 1);
    EXPECT_GT(n.bestMultiplier, 1.0f) << "a marker was reached";
    EXPECT_FLOAT_EQ(seen.speedAfterFirstLevel, 8.5f) << "level 2 starts faster";
    // This checks both ways: the first seed must meet no cut at all and the second at least one.
    EXPECT_EQ(n.arcCuts > 0, c.cut);
    // Once the clock is out, nothing runs or scores, whatever the end zone was doing.
    const double where = Runner()._laneRunner->Distance();
    Play(&player, 15);
    EXPECT_DOUBLE_EQ(Runner()._laneRunner->Distance(), where);
    EXPECT_EQ(HudScore(), played);
    if (c.cut) {
      EXPECT_GE(n.offRoad, 1) << "a stack lost off the road";
    }
  }
  const int still = Run(nullptr, 90, 1, {{0.001f, 0}, 0});
  EXPECT_GT(played, still);
}

TEST_F(SprintStackTest, SegmentsColourTheirRowsAndGate) {
  Start(GameType::Endurance);
  // Sixty rounds of two pieces give 120 segments, so the colour rules are checked over many of
  // them and not on one lucky layout.
  for (int i = 0; i < 60; ++i) {
    for (const char* piece : {"StackBonus", "StackLanes"}) {
      SCOPED_TRACE(piece);
      Object* o = engine.Instantiate(kBundle, piece);
      ASSERT_NE(o, nullptr);
      auto& segment = *o->Get<ColorStackTrackSegnmentController>();
      segment.Init();
      std::vector<StackColor> rows;
      int glowing = 0;
      for (auto& row : segment.StackRow) {
        const auto stacks = row.Get()->GetAllInChildren<ColorStackObject>(true);
        ASSERT_FALSE(stacks.empty());
        for (const ColorStackObject* stack : stacks) {
          EXPECT_EQ(stack->GetStackColor(), stacks.front()->GetStackColor()) << "a row has one colour";
          EXPECT_EQ(stack->_renderer.Get()->color, StackDrawColor(stack->GetStackColor()));
        }
        glowing += stacks.front()->Glowing() ? 1 : 0;
        rows.push_back(stacks.front()->GetStackColor());
      }
      if (segment.IsBonusTrack) {
        // Sorting removes the order along the track, so the expected list has to follow the
        // enumerator order of StackColor.
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(rows, (std::vector<StackColor>{StackColor::RedStack, StackColor::GreenStack,
                                                 StackColor::YellowStack, StackColor::BlueStack}))
            << "each colour once";
        EXPECT_EQ(glowing, 1) << "the first row coloured glows";
      } else {
        const StackColor gate = segment.ColorShiftObject.Get()->GetColor();
        EXPECT_NE(std::find(rows.begin(), rows.end(), gate), rows.end()) << "a row has the gate's colour";
        EXPECT_EQ(glowing, 0);
      }
      o->Destroy();
    }
    engine.Frame();
  }
}

TEST_F(SprintStackTest, MarkerGroupsCountUpFromTheirIndexOnceTheFirstSecondsArePast) {
  Start(GameType::Endurance);
  struct Case {
    bool past;
    int index;
    float first, last;
    const char* firstLabel;
    const char* secondLabel;
  };
  // Eight markers step by 0.2, so the last is the first plus 1.4: group 2 runs from 2.6 to 4.0,
  // and group 3 takes over one step later at 4.2.
  const Case cases[] = {
      {true, 1, 1.0f, 2.4f, "x 1", "x 1.2"},
      {true, 2, 2.6f, 4.0f, "x 2.6", "x 2.8"},
      {true, 3, 4.2f, 5.6f, "x 4.2", "x 4.4"},
      {false, 2, 1.0f, 1.0f, "x 1", "x 1"},  // the first seconds of a run: the stand-in pile shows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    // The flag is static and outlasts a zone, so each case sets it before its own zone is created
    // and runs a first frame.
    ColorStackGameController::InitalLevelFlag = c.past;
    Object* zone = engine.Instantiate(kBundle, "StackEndZone");
    ASSERT_NE(zone, nullptr);
    engine.Frame();
    ColorStackDistanceMarker* group = nullptr;
    for (auto* g : zone->GetAllInChildren<ColorStackDistanceMarker>(true))
      if (g->index == c.index) group = g;
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetObject().ActiveSelf(), c.past);
    EXPECT_EQ(group->StackElements.Get()->ActiveSelf(), !c.past);
    const auto& markers = group->_textObjectArray;
    ASSERT_EQ(markers.size(), 8u);
    EXPECT_NEAR(markers.front().Get()->GetVal(), c.first, 1e-5);
    EXPECT_NEAR(markers.back().Get()->GetVal(), c.last, 1e-5);
    EXPECT_EQ(markers[0].Get()->_text.Get()->text, c.firstLabel);
    EXPECT_EQ(markers[1].Get()->_text.Get()->text, c.secondLabel);
    if (c.past) {
      // Markers stand 2 units apart, which puts the fourth at 3 * 2 = 6.
      EXPECT_FLOAT_EQ(markers[3].Get()->GetTransform().LocalPosition().z, 6);
      group->HideMarker();
      EXPECT_FALSE(group->GetObject().ActiveSelf());
      EXPECT_TRUE(group->StackElements.Get()->ActiveSelf());
    }
    zone->Destroy();
    engine.Frame();
  }
}

TEST_F(SprintStackTest, TheTwistSetsTheKickAndALevelWithNoStackStillCountsAndKeepsItsSpeed) {
  struct Case {
    const char* name;
    bool seekWrong;
    int twistFrames;  // frames to each side
    float kick;       // 2 - the seconds the twist took
    int bonusLevels;  // levels that paid a bonus by the second end zone
  };
  // The kick is what remains of 2 seconds: a twist of about 0.5 s leaves 1.5, and a side held for
  // 100000 frames uses up the whole time and leaves 0. A kick of -1 skips that check.
  const Case cases[] = {
      {"a twist in half a second", false, 29, 1.5f, 1},
      {"no twist at all", false, 100000, 0, 1},
      {"nothing on the trolley", true, 15, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one engine, so the seed and a neutral board are set again before each start.
    engine.GetRandom().Seed(3);
    ApplyBoardMove({}, engine.Input());
    Start(GameType::Endurance);
    SprintStackPlayer player;
    player.seekWrong = c.seekWrong;
    player.twistFrames = c.twistFrames;
    player.offRoadAfter = -1;
    bool twisted = false;
    int frames = 0;
    // The limit of 3600 frames turns a run that never finishes its level into a failed assertion
    // instead of an endless loop.
    while (Runner().LevelsCompleted() < 1 && frames++ < 60 * 60) {
      ApplyBoardMove(player.Play(engine), engine.Input());
      engine.Frame();
      twisted = twisted || Game().IsTwistActive();
    }
    ASSERT_EQ(Runner().LevelsCompleted(), 1);
    EXPECT_EQ(ColorStackGameController::LevelNumber, 2) << "the next signs show level 2";
    EXPECT_FLOAT_EQ(Runner().InitialSpeed(), 8.5f) << "one step faster than the base speed";
    EXPECT_EQ(Runner().Counts().bonuses, c.bonusLevels);
    EXPECT_EQ(twisted, !c.seekWrong) << "no stack, no twist";
    if (c.seekWrong) {
      EXPECT_GT(Runner().Counts().wrong, 0);
      // Ten points a coin and nothing else: had a wrong colour cost anything, the score would fall
      // below this product.
      EXPECT_EQ(HudScore(), 10 * Runner().Counts().coins)
          << "a wrong colour on an empty trolley costs nothing";
    }
    if (c.kick >= 0) {
      EXPECT_NEAR(Runner().Counts().lastKick, c.kick, 0.04f);
    }
    // The next end zone's sign.
    TrackGenerator& generator = *Game().levelGenerator;
    // Gives the first activated end zone whose index is greater than `after`, or null. With -1 any
    // end zone qualifies, which is how the current one is found below.
    auto zoneAfter = [&](int after) -> TrackSegment* {
      for (TrackSegment* segment : generator.Segments())
        if (segment->GetObject().Name() == "StackEndZone" && segment->Index() > after &&
            segment->IsActivated())
          return segment;
      return nullptr;
    };
    const int first = zoneAfter(-1) ? zoneAfter(-1)->Index() : -1;
    frames = 0;
    while (!zoneAfter(first) && frames++ < 60 * 60) {
      ApplyBoardMove(player.Play(engine), engine.Input());
      engine.Frame();
    }
    ASSERT_NE(zoneAfter(first), nullptr);
    const std::string sign =
        zoneAfter(first)->GetObject().FindDescendant("LevelText")->Get<WorldText>()->text;
    EXPECT_EQ(sign, "Level 2");
  }
}

TEST_F(SprintStackTest, AfterADoubleTapScorePositionAndClockStayAndEndHandsOnTheScoreShown) {
  engine.GetRandom().Seed(3);
  Start(GameType::Endurance);
  SprintStackPlayer player;
  Play(&player, 14);
  const int shown = HudScore();
  // With a score of zero, the later checks that it stays the same would prove nothing.
  ASSERT_GT(shown, 0);
  DoubleTap();
  ASSERT_TRUE(Game().MenuShown());
  const double clock = Hud().GetElapsedTime();
  const double where = Runner()._laneRunner->Distance();
  Play(&player, 15);
  EXPECT_DOUBLE_EQ(Hud().GetElapsedTime(), clock);
  EXPECT_DOUBLE_EQ(Runner()._laneRunner->Distance(), where);
  EXPECT_EQ(HudScore(), shown);
  EXPECT_FALSE(ColorStackGameController::InitalLevelFlag);
  engine.FindComponent<KRVRestartGameController>()->End->Click();
  engine.Frame();
  ASSERT_EQ(services->scenes.size(), 1u);
  EXPECT_EQ(EndScore(), shown);
}

TEST_F(SprintStackTest, OneSeedAndOneScriptGiveOneScore) {
  SprintStackPlayer first, second;
  // The second run gets its own app, so nothing left over from the first can make the two scores
  // agree or differ.
  FreshStack other;
  const int score = Run(&first, 60, 5);
  EXPECT_GT(score, 0);
  EXPECT_EQ(other.Run(&second, 60, 5), score);
}

}  // namespace
}  // namespace corvane
