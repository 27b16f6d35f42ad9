/*
 * Runs the snake game: it builds the scene, loads the environment and carries a run from life to
 * life. When the environment arrives, a short lead-in passes and StartGame puts in the first
 * snake. A death destroys the snake, clears the items and shows the twist indicator; its hiding
 * calls Recover, which brings in the next snake, at times a new block layout, and fresh food and
 * bombs. Counters for hits, food and layouts set the colours, the amounts and the layout of the
 * coming life. Opening the restart menu pauses the run.
 */
#include "games/arcade/snake/snake_game.h"

#include "core/audio.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "games/arcade/snake/snake_look.h"
#include "games/arcade/snake/snake_player.h"
#include "minigame/environment_load.h"
#include "minigame/game_scene.h"
#include "minigame/game_sounds.h"
#include "minigame/look.h"
#include "minigame/router.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

using namespace snake_look;

constexpr const char* kSnakeTemplate = "Snake";
constexpr const char* kSoundBundle = "snakegame/snakesounds";

void PlaySound(const Component& any, const std::string& name) { GameSounds::Play(any, name); }
constexpr float kViewHalfHeight = 6.8f;
constexpr float kFieldHalfWidth = 14.6f;  // the view at 844 x 390
constexpr float kWallGap = 0.2f;
constexpr float kPointSpacing = 1.25f;
constexpr float kPointClearance = 1.0f;
constexpr float kLaneHalfWidth = 1.2f;

// Centre x and y, then width and height, which later code reads as b.z and b.w.
Vec4 Block(float x, float y, float w, float h) { return {x, y, w, h}; }

/// Keeps the whole playfield in view: on a screen less wide than the field's own shape, the view grows
/// taller and the hedges beyond the top and bottom walls fill the extra.
class SnakeFitView : public Component {
 public:
  void LateUpdate() override {
    auto* camera = GetObject().Get<Camera>();
    const Vec2 size = GetEngine().Input().screenSize;
    if (!camera || size.x <= 0 || size.y <= 0) return;
    // Long side over short side, so it doesn't matter which way round the screen size is given. At
    // 844 x 390 this is about 2.16 and the half height needed, 6.75, is below 6.8, so 6.8 stands;
    // at 4 to 3 the view grows to 10.95.
    const float aspect = std::max(size.x, size.y) / std::min(size.x, size.y);
    camera->orthographicSize = std::max(kViewHalfHeight, kFieldHalfWidth / aspect);
  }
};

/// The entry lanes: a new snake runs up from its entry point before it can turn.
bool InEntryLane(Vec3 p) {
  // The inner fabs folds left onto right, so both lanes are tested against the right entry alone;
  // this relies on the two entries mirroring each other.
  return std::fabs(std::fabs(p.x) - SnakeGameController::kRightEntry.x) < kLaneHalfWidth;
}

}  // namespace

// Ten layouts, five of kind 0 followed by five of kind 1; the kind picks the spawn points used
// with a layout. BlockCreation wraps its counter after 9, so the number of entries and that limit
// have to change together.
const std::vector<SnakeLayout>& SnakeLayouts() {
  static const std::vector<SnakeLayout> layouts = {
      {0, {Block(0, 3.6f, 6, 0.7f), Block(0, -3.6f, 6, 0.7f)}},
      {0,
       {Block(-10.5f, 3.5f, 1.6f, 1.6f), Block(10.5f, 3.5f, 1.6f, 1.6f), Block(-10.5f, -3.5f, 1.6f, 1.6f),
        Block(10.5f, -3.5f, 1.6f, 1.6f)}},
      {0, {Block(-2.6f, 0, 0.7f, 5), Block(2.6f, 0, 0.7f, 5)}},
      {0, {Block(0, 0, 5, 0.7f), Block(0, 0, 0.7f, 4.4f)}},
      {0,
       {Block(-11, 4.2f, 3, 0.7f), Block(-12.15f, 2.9f, 0.7f, 2), Block(11, -4.2f, 3, 0.7f),
        Block(12.15f, -2.9f, 0.7f, 2)}},
      {1, {Block(0, 2.4f, 7.5f, 0.7f), Block(0, -2.4f, 7.5f, 0.7f), Block(-10.8f, 0, 0.7f, 4)}},
      {1,
       {Block(-11, 0, 1.4f, 1.4f), Block(-3, 3, 1.4f, 1.4f), Block(3, -3, 1.4f, 1.4f),
        Block(11, 0, 1.4f, 1.4f)}},
      {1, {Block(-11, 0, 0.7f, 6.5f), Block(11, 0, 0.7f, 6.5f)}},
      {1,
       {Block(-3, -3, 1, 1), Block(-1.5f, -1.5f, 1, 1), Block(0, 0, 1, 1), Block(1.5f, 1.5f, 1, 1),
        Block(3, 3, 1, 1)}},
      {1,
       {Block(-10.5f, 3.2f, 3.6f, 0.7f), Block(-10.5f, 1.8f, 0.7f, 2.1f), Block(10.5f, -3.2f, 3.6f, 0.7f),
        Block(10.5f, -1.8f, 0.7f, 2.1f)}},
  };
  return layouts;
}

