/*
 * Plays whole runs of the brick game inside a test engine and checks scores, levels, misses, twist
 * prompts, drops, screen layout and music from outside. A test calls Start to load a run, moves
 * time on with Play, RunSeconds or Frame, then reads the controllers, the HUD and the recorded
 * service calls. Some rules are reached by playing for real with a scripted player, others by
 * calling the controller directly at the moment an event would occur. Time matters throughout:
 * launches, banners and prompts need their seconds to pass before the next check holds.
 */
#include "games/arcade/brickbreaker/brickbreaker.h"
#include "core/audio.h"
#include "core/corvane_helper.h"
#include "engine/render/bounds.h"
#include "games/arcade/brickbreaker/brickbreaker_player.h"
#include "games/arcade/brickbreaker/brickbreaker_world.h"
#include "minigame/hud.h"
#include "minigame/hud_band.h"
#include "minigame/restart_menu.h"
#include "minigame/router.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

namespace corvane {
namespace {

using Json = nlohmann::ordered_json;

struct BrickBreakerTest : testing::GameFixture {
  BrickBreakerTest() : GameFixture(RegisterBrickBreakerGame, 24) {
    // The audio object lives in the persistent scene, so it is still there to be asked for its
    // pitch after a test loads another scene.
    engine.PersistentScene().Create("Audio").Add<AudioController>();
  }
  void Start(GameType mode, int seconds = 0) { GameFixture::Start(mode, seconds, 0.6); }
  // Looked up afresh on each call, because a test may call Start several times. The result is
  // dereferenced at once, so a run must be loaded first.
  BrickBreakerPlayerController& Game() { return *engine.FindComponent<BrickBreakerPlayerController>(); }
  MiniGameController& Run() { return *engine.FindComponent<MiniGameController>(); }
  // Sets the board to an angle and lets time pass with it held there. The angle stays in the input
  // afterwards, so Twist(0, t) is also the way to wait with a level board.
  void Twist(float degrees, double seconds) {
    ApplyBoardMove({{0, 0}, degrees}, engine.Input());
    engine.RunSeconds(seconds);
  }
  // Counts only the direct children of the current layout, which are its bricks.
  int Tagged(const char* tag) {
    int n = 0;
    for (Object* brick : Game().Layout()->GetTransform().Children()) n += brick->HasTag(tag) ? 1 : 0;
    return n;
  }
};

TEST_F(BrickBreakerTest, BothEndingsPostOnceWithTheScoreTheHudShows) {
  BrickBreakerPlayer player;
  // One pass per way of ending a run. The recorded posts and scene changes are cleared at the top
  // of each pass, so the counts below belong to that pass alone.
  for (const bool byMenu : {false, true}) {
    SCOPED_TRACE(byMenu ? "double tap and End" : "clock at zero");
    services->sent.clear();
    services->scenes.clear();
    Start(byMenu ? GameType::Endurance : GameType::CountDown, 30);
    // The clock run plays 31 seconds against a 30 second limit, so it ends by itself. The
    // endurance run stops after 20 and is ended through the menu.
    Play(&player, byMenu ? 20 : 31);
    if (byMenu) {
      DoubleTap();
      ASSERT_TRUE(Run().IsRestartMenuActive);
      engine.FindComponent<KRVRestartGameController>(true)->EndGameClicked();
      engine.RunSeconds(1);
    }
    // The HUD's text is the reference: the posted score and the score handed to the game over
    // screen must both equal it. A zero would make that comparison say little, so it is ruled out
    // first.
    const std::string hud = engine.FindComponent<MiniGameHudController>(true)->ScoreValue->Value();
    EXPECT_NE(hud, "0");
    if (byMenu) {
      // The menu posts the run; the game over screen that follows does not post it again.
      ASSERT_EQ(services->sent.size(), 1u);
      EXPECT_EQ(Json::parse(services->sent[0])["score"], hud);
    } else {
      // The clock hands the run to the game over screen, which posts it.
      EXPECT_TRUE(services->sent.empty());
    }
    // Asserted, not just expected, because back() on an empty list is undefined.
    ASSERT_FALSE(services->scenes.empty());
    EXPECT_EQ(services->scenes.back().first, scenes::kGameOver);
    EXPECT_EQ(std::to_string(std::any_cast<GameOverInfo>(services->scenes.back().second).Score), hud);
    // Two more seconds give a late or repeated post the chance to show up. The counts must stay at
    // one after the menu and none after the clock.
    engine.RunSeconds(2);
    EXPECT_EQ(services->sent.size(), byMenu ? 1u : 0u);
  }
}

TEST_F(BrickBreakerTest, ClearedLayoutsFollowTheLevelSequenceWithItsTuningAndTints) {
  Start(GameType::Endurance);
  BrickBreakerPlayerController& game = Game();
  struct Level {
    int bricks;
    float scale;
    int multi, coin, twist;
    Color tint;
  };
  // One row per level, from the first to the fifth. The layouts grow from 8 to 32 bricks and then
  // stay at 32, while the scale shrinks by 0.1 a level.
  const Level levels[] = {
      {8, 1.5f, 1, 2, 1, {1, 1, 1, 1}},        {16, 1.4f, 1, 4, 2, {0, 255, 79, 255}},
      {24, 1.3f, 2, 6, 2, {255, 222, 0, 255}}, {32, 1.2f, 3, 8, 2, {255, 0, 238, 255}},
      {32, 1.1f, 4, 9, 2, {77, 255, 0, 255}},
  };
  for (size_t i = 0; i < std::size(levels); ++i) {
    SCOPED_TRACE(i + 1);
    const Level& level = levels[i];
    EXPECT_EQ(game.brickCount, level.bricks);
    // The child count must match as well as the counter: a cleared layout that stayed under the
    // parent would make this number too large.
    EXPECT_EQ(game.Layout()->GetTransform().ChildCount(), level.bricks);
    EXPECT_FLOAT_EQ(game.GetTransform().LocalScale().y, level.scale);
    EXPECT_EQ(Tagged(brick_tags::kMultiBall), level.multi);
    EXPECT_EQ(Tagged(brick_tags::kCoinBrick), level.coin);
    EXPECT_EQ(Tagged(brick_tags::kTwistBrick), level.twist);
    // The tint is compared only for levels reached through CallNextLevel, so the first row's
    // colour is not used.
    if (i > 0) {
      EXPECT_EQ(game.bgSprite->tint, level.tint);
    }
    // Ends the level without breaking its bricks. The banner must be up and the paddle held at
    // once, and 1.6 seconds later the next layout is in place for the next pass.
    game.CallNextLevel();
    EXPECT_TRUE(game.levelupObj->ActiveSelf());
    EXPECT_FALSE(game.isPlayerMove);
    engine.RunSeconds(1.6);
  }
  // Levels past the table above still have a tuning, even one as far out as 99.
  EXPECT_EQ(BrickLevelTuningFor(11).ballSpeed, 11);
  EXPECT_EQ(BrickLevelTuningFor(99).twistCount, 3);
}

TEST_F(BrickBreakerTest, EveryBrickWithAPrizeShowsItsOwnBlock) {
  Start(GameType::Endurance);
  // Maps a brick's tag to the picture it must be drawn with. The lookup below uses at(), so a
  // brick with a tag that is not listed here throws and fails the test.
  const std::map<std::string, std::string> pictures = {{brick_tags::kBrick, "brick"},
                                                       {brick_tags::kMultiBall, "brick_orb"},
                                                       {brick_tags::kCoinBrick, "brick_coin"},
                                                       {brick_tags::kTwistBrick, "brick_twist"}};
  for (int level = 0; level < 4; ++level) {
    for (Object* brick : Game().Layout()->GetTransform().Children())
      EXPECT_EQ(brick->Get<SpriteRenderer>()->texture,
                brick_world::Picture(pictures.at(brick->Tag()).c_str()))
          << brick->Tag();
    Game().CallNextLevel();
    engine.RunSeconds(1.6);
  }
}

TEST_F(BrickBreakerTest, TheBeamStandsClearUnderTheHudBandAndTheFrameFillsTheViewOnEveryScreen) {
  // What a part of the world covers on the screen, in pixels from the bottom left.
  auto onScreen = [&](const char* name, Vec2 screen) {
    const Object* object = engine.ActiveScene().Find(name);
    EXPECT_TRUE(object) << name;
    // A missing object gives an empty box, so the test reports the missing name and goes on
    // instead of dereferencing null.
    const Bounds box = object ? DrawnBounds(*object).value_or(Bounds{}) : Bounds{};
    const Camera* camera = CorvaneHelper::GetCamera(engine);
    return std::pair{camera->WorldToScreen(box.min, screen), camera->WorldToScreen(box.max, screen)};
  };
  // Three shapes of screen, with width to height ratios of about 2.16, 1.78 and 1.44. The size is
  // set before Start so that the scene is set up for it.
  for (Vec2 screen : {Vec2{844, 390}, Vec2{640, 360}, Vec2{1180, 820}}) {
    engine.Input().screenSize = screen;
    Start(GameType::Endurance);
    // Screen heights count from the bottom, so the band's lower edge is the screen's height less
    // the band's own.
    const float bandBottom = screen.y - hud_band::Pixels(engine);
    const auto [beamLow, beamHigh] = onScreen("Beam", screen);
    // Together the two checks hold the beam's top between 8 and 40 pixels below the band. With the
    // band's edge at 330, it must lie above 290 and below 322.
    EXPECT_LT(beamHigh.y, bandBottom - 8) << screen.x << " x " << screen.y << ": a gap under the score";
    EXPECT_GT(beamHigh.y, bandBottom - 40) << screen.x << " x " << screen.y << ": the play fills the view";
    EXPECT_LE(beamLow.x, 0) << screen.x;
    EXPECT_GE(beamHigh.x, screen.x) << screen.x;
    const auto [friezeLow, friezeHigh] = onScreen("Frieze", screen);
    EXPECT_GE(friezeHigh.y, screen.y) << screen.x << ": the frieze goes on behind the band";
    const auto [missLow, missHigh] = onScreen("MissLine", screen);
    EXPECT_GE(missLow.y, 0) << screen.x << ": the miss line stays in view";
  }
}

TEST_F(BrickBreakerTest, TheWorldsEffectsLeaveTheRunAsItsSeedPlaysIt) {
  // Shards, flashes and the shake draw from the looks' random source, so they change no rule's draw.
  auto play = [&](bool effects) {
    // Seeded before Start, so that random draws made while the scene is being set up are the same
    // in both runs too.
    engine.GetRandom().Seed(77);
    Start(GameType::Endurance);
    if (!effects) Game().effects = nullptr;
    BrickBreakerPlayer player;
    Play(&player, 40);
    return std::pair{Run().GetGameScore(), Game().plyerBall->GetTransform().Position()};
  };
  const auto shown = play(true), bare = play(false);
  // A run that scored next to nothing would match its twin without proving much, so a real amount
  // of play is required first.
  EXPECT_GT(shown.first, 100);
  EXPECT_EQ(shown.first, bare.first);
  // The ball's position is compared exactly. One extra draw or a changed bounce early on would
  // have 40 seconds to grow into a difference.
  EXPECT_EQ(shown.second, bare.second);
}

TEST_F(BrickBreakerTest, ThreeMissesAskForATwistThatPaysAndRelaunches) {
  Start(GameType::Endurance);
  engine.RunSeconds(1.1);  // launched
  BrickBreakerPlayerController& game = Game();
  for (int miss = 1; miss <= 3; ++miss) {
    ASSERT_TRUE(game.plyerBall->ActiveSelf()) << miss;
    // With the count at one, the miss that follows is the loss of the last ball, which is the kind
    // that counts.
    game.ballCount = 1;
    game.GameOvercall();
    EXPECT_FALSE(game.plyerBall->ActiveSelf());
    // Time for the next ball to come back: the assertion at the top of the loop needs it active
    // again before the second and third miss.
    engine.RunSeconds(0.2);
  }
  ASSERT_TRUE(Run().IsTwisteActive);
  EXPECT_FALSE(game.plyerBall->ActiveSelf());
  const int before = Run().GetGameScore();
  // One turn to each side completes the prompt and pays 30. The prompt must then be closed, and a
  // second later the ball is back with the miss count at zero.
  Twist(30, 0.5);
  Twist(-30, 0.5);
  EXPECT_EQ(Run().GetGameScore(), before + 30);
  EXPECT_FALSE(Run().IsTwisteActive);
  engine.RunSeconds(1.1);
  EXPECT_TRUE(game.plyerBall->ActiveSelf());
  EXPECT_EQ(game.ballMiscount, 0);
}

TEST_F(BrickBreakerTest, TheSliderPaysThirtyForBothSidesFifteenForOneAndNothingForNone) {
  // A side pays 15 once it is turned far enough: 30 degrees is enough and 24 is not. So 30 and -30
  // pay 15 + 15 = 30, while 24 and -24 pay nothing.
  const struct {
    float left, right;
    int paid;
  } cases[] = {{30, -30, 30}, {30, 0, 15}, {0, -30, 15}, {24, -24, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.paid);
    services->scenes.clear();
    Start(GameType::Endurance);
    Twist(0, 1.1);
    Game().plyerBall->SetActive(false);  // launched, and taken away: no brick breaks meanwhile
    const int before = Run().GetGameScore();
    Run().ShowTwistIndicator();
    engine.Frame();
    Twist(c.left, 0.5);
    Twist(c.right, 0.5);
    ApplyBoardMove({{0, 0}, 0}, engine.Input());
    // A half answered prompt closes only when its time is up. The frame limit keeps a prompt that
    // never closes from hanging the test, and the next line reports it.
    for (int frame = 0; frame < 300 && Run().IsTwisteActive; ++frame) engine.Frame();
    EXPECT_FALSE(Run().IsTwisteActive);
    EXPECT_EQ(Run().GetGameScore() - before, c.paid);
  }
}

TEST_F(BrickBreakerTest, ATwistIconStopsTheBallsAndOnlyOneBallLostCountsAMissWhenTwoAreInPlay) {
  Start(GameType::Endurance);
  engine.RunSeconds(1.1);
  BrickBreakerPlayerController& game = Game();
  game.AddNewBall();
  EXPECT_EQ(game.ballCount, 2);
  game.ballCount -= 1;  // the extra ball reaches the miss line
  EXPECT_EQ(game.ballMiscount, 0);
  game.TwistCoinCollect();
  EXPECT_TRUE(game.isTwistIconHit);
  EXPECT_TRUE(Run().IsTwisteActive);
  game.GameOvercall();  // a miss while the icon's prompt is pending changes nothing
  EXPECT_EQ(game.ballMiscount, 0);
  for (auto& ball : game.ballList) EXPECT_FALSE(ball.Get()->ActiveSelf());
  // The prompt is left unanswered with the board level. After 4.2 seconds it has closed by itself
  // and the icon's flag is down again, so balls can be launched.
  Twist(0, 4.2);
  EXPECT_FALSE(game.isTwistIconHit);
  engine.RunSeconds(1.1);
  EXPECT_TRUE(game.plyerBall->ActiveSelf());
  game.AddNewBall();  // the ball put away comes back instead of a new one
  // The list still holds one extra ball, which shows that the old one was reused.
  EXPECT_EQ(game.ballList.size(), 1u);
  EXPECT_TRUE(game.ballList[0].Get()->ActiveSelf());
}

TEST_F(BrickBreakerTest, ThePaddleCatchesFallingCoinsForFiftyAndLevelChangesClearDrops) {
  Start(GameType::Endurance);
  engine.RunSeconds(1.1);
  BrickBreakerPlayerController& game = Game();
  // With the ball away no brick can break, so a change in score can come only from the coins.
  game.plyerBall->SetActive(false);
  const float x = game.paddleParent->GetTransform().Position().x;
  const int before = Run().GetGameScore();
  game.Drop("Coin", {x, -2.6f, -0.6f});
  engine.RunSeconds(1);
  EXPECT_EQ(Run().GetGameScore(), before + BrickBreakerCoinDetection::kCoinScore);
  // A caught coin is switched off but keeps its place in the list, which is emptied by the next
  // level change.
  EXPECT_FALSE(game.coinlist.back().Get()->ActiveSelf());
  game.Drop("Coin", {x + 4, -2.6f, -0.6f});  // out of reach: it falls past
  engine.RunSeconds(2);
  EXPECT_EQ(Run().GetGameScore(), before + BrickBreakerCoinDetection::kCoinScore);
  game.CallNextLevel();
  engine.RunSeconds(1.6);
  EXPECT_TRUE(game.coinlist.empty());  // the level change clears every drop
}

TEST_F(BrickBreakerTest, BehindTheMenuNothingLaunchesOrScoresAndTheMusicGetsItsPitchBack) {
  Start(GameType::Endurance);
  BrickBreakerPlayerController& game = Game();
  for (int i = 0; i < 3; ++i) {
    game.CallNextLevel();
    engine.RunSeconds(1.6);
  }
  AudioController& audio = *AudioController::Find();
  // Three level changes have sped the music up to 1.2, which gives the later checks for 1.0
  // something to undo.
  EXPECT_FLOAT_EQ(audio.Music().Pitch(), 1.2f);
  DoubleTap();
  ASSERT_TRUE(Run().IsRestartMenuActive);
  const int posted = Run().GetGameScore();
  game.CallNextLevel();  // a level ends behind the menu
  game.AddScore(50);
  engine.RunSeconds(3);
  EXPECT_FALSE(game.plyerBall->ActiveSelf());
  EXPECT_EQ(Run().GetGameScore(), posted);
  EXPECT_FLOAT_EQ(audio.Music().Pitch(), 1.0f);
  // However the scene is left, later music plays at its own pitch.
  audio.Music().SetPitch(1.5f);
  engine.LoadSceneNow(scenes::kGameOver);
  engine.Frame();
  EXPECT_FLOAT_EQ(audio.Music().Pitch(), 1.0f);
}

TEST_F(BrickBreakerTest, ABallShuttlingUpAnEmptyColumnIsSentOffSlanted) {
  // From the second level a launch goes straight up, and the paddle's middle sends a ball straight back:
  // with the middle column cleared and the board still, only the column loop frees the ball.
  Start(GameType::Endurance);
  Game().CallNextLevel();
  engine.RunSeconds(1.6);
  for (Object* brick : Game().Layout()->GetTransform().Children())
    if (std::fabs(brick->GetTransform().Position().x) < 3) {
      brick->SetActive(false);
      brick->Destroy();
      // The counter is lowered by hand because these bricks are removed without being hit, and it
      // has to agree with what is left on the board.
      Game().brickCount -= 1;
    }
  float widest = 0;
  // Runs for at most 20 seconds of play and stops at the first point scored, since by then the
  // ball has left the empty column and found a brick.
  for (int frame = 0; frame < 20 * 60 && Run().GetGameScore() == 0; ++frame) {
    Play(nullptr, 1.0 / 60);
    widest = std::max(widest, std::fabs(Game().plyerBall->GetTransform().Position().x));
  }
  EXPECT_GT(widest, 2.0f);
}

TEST_F(BrickBreakerTest, TheScriptedPlayerClearsLayoutsAndOutscoresABoardLeftStill) {
  Start(GameType::CountDown, 120);
  // No player is passed, so the board is left alone for the whole clock. The score it gets by luck
  // is the mark the scripted player has to beat.
  Play(nullptr, 121);
  const int still = Run().GetGameScore();
  ASSERT_FALSE(services->scenes.empty());
  EXPECT_EQ(services->scenes.back().first, scenes::kGameOver);

  services->scenes.clear();
  Start(GameType::CountDown, 200);
  BrickBreakerPlayer player;
  int bestLevel = 0, mostBalls = 0, iconPrompts = 0, missPrompts = 0, coins = 0;
  bool wasIcon = false, wasPrompt = false;
  int lastScore = 0;
  // 199 seconds in steps of a sixtieth, one second short of the clock, so the game is still
  // running whenever its state is read.
  for (int s = 0; s < 199 * 60; ++s) {
    Play(&player, 1.0 / 60);
    mostBalls = std::max(mostBalls, Game().ballCount);
    const bool icon = Game().isTwistIconHit, prompt = Run().IsTwisteActive;
    // Counts beginnings, not frames: one is added only when the flag is up now and was down a
    // frame ago. A prompt that starts without the icon's flag is put down to misses.
    iconPrompts += icon && !wasIcon;
    missPrompts += prompt && !wasPrompt && !icon;
    wasIcon = icon, wasPrompt = prompt;
    // A coin is recognised by a frame in which the score rises by exactly its value.
    coins += Run().GetGameScore() - lastScore == BrickBreakerCoinDetection::kCoinScore;
    lastScore = Run().GetGameScore();
    bestLevel = std::max(bestLevel, Game().LevelShown());
  }
  Play(&player, 2);
  ASSERT_FALSE(services->scenes.empty());
  const auto info = std::any_cast<GameOverInfo>(services->scenes.back().second);
  EXPECT_GT(info.Score, still);
  EXPECT_GE(bestLevel, 4) << "score " << info.Score;
  EXPECT_GE(mostBalls, 2);
  EXPECT_GE(coins, 1);
  EXPECT_GE(iconPrompts, 1);
  EXPECT_GE(missPrompts, 1);
}

}  // namespace
}  // namespace corvane
