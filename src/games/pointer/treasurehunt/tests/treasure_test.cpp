/*
 * Drives the treasure hunt through the game fixture and checks holds, time-outs, rooms, layouts,
 * the narrowing spotlight and the pause. A test starts a mode, steps the engine with or without a
 * scripted player, then reads the controllers' public state. The player's move is written to the
 * input before the frame that should use it. Random draws decide rooms and layouts, so the test
 * that compares two runs seeds the engine before it starts each of them.
 */
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "games/pointer/treasurehunt/treasure_hunt.h"
#include "games/pointer/treasurehunt/treasure_player.h"
#include "minigame/router.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace corvane {
namespace {

using T = TreasureHuntImageType;

// The finders dereference at once, so call them only after Start has built the scene. They look
// the component up on each call, which keeps them right when a test starts the game a second time.
struct TreasureTest : testing::GameFixture {
  TreasureTest() : GameFixture(RegisterTreasureHuntGame, 21) {}
  void Start(GameType mode, int seconds = 0) { GameFixture::Start(mode, seconds, 0.1); }
  TreasureHuntItemController& Items() { return *engine.FindComponent<TreasureHuntItemController>(); }
  TreasureHuntPlayerController& Light() { return *engine.FindComponent<TreasureHuntPlayerController>(); }
  MiniGameController& Run() { return *engine.FindComponent<MiniGameController>(); }
  // Reads the score back from the HUD's text, so a test can compare what is shown with what the
  // run keeps; std::stoi throws if the text is not a number.
  int HudScore() { return std::stoi(Run().MiniGameHudController->ScoreValue->Value()); }
  /// Plays until the light is aiming (the panel and the narrowing are over).
  void UntilAiming(ScriptedPlayer* player = nullptr) {
    // Waits up to 720 frames, 12 seconds at 60 a second. The assertion after the loop leaves only
    // this helper when it fails, so the calling test still runs on.
    for (int i = 0; i < 60 * 12 && !Light()._isPlaying; ++i) {
      if (player) ApplyBoardMove(player->Play(engine), engine.Input());
      engine.Frame();
    }
    ASSERT_TRUE(Light()._isPlaying);
  }
  Object* Placed(const std::string& name) {
    for (const auto& h : Items().itemList)
      if (Object* o = h.Get(); o && o->Name() == name) return o;
    return nullptr;
  }
  /// Counts the item objects in the scene, placed or not.
  int ItemObjects() {
    int n = 0;
    // Items are counted by their colliders, so an item with two of them would count twice.
    for (Collider* c : engine.FindComponents<Collider>(true))
      if (c->GetObject().Layer() == treasure::kItemLayer && c->GetObject().Name() != "Backdrop") ++n;
    return n;
  }
};

/// Steers the light by the board: at the wanted item, or at a point of the room, like a person who
/// reacts a quarter of a second late, never past 0.2 g.
struct Steer : ScriptedPlayer {
  // Is not played while away is set, so it resumes from the state it had when the light was sent
  // off.
  TreasurePlayer onItem;
  bool away = false;
  BoardMove Play(Engine& engine) override {
    if (!away) return onItem.Play(engine);
    // A steady tilt on both axes drives the light towards one corner, whatever the board shows.
    return {{-0.2f, -0.2f}, 0};
  }
};

TEST_F(TreasureTest, TheScriptedPlayerFindsItemsSeesThemMoveAndTheSpotShrinkAndReachesAnotherRoom) {
  Start(GameType::CountDown, 240);
  // Nobody plays this run, so its score comes from time-outs alone and is the baseline the played
  // run must beat.
  Play(nullptr, 241);
  const int still = Run().GetGameScore();
  ASSERT_FALSE(services->scenes.empty());
  EXPECT_EQ(services->scenes.back().first, scenes::kGameOver);

  // The first run's records must go, because the loop below stops as soon as scenes holds an
  // entry.
  services->scenes.clear();
  services->sent.clear();
  engine.GetRandom().Seed(11);
  Start(GameType::CountDown, 240);
  TreasurePlayer player;
  const int firstRoom = Items().currentRoom;
  std::set<int> layouts;
  std::set<int> spotSizes;
  bool itemsMoved = false, newRoomClean = false;
  Vec3 lastPlace{0};
  for (int i = 0; i < 241 * 60 && services->scenes.empty(); ++i) {
    ApplyBoardMove(player.Play(engine), engine.Input());
    engine.Frame();
    layouts.insert(Items().ActiveLayout());
    // Sampled only while aiming, when the narrowing has already stopped at lightSize, so the wide
    // starting cone stays out of the set.
    if (Light()._isPlaying) spotSizes.insert(static_cast<int>(Light().spotLight->spotAngle));
    if (!Items().itemList.empty())
      if (Object* first = Items().itemList.front().Get()) {
        const Vec3 at = first->GetTransform().Position();
        // A zero lastPlace means there is no earlier sample, so the first reading cannot pass for
        // a move.
        if (glm::length(lastPlace) > 0 && glm::distance(at, lastPlace) > 0.5f) itemsMoved = true;
        lastPlace = at;
      }
    // Waits until the second room's list is full, since its objects arrive in later frames. More
    // item objects than list entries would be leftovers of the first room.
    if (Items().RoomsVisited() == 2 && Items().itemList.size() == Items()._imageType.size())
      newRoomClean = newRoomClean || ItemObjects() == static_cast<int>(Items()._imageType.size());
  }
  ASSERT_FALSE(services->scenes.empty());
  const auto info = std::any_cast<GameOverInfo>(services->scenes.back().second);
  EXPECT_GE(Light().Found(), 10);
  EXPECT_TRUE(itemsMoved);
  EXPECT_GE(layouts.size(), 3u);
  EXPECT_TRUE(spotSizes.count(12) && spotSizes.count(10) && spotSizes.count(8)) << "12, then 10, then 8";
  EXPECT_GE(Items().RoomsVisited(), 2);
  EXPECT_NE(Items().currentRoom, firstRoom);
  EXPECT_TRUE(newRoomClean) << "the first room's items went with it";
  EXPECT_GT(info.Score, still);
  EXPECT_EQ(info.Score, HudScore());
  // A find and a time-out pay 50 alike: 10 finds and 2 time-outs give 600.
  EXPECT_EQ(info.Score, 50 * (Light().Found() + Light().TimedOut()));
}

TEST_F(TreasureTest, TheHoldShowsAfterOneSecondFindsAfterTwoAndSweepingOffBreaksIt) {
  Start(GameType::Endurance);
  Steer steer;
  UntilAiming(&steer);
  // On the item: the first second fills below zero, with nothing shown.
  int shownAt = -1, foundAt = -1, onSince = -1;
  for (int frame = 0; frame < 60 * 8 && foundAt < 0; ++frame) {
    ApplyBoardMove(steer.Play(engine), engine.Input());
    engine.Frame();
    TreasureHuntPlayerController& light = Light();
    if (light.isTreasureSelect && onSince < 0) onSince = frame;
    if (light.isTreasurehHit && shownAt < 0) shownAt = frame;
    if (light.Found() == 1) foundAt = frame;
  }
  ASSERT_GE(onSince, 0);
  ASSERT_GE(foundAt, 0);
  // The fill starts at -1 and rises by one a second, so the bar shows when it passes 0 and the
  // find comes when it reaches 1.
  EXPECT_NEAR((shownAt - onSince) / 60.0, 1.0, 0.1);
  EXPECT_NEAR((foundAt - onSince) / 60.0, 2.0, 0.1);
  EXPECT_EQ(Run().GetGameScore(), 50);

  // The next item: hold it a little over a second, then sweep off; the hold starts again from nothing.
  UntilAiming(&steer);
  // Stops as soon as the bar shows, about halfway through the hold, while it can still be broken.
  for (int i = 0; i < 60 * 8 && !Light().isTreasurehHit; ++i) {
    ApplyBoardMove(steer.Play(engine), engine.Input());
    engine.Frame();
  }
  ASSERT_TRUE(Light().isTreasurehHit);
  steer.away = true;
  Play(&steer, 1.5);
  EXPECT_EQ(Light().BrokenHolds(), 1);
  EXPECT_FALSE(Light().isTreasureSelect);
  EXPECT_FALSE(Light().progressBarObj->ActiveSelf());
  EXPECT_EQ(Light().Found(), 1);
}

TEST_F(TreasureTest, AnItemThatTimesOutScoresFiftyAndTheNextOneIsAsked) {
  Start(GameType::Endurance);
  UntilAiming();
  const std::string first = Light().treasureName;
  // The item's clock starts with the narrowing, so a little of it has run when aiming begins: 30 -
  // 29 leaves the 1 on display, and 1.3 seconds more take it past zero.
  Play(nullptr, 29);
  EXPECT_EQ(Run().GetGameScore(), 0);
  EXPECT_EQ(Light().timerText->text, "1");
  Play(nullptr, 1.3);
  EXPECT_EQ(Light().TimedOut(), 1);
  EXPECT_EQ(Run().GetGameScore(), 50);
  EXPECT_EQ(HudScore(), 50);
  // Leaves time for the delayed LevelWonFn, which asks for the next item.
  Play(nullptr, 1);
  EXPECT_NE(Light().treasureName, first);
  EXPECT_TRUE(Items().mainMenuObj->ActiveSelf()) << "the panel shows the next item";
}

TEST_F(TreasureTest, EverySlotOfEveryLayoutIsInReachAndInPlainView) {
  Start(GameType::Endurance);
  Play(nullptr, 0.2);
  for (int room = 0; room < treasure::kRoomCount; ++room) {
    const TreasureRoom& table = TreasureRooms()[static_cast<size_t>(room)];
    EXPECT_EQ(table.items.size(), std::vector<size_t>({20, 16, 19})[static_cast<size_t>(room)]);
    for (int l = table.firstLayout; l < table.firstLayout + treasure::kLayoutsPerRoom; ++l) {
      Object* layout = Items().levelList[static_cast<size_t>(l)];
      auto* slots = layout->Get<TreasureHuntLevelItemController>();
      // Place ignores an index beyond the slots, so a layout with too few would leave items
      // unplaced.
      ASSERT_GE(slots->treasureItemPos.size(), table.items.size()) << l;
      layout->SetActive(true);
      for (Object* slot : slots->treasureItemPos) {
        // Angles are taken from the origin, where the rays below start as well. The tilt check
        // runs TurnLight's settled state backwards: a slot at yaw 30 needs 30 / 60 * 0.1 = 0.05,
        // divided by _speed.
        const Vec2 angles = TreasureAnglesTo(Vec3{0}, slot->GetTransform().Position());
        EXPECT_LE(std::fabs(angles.x), TreasureHuntPlayerController::kMaxPitch - 3) << l;
        EXPECT_LE(std::fabs(angles.y), TreasureHuntPlayerController::kMaxYaw - 3) << l;
        // 0.2 g turns the light further than the slot.
        EXPECT_LE(std::fabs(angles.y) / 60 * 0.1f / TreasureHuntPlayerController::_speed, 0.2f);
        EXPECT_LE(std::fabs(angles.x) / 50 * 0.1f / TreasureHuntPlayerController::_speed, 0.2f);
      }
      // This also switches off the layout in play; ResetItemList below switches one of the room's
      // layouts on again.
      layout->SetActive(false);
    }
  }
  // The current room's items, moved through all its layouts: a ray at each item meets that item first,
  // and a cast under the first layer alone meets nothing.
  Physics& physics = Physics::Of(engine);
  const TreasureRoom& table = TreasureRooms()[static_cast<size_t>(Items().roomType)];
  ASSERT_EQ(Items().itemList.size(), table.items.size());
  for (int l = 0; l < treasure::kLayoutsPerRoom; ++l) {
    Items().ResetItemList();
    for (const auto& handle : Items().itemList) {
      Object* item = handle.Get();
      const Vec3 at = item->GetTransform().Position();
      // ~1u leaves out the first layer only, while 1u keeps that layer alone.
      const auto hit = physics.Raycast(Vec3{0}, at, kInfinity, ~1u);
      ASSERT_TRUE(hit);
      EXPECT_EQ(hit->GetObject().Name(), item->Name()) << Items().ActiveLayout();
      EXPECT_FALSE(physics.Raycast(Vec3{0}, at, kInfinity, 1u));
    }
  }
}

TEST_F(TreasureTest, TheFifthItemNarrowsTheSpotAndTheTimerNarrowsItFurther) {
  Start(GameType::Endurance);
  TreasurePlayer player;
  for (int i = 0; i < 60 * 80 && !Light().SpotSizeTimerStarted(); ++i) {
    ApplyBoardMove(player.Play(engine), engine.Input());
    engine.Frame();
  }
  ASSERT_TRUE(Light().SpotSizeTimerStarted());
  // Holds only until the next picture arrives, which raises the count to 6.
  EXPECT_EQ(Items().lightSizeCount, 5);
  EXPECT_EQ(Light().lightSize, 10);
  // The extra half second keeps both checks clear of the steps at 60 and 120 seconds.
  Play(&player, 60.5);
  EXPECT_EQ(Light().lightSize, 8);
  Play(&player, 60);
  EXPECT_EQ(Light().lightSize, 6);
}

TEST_F(TreasureTest, TheSameSeedAndScriptGiveTheSameScore) {
  int scores[2];
  for (int& score : scores) {
    // Seeded before Start, because the room is already drawn when the item controller wakes.
    engine.GetRandom().Seed(5);
    Start(GameType::Endurance);
    TreasurePlayer player;
    Play(&player, 60);
    score = Run().GetGameScore();
  }
  EXPECT_EQ(scores[0], scores[1]);
  EXPECT_GT(scores[0], 0);
}

TEST_F(TreasureTest, TheDoubleTapFreezesTheHuntAndEndPostsOnce) {
  Start(GameType::Endurance);
  TreasurePlayer player;
  Play(&player, 6);
  DoubleTap();
  ASSERT_TRUE(Run().IsRestartMenuActive);
  EXPECT_EQ(services->sent.size(), 1u);
  EXPECT_TRUE(Light().isDoubleTap);
  const int score = Run().GetGameScore();
  const float timer = Light().timeCounter;
  const Quat aim = Light().lightObj->GetTransform().LocalRotation();
  // Runs longer than an item's 30 seconds, so a clock still counting would time out and change the
  // score.
  Play(&player, 40);
  EXPECT_EQ(Run().GetGameScore(), score);
  EXPECT_EQ(Light().timeCounter, timer);
  EXPECT_EQ(Light().lightObj->GetTransform().LocalRotation(), aim);
}

TEST_F(TreasureTest, AnItemLoadedForARoomAlreadyLeftNeverJoinsTheNewOne) {
  Start(GameType::Endurance);
  Play(nullptr, 0.2);
  TreasureHuntItemController& items = Items();
  const size_t before = items.itemList.size();
  // Two set-ups in one frame: the first room's objects arrive after the second was set up.
  items.roomType = (items.roomType + 1) % treasure::kRoomCount;
  // StartFn raises the room generation, and an arrival that carries an older number is destroyed
  // instead of being listed.
  items.StartFn();
  items.roomType = (items.roomType + 1) % treasure::kRoomCount;
  items.StartFn();
  Play(nullptr, 0.2);
  const size_t expected = TreasureRooms()[static_cast<size_t>(items.roomType)].items.size();
  EXPECT_EQ(items.itemList.size(), expected);
  EXPECT_EQ(ItemObjects(), static_cast<int>(expected)) << before << " items of the first room went too";
}

}  // namespace
}  // namespace corvane