// A point is kept if it is clear of the blocks of every layout of the asked kind, so one list
// serves whichever of them is standing.
std::vector<Vec3> SnakeSpawnPoints(int blockType, bool food) {
  std::vector<Vec3> points;
  const bool second = blockType != 0;
  int index = 0;
  for (float y = -kViewHalfHeight + 1.4f; y <= kViewHalfHeight - 1.6f; y += kPointSpacing) {
    // Columns run from -13.3 in steps of 1.25, which makes 22. As that is even, a column keeps its
    // parity from row to row, and food and bombs take alternate columns.
    for (float x = -kFieldHalfWidth + 1.3f; x <= kFieldHalfWidth - 1.3f; x += kPointSpacing) {
      const Vec3 p{x, y, 0};
      // Food and bombs take alternate cells, so that a bomb never sits on food.
      if (((index++ % 2) == 0) != food || InEntryLane(p)) continue;
      bool clear = true;
      for (const SnakeLayout& layout : SnakeLayouts()) {
        if ((layout.blockType != 0) != second) continue;
        // The clearance is added to half the block's size: a 6 by 0.7 block at (0, 3.6) rules out
        // points with x within 4 and y within 1.35 of its centre.
        for (const Vec4& b : layout.blocks)
          if (std::fabs(p.x - b.x) < b.z / 2 + kPointClearance &&
              std::fabs(p.y - b.y) < b.w / 2 + kPointClearance)
            clear = false;
      }
      if (clear) points.push_back(p);
    }
  }
  return points;
}

void SnakeBackgroundController::SetDifficultyLevel(int difficulty) {
  static constexpr Color kLevels[] = {{0.2784f, 1.0f, 0.596f},    {0.2784f, 1.0f, 0.596f},
                                      {0.28235f, 0.82745f, 1.0f}, {0.46274f, 0.27843f, 1.0f},
                                      {0.8235f, 0.27843f, 1.0f},  {1.0f, 0.27843f, 0.741176f}};
  // Checked before the table is read: it has six entries, and a level outside 0 to 5 keeps the
  // present tint.
  if (!BackGroundBg || difficulty < 0 || difficulty > 5) return;
  BackGroundBg->tint = kLevels[difficulty];
}

// ---- Game controller -------------------------------------------------------------------------------------

void SnakeGameController::StartGame() {
  // The hiding of the indicator is what starts the next life; RiseGameOver shows it after a death.
  miniGameController->OnTwistIndicatorHide.Subscribe(GetHandle<SnakeGameController>().Weak().lock(),
                                                     [this] { Recover(); });
  blockOrder_.resize(SnakeLayouts().size());
  // A shuffled list of layout numbers, so a run goes through the ten layouts once each before one
  // comes back.
  for (size_t i = 0; i < blockOrder_.size(); ++i) blockOrder_[i] = static_cast<int>(i);
  Random& random = GetEngine().GetRandom();
  for (int i = static_cast<int>(blockOrder_.size()) - 1; i > 0; --i)
    std::swap(blockOrder_[static_cast<size_t>(i)], blockOrder_[static_cast<size_t>(random.Range(0, i + 1))]);
  GenerateSnake();
  StartTask(BlockLevelCall(), "first layout");
}

// Raises a flag and builds nothing; Recover reads it, so this layout can't appear before a snake
// has died.
Task SnakeGameController::BlockLevelCall() {
  co_await Seconds(kFirstLayoutSeconds);
  isFirstTime_ = true;
}

void SnakeGameController::GenerateSnake() {
  const bool right = GetEngine().GetRandom().Range(0, 2) == 1;
  Object* snake =
      GetEngine().Instantiate(SnakeGameSceneController::ASSET_FOLDER_PATH, kSnakeTemplate, &GetObject());
  if (!snake) return;
  snake->GetTransform().SetPosition(right ? kRightEntry : kLeftEntry);
  snakeObj_ = snake->GetHandle();
  SnakeController = snake->Get<corvane::SnakeController>();
  // A SnakeController starts with tilt turns locked, and its Start frees them two seconds later.
  // The run's first snake skips that wait; later ones serve it as they come in.
  if (!isFirstTimeCall_) {
    isFirstTimeCall_ = true;
    SnakeController->isTurnCall = false;
  }
  InitGame();
}

void SnakeGameController::InitGame() {
  isGameStarted_ = true;
  if (!SnakeController) return;
  // The callbacks hold a handle and look the game up when called, so one that fires after the game
  // is gone does nothing.
  auto self = GetHandle<SnakeGameController>();
  SnakeController->Init(
      [self] {
        if (auto* game = self.Get()) game->OnDead();
      },
      [self] {
        if (auto* game = self.Get()) game->OnEat();
      });
  if (Object* head = SnakeController->Head())
    if (auto* detector = head->Get<SnakeCollissionDetector>()) {
      detector->body = SnakeController;
      detector->play = [self](const std::string& name) {
        if (auto* game = self.Get())
          PlaySound(*game, name == "Blast" ? "Blast" : name == "Coin" ? "Coin" : "Crash");
      };
      detector->explode = [self](Vec3 at) {
        auto* game = self.Get();
        if (!game) return;
        BlastEffect(game->GetScene(), at);
        if (auto* shake = game->GetScene().GetEngine().FindComponent<CameraShake>())
          shake->Shake(0.35f, 0.45f);
      };
    }
}

void SnakeGameController::OnEat() {
  if (!SnakeController) return;
  SnakeController->Grow();
  miniGameController->AddScore(kFoodScore);
  snakeEatCount_ += 1;
  if (Object* head = SnakeController->Head()) {
    EatEffect(GetScene(), head->GetTransform().Position(), kFoodScore);
    // The face swells, not the head's own sprite, which spaces the body.
    if (Object* face = head->FindChild("Face")) Pop::On(*face, 0.3f, 0.22f);
  }
  // A new item replaces the eaten one, which keeps up the amount of food drawn for this life.
  SnakeFoodController->SpawnFood();
}

void SnakeGameController::OnDead() {
  // Behind the restart menu nothing dies, prompts or scores: the run has been posted.
  if (isGameOverCall_ || pause_) return;
  // Recover also uses this count as the colour level of the next snake and the background.
  snakeHitCount_ += 1;
  RiseGameOver();
  isGameOverCall_ = true;
  SnakeFoodController->GameOverCall();
}

void SnakeGameController::RiseGameOver() {
  if (objectPoolTrans)
    for (Object* child : objectPoolTrans->GetTransform().Children()) child->SetActive(false);
  // The effects need the positions of the parts, so they come before Destroy. The pointer is
  // cleared afterwards so that later calls, PauseGame among them, see that there is no snake.
  if (Object* snake = snakeObj_.Get(); snake && SnakeController) {
    if (Object* head = SnakeController->Head())
      CrashEffect(GetScene(), head->GetTransform().Position(),
                  SnakePartColor(SnakeController->colorLevel, {}));
    for (Object* part : SnakeController->_snakeParts)
      SparkBurst::Spawn(GetScene(), part->GetTransform().Position(),
                        {SnakePartColor(SnakeController->colorLevel, {}), Color::Hex(0xFFFFFF)}, 3, 3);
    snake->Destroy();
  }
  SnakeController = nullptr;
  if (auto* shake = GetEngine().FindComponent<CameraShake>()) shake->Shake(0.25f, 0.35f);
  PlaySound(*this, "Crash");
  miniGameController->ShowTwistIndicator();
}

// Order matters here: BlockCreation sets blockType and the line before RestartGame sets levelNo,
// and RestartGame picks its points and amounts from both. Once paused, no new life begins.
void SnakeGameController::Recover() {
  if (!pause_) {
    // A chime when the twist paid; otherwise the new snake only hisses its way in.
    PlaySound(*this, miniGameController->IsTwistSuccess || miniGameController->GetGameScore() > 0 ? "Twist"
                                                                                                  : "Hiss");
    GenerateSnake();
    // A layout comes either once, after the opening timer has run out, or when more than
    // kLayoutAfterFood items have been eaten since the last change.
    if ((isFirstTime_ && isFirstTimeEnd_) || snakeEatCount_ > kLayoutAfterFood) {
      isFirstTimeEnd_ = false;
      if (Object* old = blockTempObj_.Get()) old->Destroy();
      BlockCreation();
      snakeEatCount_ = 0;
      levelCount_ += 1;
    }
    if (SnakeController) {
      SnakeController->ChangeSnakeColor(snakeHitCount_);
      if (Object* head = SnakeController->Head())
        EntryEffect(GetScene(), head->GetTransform().Position(),
                    SnakePartColor(SnakeController->colorLevel, {}));
    }
    SnakeBackgroundController->SetDifficultyLevel(snakeHitCount_);
    // The count is reset after it has coloured this life, so the highest level still shows. The
    // next death makes it 1, which has the same colours as 0.
    if (snakeHitCount_ >= kColourSchemes) snakeHitCount_ = 0;
    SnakeFoodController->levelNo = levelCount_;
    SnakeFoodController->RestartGame();
  }
  isGameOverCall_ = false;
}

void SnakeGameController::BlockCreation() {
  currentLayout_ = blockOrder_[static_cast<size_t>(blockCount_)];
  const SnakeLayout& layout = SnakeLayouts()[static_cast<size_t>(currentLayout_)];
  // One root holds the blocks, so Recover can remove a whole layout with a single Destroy.
  Object& root = GetScene().Create("Layout" + std::to_string(currentLayout_), &GetObject());
  for (const Vec4& b : layout.blocks) {
    Object& block = GetScene().Create("Block", &root);
    block.SetTag(snake_tags::kBlock);
    block.GetTransform().SetPosition({b.x, b.y, 0});
    block.Add<SnakeHitBox>().size = {b.z, b.w};
    DressBlock(block, {b.z, b.w});
    RiseEffect(GetScene(), {b.x, b.y, 0}, {b.z, b.w});
    Pop::On(block, 0.25f, 0.3f);
  }
  PlaySound(*this, "Rumble");
  blockTempObj_ = root.GetHandle();
  SnakeFoodController->blockType = layout.blockType;
  blockCount_ = blockCount_ + 1 > 9 ? 0 : blockCount_ + 1;
}

void SnakeGameController::PauseGame() {
  // The flag also stops OnDead and keeps Recover from bringing in a snake, which halting the
  // present snake alone would not do.
  pause_ = true;
  if (SnakeController) SnakeController->Pause();
}

// ---- Scene -----------------------------------------------------------------------------------------------

void SnakeGameSceneController::OnSceneReady() {
  GetEngine().Input().gyroEnabled = true;
  GetObject().Add<GameSounds>().Load(kSoundBundle, {"Coin", "Blast", "Crash", "Twist", "Rumble", "Hiss"});
  GameSounds::PlayMusic(GameSoundEfect::SnakeBGM, CorvaneMusic::SnakeGame, "SnakeBGM");
  SetScreenOrientation(GetEngine(), ScreenOrientation::LandscapeLeft);
  miniGameController->Init();
  miniGameController->OnReStartMenuInvoked.Subscribe(GetHandle<SnakeGameSceneController>().Weak().lock(),
                                                     [this] {
                                                       // game_ stays empty until the environment has
                                                       // arrived, so opening the menu earlier pauses
                                                       // nothing.
                                                       if (SnakeGameController* game = game_.Get())
                                                         game->PauseGame();
                                                     });
  LoadEnvironment(
      *this, ASSET_FOLDER_PATH, environmentNames, kLoadTimeoutSeconds, [this] { return !ready_; },
      [this](Object* environment) { EnvironmentReady(environment); });
}

void SnakeGameSceneController::EnvironmentReady(Object* environment) {
  ready_ = true;
  if (!environment) {
    EnvironmentFailed();
    return;
  }
  ready_ = true;
  auto* asset = environment->Get<SnakeAssetController>();
  if (!asset || !asset->SnakeGameController) {
    EnvironmentFailed();
    return;
  }
  // StartGame and the score calls use this pointer, so it has to be in place before the lead-in
  // ends.
  asset->SnakeGameController->miniGameController = miniGameController;
  game_ = asset->SnakeGameController->GetHandle<SnakeGameController>();
  if (loadingBg) loadingBg->SetActive(false);
  StartTask(StartGameAfterLeadIn(), "start");
}

void SnakeGameSceneController::EnvironmentFailed() {
  LogError("the snake environment could not be loaded");
  RunServices* services = GetEngine().GetService<RunServices>();
  if (!services) return;
  services->ShowMessage("ERROR", "The game could not be loaded. Please try again later.");
  services->LoadScene(scenes::kMenu, std::string("RUDER UDIRAV"));
}

Task SnakeGameSceneController::StartGameAfterLeadIn() {
  co_await Seconds(kLeadInSeconds);
  miniGameController->StartMiniGame();
  // The environment may be gone after the wait, so the handle is asked again.
  if (SnakeGameController* game = game_.Get()) game->StartGame();
}

// ---- Templates -------------------------------------------------------------------------------------------

namespace {

void BuildSnakeTemplate(Object& snake) {
  auto& body = snake.Add<SnakeController>();
  snake.Add<SnakeSkin>();
  const Color violet = SnakePartColor(0, {});
  // Each part is spaced by its own sprite; the layers drawn around it make the body one.
  auto makePart = [&](const char* name, float size, float y) -> Object& {
    Object& part = Shape(snake, name, {0, y, 0}, {size, size}, violet, 0, size * 0.5f);
    part.Add<SnakeColorController>();
    return part;
  };
  Object& head = makePart("Head", 0.8f, 0);
  DressHead(head, violet);
  // Smaller than the 0.8 sprite, so the head's drawn edge can graze something without touching it.
  head.Add<SnakeHitBox>().size = {0.5f, 0.5f};
  head.Add<SnakeCollissionDetector>();
  body._snakeParts.push_back(&head);
  // y tracks the lower edge of the part just placed. The head, 0.8 high, ends at -0.4; the body
  // centres fall at -0.7, -1.3, -1.9 and -2.5, and the tail at -3.05. These are the distances
  // CloseGap keeps, so the chain doesn't jump when it starts to move.
  float y = -0.4f;
  for (int i = 0; i < 4; ++i) {
    y -= 0.3f;
    Object& part = makePart("Body", 0.6f, y);
    DressBodyPart(part, violet);
    body._snakeParts.push_back(&part);
    y -= 0.3f;
  }
  y -= 0.25f;
  Object& tail = makePart("Tail", 0.5f, y);
  DressTail(tail, violet);
  // The tail must come last: Grow copies the part just ahead of the last one and inserts the copy
  // there.
  body._snakeParts.push_back(&tail);
}

Object& MakeFood(Object& parent, int kind, Vec3 at) {
  Object& food = parent.GetScene().Create("Food", &parent);
  food.SetTag(snake_tags::kFood);
  food.GetTransform().SetPosition(at);
  food.Add<SnakeHitBox>().size = {0.8f, 0.8f};
  DressFood(food, kind);
  return food;
}

Object& MakeBomb(Object& parent, Vec3 at) {
  Object& bomb = parent.GetScene().Create("Bomb", &parent);
  bomb.SetTag(snake_tags::kBomb);
  bomb.GetTransform().SetPosition(at);
  // With the head's 0.5 box, a bomb is touched within 0.55 on both axes, against 0.65 for the 0.8
  // box of food.
  bomb.Add<SnakeHitBox>().size = {0.6f, 0.6f};
  DressBomb(bomb);
  return bomb;
}

void BuildEnvironment(Object& environment) {
  Scene& scene = environment.GetScene();
  auto& background = environment.Add<SnakeBackgroundController>();
  background.BackGroundBg = &BuildCourt(environment, {kFieldHalfWidth * 2, kViewHalfHeight * 2});
  background.BackGroundBg->tint = {0.2784f, 1.0f, 0.596f};
  // Walls just outside the screen's edges; the bottom wall mirrors the top one.
  const float top = kViewHalfHeight, right = kFieldHalfWidth;
  // The top wall's centre is at 6.8 + 0.2 + 0.5 = 7.5 and it is 1 thick, so its near face lies at
  // 7, 0.2 beyond the view. The extra 4 of length makes the walls overlap at the corners, leaving
  // no gap there.
  const struct {
    const char* name;
    Vec3 at;
    Vec2 size;
  } walls[] = {{"TopWall", {0, top + kWallGap + 0.5f, 0}, {right * 2 + 4, 1}},
               {"BottomWall", {0, -(top + kWallGap + 0.5f), 0}, {right * 2 + 4, 1}},
               {"LeftWall", {-(right + kWallGap + 0.5f), 0, 0}, {1, top * 2 + 4}},
               {"RightWall", {right + kWallGap + 0.5f, 0, 0}, {1, top * 2 + 4}}};
  for (const auto& wall : walls) {
    Object& w = scene.Create(wall.name, &environment);
    w.SetTag(snake_tags::kBlock);
    w.GetTransform().SetPosition(wall.at);
    w.Add<SnakeHitBox>().size = wall.size;
  }
  Object& pool = scene.Create("ObjectPool", &environment);
  Object& items = scene.Create("Collectables", &environment);
  auto& food = environment.Add<SnakeFoodController>();
  food.spawanPos = SnakeSpawnPoints(0, false);
  food.foodSpawanPos = SnakeSpawnPoints(0, true);
  food.secondSpawanPos = SnakeSpawnPoints(1, false);
  food.secondFoodSpawanPos = SnakeSpawnPoints(1, true);
  // Captured by value, because the makers are kept and called after this function has returned.
  Handle<Object> itemsHandle = items.GetHandle();
  food.makeFood = [itemsHandle](int kind, Vec3 at) -> Object& { return MakeFood(*itemsHandle, kind, at); };
  food.makeBomb = [itemsHandle](Vec3 at) -> Object& { return MakeBomb(*itemsHandle, at); };
  auto& game = environment.Add<SnakeGameController>();
  game.SnakeFoodController = &food;
  game.SnakeBackgroundController = &background;
  game.objectPoolTrans = &pool;
  // EnvironmentReady looks for this component and treats its absence as a failed load.
  environment.Add<SnakeAssetController>().SnakeGameController = &game;
}

Object& BuildGauge(Scene& scene) {
  Object& root = scene.Create("SnakeTwistGauge");
  root.GetTransform().SetPosition({0, 1.2f, -2});
  root.GetTransform().SetLocalScale({1.5f, 1.5f, 1});
  auto& gauge = root.Add<SnakeTwistIndicator>();
  Object& dial = scene.Create("Indicator", &root);
  // A sundial of the court: a sandstone face on a dark slab, a gold needle, and a leaf-green lamp for
  // each side that lights when that side is done.
  const Color slab = Color::Hex(0x1C130E, 0.9f), sandstone = Color::Hex(0xD2B189),
              groove = Color::Hex(0x3A2A20), done = Color::Hex(0x8CD45A);
  Shape(dial, "Plate", {0, 0, 0}, {6.4f, 3.6f}, slab, 60, 0.6f);
  Shape(dial, "PlateRim", {0, 0, 0.005f}, {6.56f, 3.76f}, sandstone.WithAlpha(0.55f), 59, 0.66f);
  // The dial sits inside the slab; the needle turns about its hub.
  constexpr float kHub = -0.1f, kNeedle = 1.3f;
  Shape(dial, "ArcRim", {0, kHub, -0.005f}, {3.3f, 3.3f}, sandstone, 60, 1.65f);
  Shape(dial, "Arc", {0, kHub, -0.01f}, {3.0f, 3.0f}, groove, 61, 1.5f);
  for (float angle : {-90.0f, -45.0f, 0.0f, 45.0f, 90.0f}) {
    Object& tick = Shape(dial, "Tick", {0, 0, -0.012f}, {0.08f, 0.3f}, sandstone, 62, 0.04f);
    const float r = math::kPi / 180 * angle;
    // Angle 0 is straight up and positive angles go left: 90 puts the tick at (-1.25, -0.1), level
    // with the hub. Turning it by the same angle lines it up with the hub.
    tick.GetTransform().SetLocalPosition({-std::sin(r) * 1.25f, kHub + std::cos(r) * 1.25f, -0.012f});
    tick.GetTransform().SetLocalEuler({0, 0, angle});
  }
  Object& needle = scene.Create("Needle", &dial);
  needle.GetTransform().SetLocalPosition({0, kHub, -0.02f});
  // Raised by half its length, the blade has its foot at the needle's origin, so turning the
  // needle swings it about the hub.
  Shape(needle, "Blade", {0, kNeedle / 2, 0}, {0.16f, kNeedle}, kGold, 63, 0.08f);
  Shape(dial, "Hub", {0, kHub, -0.03f}, {0.4f, 0.4f}, kGold, 64, 0.2f);
  Shape(dial, "HubCap", {0, kHub, -0.035f}, {0.18f, 0.18f}, Color::Hex(0x7A4A12), 65, 0.09f);
  // Chevrons pointing each way (-1 left, 1 right): the side to twist to.
  auto chevron = [&](Object& on, float way, Color tint, int order) {
    for (float upper : {1.0f, -1.0f}) {
      Object& bar =
          Shape(on, "Chevron", {way * 0.04f, upper * 0.1f, -0.01f}, {0.1f, 0.32f}, tint, order, 0.05f);
      // For way 1 the upper bar turns 45 degrees and the lower one -45, so they meet at the right;
      // way -1 mirrors this.
      bar.GetTransform().SetLocalEuler({0, 0, 45 * upper * way});
    }
  };
  for (float x : {-2.5f, 2.5f}) {
    Object& slot = Shape(dial, "ArrowSlot", {x, kHub, -0.015f}, {0.84f, 0.84f}, groove, 61, 0.42f);
    chevron(slot, x < 0 ? -1.0f : 1.0f, sandstone, 62);
  }
  Object& left = Shape(dial, "LeftArrow", {-2.5f, kHub, -0.02f}, {0.84f, 0.84f}, done, 63, 0.42f);
  chevron(left, -1, slab.WithAlpha(1), 64);
  Object& right = Shape(dial, "RightArrow", {2.5f, kHub, -0.02f}, {0.84f, 0.84f}, done, 63, 0.42f);
  chevron(right, 1, slab.WithAlpha(1), 64);
  look::Words(dial, "Caption", {0, 0, 0}, "TWIST LEFT AND RIGHT", 0.3f, Color::Hex(0xF4F7FB), 65).pivot = {
      0.5f, -3.6f};
  gauge.Attach(dial, needle, left, right);
  return root;
}

}  // namespace

void BuildSnakeScene(Scene& scene) {
  Object& view = BuildFlatView(scene, kViewHalfHeight, kNight);
  view.Add<CameraShake>();
  view.Add<SnakeFitView>();
  MiniGameController& run = BuildRunFrame(
      scene, "SnakeHud", [](Scene& s) -> TwistGauge& { return *BuildGauge(s).Get<SnakeTwistIndicator>(); });
  Object& root = scene.Create("SnakeGameScene");
  auto& controller = root.Add<SnakeGameSceneController>();
  // OnSceneReady calls into the run at once, so the pointer is set while the scene is being built.
  controller.miniGameController = &run;
}

void RegisterSnakeGame(Engine& engine, GameRegistry& registry) {
  // LoadEnvironment and GenerateSnake ask for the templates by these same constants, so a name is
  // changed in one place.
  engine.RegisterTemplate(SnakeGameSceneController::ASSET_FOLDER_PATH,
                          SnakeGameSceneController::environmentNames, BuildEnvironment);
  engine.RegisterTemplate(SnakeGameSceneController::ASSET_FOLDER_PATH, kSnakeTemplate, BuildSnakeTemplate);
  GameEntry entry;
  entry.id = 32;
  entry.enumName = "SnakeGame";
  entry.title = "SIDEWINDER";
  entry.scene = "SnakeGameScene";
  entry.portrait = false;
  entry.frame = GameTemplate::RunController;
  entry.build = BuildSnakeScene;
  entry.instructions =
      "Tilt the board the way the snake should turn.\nEat the eggs and the fruit to grow and score; keep "
      "clear of the bombs, the walls and the stone blocks.";
  entry.player = [] { return std::make_unique<SnakePlayer>(); };
  registry.Add(std::move(entry));
}

}  // namespace corvane
