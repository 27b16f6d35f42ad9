/*
 * Runs a tilt-steered stacking game. The scene controller loads the spawner and hands it to
 * StackGameController, which wires the callbacks and starts the clock. The spawner then drops one
 * shape at a time: the shape steers itself until its first contact, physics takes over, and a
 * callback reports that it came to rest or fell out of view. A resting shape scores, may raise the
 * camera and brings the next one; the third lost shape collapses the tower, and after a twist
 * prompt a new one begins. Screen edges are worked out from the camera, so they have to be read
 * again when it moves.
 */
#include "games/arcade/stacktowers/stack_towers.h"

#include "core/asset_loader.h"
#include "core/audio.h"
#include "core/corvane_helper.h"
#include "engine/base/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/bounds.h"
#include "engine/render/components.h"
#include "engine/scene/engine.h"
#include "engine/ui/panel.h"
#include "games/arcade/stacktowers/stack_player.h"
#include "minigame/game_sounds.h"
#include "minigame/hud_band.h"
#include "minigame/look.h"
#include "minigame/router.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace corvane {
namespace {

constexpr const char* kSoundBundle = "stacktowers/stacktowerssounds";
constexpr float kViewHalfWidth = 6.4f;  // the narrowest view: 12.8 units across
// With the camera's half height at least this, the view is 25 units high or more.
constexpr float kMinHalfHeight = 12.5f;
constexpr float kCell = 1.0f;
constexpr float kBaseWidth = 5.2f;
constexpr float kBaseThickness = 0.8f;

// An empty function is allowed, so the game also runs with no sounds connected.
void Play(const std::function<void(const std::string&)>& sound, const char* name) {
  if (sound) sound(name);
}

/// The screen's four edges in the world, from the camera where it is now.
struct Edges {
  float left, right, bottom, top;
};
// Turns two opposite screen corners into world positions. On a view 20 units wide about 0 the
// sides become -6.4 and 6.4; bottom and top are left as they are.
Edges ReadEdges(const Engine& engine) {
  const Vec2 size = engine.Input().screenSize;
  const Vec3 a = CorvaneHelper::GetWorldPosition(engine, 0, 0);
  const Vec3 b = CorvaneHelper::GetWorldPosition(engine, size.x, size.y);
  // The tower is played in a column of the view's narrowest width, so that a wide screen does not
  // spread the shapes away from the base.
  const float centre = (a.x + b.x) / 2;
  const float half = std::min((b.x - a.x) / 2, kViewHalfWidth);
  return {centre - half, centre + half, a.y, b.y};
}

/// Fades and lifts a score pop-up.
class RiseAndFade : public Component {
 public:
  void Update() override {
    t_ += GetEngine().DeltaTime();
    GetTransform().Translate({0, GetEngine().DeltaTime() * 0.8f, 0}, false);
    // Full strength until 0.96 s, then falling to nothing at 2.56 s. Removing the object is left
    // to ScoreAnimatorController.
    if (auto* text = GetObject().Get<WorldText>()) text->color.a = std::clamp(1.6f - t_ / 1.6f, 0.0f, 1.0f);
  }

 private:
  float t_ = 0;
};

/// A puff of dust or sparks that flies out, falls back and fades, then removes itself.
class Puff : public Component {
 public:
  static constexpr float kLifeSeconds = 0.8f;
  // The colours are used in turn, so the list must not be empty. Chance comes from GetLookRandom,
  // apart from the GetRandom that picks the shapes.
  static void Spawn(Scene& scene, Vec3 at, const std::vector<Color>& colours, int count, float speed,
                    float size) {
    Object& root = scene.Create("Puff");
    root.GetTransform().SetPosition(at);
    auto& puff = root.Add<Puff>();
    Random& random = scene.GetEngine().GetLookRandom();
    for (int i = 0; i < count; ++i) {
      Object& bit = scene.Create("Bit", &root);
      auto& sprite = bit.Add<SpriteRenderer>();
      const float s = size * random.Range(0.6f, 1.3f);
      sprite.size = {s, s};
      sprite.cornerRadius = s * 0.5f;
      sprite.tint = colours[static_cast<size_t>(i) % colours.size()];
      sprite.sortingOrder = 110;
      // Half a turn from right over the top to left, so no bit starts downward.
      const float angle = random.Range(0.0f, 3.14159f);
      puff.bits_.push_back(
          {&bit, Vec3{std::cos(angle), std::sin(angle), 0} * (speed * random.Range(0.5f, 1.0f))});
    }
  }
  void Update() override {
    const float dt = GetEngine().DeltaTime();
    age_ += dt;
    for (Bit& b : bits_) {
      // A pull of 6 units per second squared, put into the speed before the step is taken.
      b.velocity.y -= 6 * dt;
      b.object->GetTransform().Translate(b.velocity * dt, false);
      if (auto* sprite = b.object->Get<SpriteRenderer>())
        sprite->tint.a = std::max(0.0f, 1 - age_ / kLifeSeconds);
    }
    // The bits are children of this object and go with it.
    if (age_ >= kLifeSeconds) GetObject().Destroy();
  }

 private:
  struct Bit {
    // Points to a child of the puff's own object, which does not outlive the puff.
    Object* object;
    Vec3 velocity;
  };
  std::vector<Bit> bits_;
  float age_ = 0;
};

}  // namespace

// ---- A shape ---------------------------------------------------------------------------------------------

void StackGameShapeObjectController::Awake() {
  // Read once for each shape, with the camera where it stands at that moment. FixedUpdate uses
  // these edges for the whole fall.
  const Edges e = ReadEdges(GetEngine());
  _screenLeftBoundary = e.left;
  _screenRightBoundary = e.right;
  _screenBottomBoundary = e.bottom;
  GetEngine().Input().gyroEnabled = true;
}

// Call it once the shape is in place, since it records the starting position and looks up the body
// that FixedUpdate moves.
void StackGameShapeObjectController::Init(float fallingSpeed) {
  body_ = GetObject().Get<Rigidbody2D>();
  _fallingSpeed = fallingSpeed;
  _isMoving = true;
  _isActive = true;
  _checkStability = false;
  baseXposition = GetTransform().Position().x;
  // However the board is held at this moment counts as level: only a change from this reading
  // moves the shape sideways.
  baseAcceltration = GetEngine().Input().acceleration.x;
}

// The box around all colliders in the shape and its children. With no collider it shrinks to the
// shape's position.
Bounds StackGameShapeObjectController::ShapeBounds() const {
  Bounds all;
  bool first = true;
  for (Collider* c : GetObject().GetAllInChildren<Collider>(true)) {
    const Bounds b = c->GetBounds();
    // The first box replaces the default one; growing the default could pull in a point the shape
    // does not cover.
    if (first) all = b, first = false;
    all.Encapsulate(b.min);
    all.Encapsulate(b.max);
  }
  if (first) all.min = all.max = GetTransform().Position();
  return all;
}

// One step of the shape's life, in a fixed order: out of view first, then at rest, then moving.
// The first two stop all later steps by clearing _isActive.
void StackGameShapeObjectController::FixedUpdate() {
  if (!_isActive) return;
  const Vec3 p = GetTransform().Position();
  // Compares the shape's position, not its lowest block, and applies after contact too, so a shape
  // that slides off the tower is also lost.
  if (p.y <= _screenBottomBoundary) {
    _isMoving = false;
    _isFallen = true;
    if (!_isGameOver) {
      _isGameOver = true;
      _isActive = false;
      _checkStability = false;
      // The state is settled before this call, because the spawner's handler destroys the shape;
      // nothing of the shape is used after it.
      if (GameOverCallBack) GameOverCallBack(*this);
    }
    return;
  }
  // Rest counts only after a contact and after the delay set there, and is reported once.
  if (_isCollided && _checkStability && body_ && !_isSpawnCallbackCalled) {
    const Vec2 v = body_->Velocity();
    if (std::fabs(v.x) < kRestSpeed && std::fabs(v.y) < kRestSpeed) {
      _isSpawnCallbackCalled = true;
      // Switched off before the callback, which freezes the body and drops the next shape.
      _isActive = false;
      _checkStability = false;
      if (ShapeCollectedCallback) ShapeCollectedCallback(*this, ShapeScore);
      return;
    }
  }
  if (_isMoving) {
    const float dt = GetEngine().FixedDeltaTime();
    const float a = std::clamp(GetEngine().Input().acceleration.x, -1.0f, 1.0f);
    const float y = p.y - _fallingSpeed * dt;
    // Each step adds kSideStep for every g away from the starting reading. An unchanged board
    // gives 0, and the margins hold the shape inside the column.
    const float x = std::clamp(p.x + kSideStep * (a - baseAcceltration), _screenLeftBoundary + kEdgeMargin,
                               _screenRightBoundary - kEdgeMargin);
    // The body is carried to the next place by its velocity, so the physics sees it arrive and reports
    // the first contact where it happens.
    if (body_) {
      // Speed is distance over time: 0.08 units in a step of 0.02 s needs 4 units a second.
      body_->SetVelocity({(x - p.x) / dt, (y - p.y) / dt});
      // Clears any spin, so the shape keeps its angle until it touches something.
      body_->SetAngularVelocity(0);
    } else {
      GetTransform().SetPosition({x, y, 0});
    }
  }
}

// The first contact ends the steering and hands the shape to physics; later ones are ignored.
void StackGameShapeObjectController::OnCollisionEnter(const Collision&) {
  if (_isCollided || !_isActive) return;
  _isMoving = false;
  _isCollided = true;
  if (body_) {
    // From here gravity pulls the shape; until now its speed was set anew at every step.
    body_->SetGravityScale(1);
    // Keeps a fifth of the sideways speed, 5 becoming 1, so that steering does not push the shape
    // across the tower.
    body_->SetVelocity({body_->Velocity().x * 0.2f, -_fallingSpeed});
  }
  // A shape can stand almost still for a moment while it tips, so its speed is not judged until
  // this delay is over.
  Invoke("rest test", kRestTestDelay, [this] { SetCheckStablityBool(); });
  if (placedSound) placedSound();
  // The dust comes from the lowest edge, halfway across the shape.
  const Bounds b = ShapeBounds();
  Puff::Spawn(GetScene(), {b.Center().x, b.min.y, 0}, {Color(1, 1, 1, 0.8f), Color::Hex(0xE2E8F0, 0.8f)}, 8,
              2.5f, 0.22f);
}

// Tints the children named "Block"; others keep their colour. The shine goes 45% of the way to
// white and the rim 35% to black: a channel of 0.4 gives 0.67 and 0.26.
void StackGameShapeObjectController::ChangeMaterial(Color color) {
  for (Object* child : GetObject().GetTransform().Children())
    if (child->Name() == "Block")
      if (auto* face = child->Get<SpriteRenderer>()) {
        face->tint = color;
        if (Object* shine = child->FindChild("Shine"))
          shine->Get<SpriteRenderer>()->tint = Lerp(color, Color(1, 1, 1), 0.45f).WithAlpha(0.9f);
        if (Object* rim = child->FindChild("Rim"))
          rim->Get<SpriteRenderer>()->tint = Lerp(color, Color(0, 0, 0), 0.35f);
      }
}

// Turns the shape upside down with a negative scale; nothing here is random. Both methods set the
// whole scale, so the later call replaces the earlier.
void StackGameShapeObjectController::RandomRotationY() { GetTransform().SetLocalScale({1, -1, 1}); }
void StackGameShapeObjectController::RandomRotationX() { GetTransform().SetLocalScale({-1, 1, 1}); }

// ---- Camera, base, pop-ups, hearts, sky ------------------------------------------------------------------

void CameraMovementController::Init() {
  _isFullViewEnabled = false;
  _isMovingUp = false;
  Transform& t = GetTransform();
  // Back to the middle at once, without a glide. The depth is kept.
  t.SetPosition({0, 0, t.Position().z});
  _cameraMoveToPosition = t.Position();
}

void CameraMovementController::MoveCameraUp(float movingFactor) {
  // Adds to the target and not to the present position, so a second call during a glide is not
  // lost: a target of 2 raised by 1.5 becomes 3.5.
  _cameraMoveToPosition.y += movingFactor;
  _isMovingUp = true;
}

void CameraMovementController::EnableFullView() {
  _isFullViewEnabled = true;
  // Stops the climb, which would otherwise pull against the glide back to the middle in Update.
  _isMovingUp = false;
}

void CameraMovementController::Update() {
  Transform& t = GetTransform();
  const float dt = GetEngine().DeltaTime();
  Vec3 p = t.Position();
  if (_isFullViewEnabled) {
    // Covers a share of the remaining way each frame, a tenth at 0.02 s. The clamp makes a very
    // long frame end at the target and not beyond it.
    const float f = std::clamp(5 * dt, 0.0f, 1.0f);
    p.x += (0 - p.x) * f;
    p.y += (0 - p.y) * f;
    t.SetPosition(p);
  }
  if (_isMovingUp) t.SetPosition(p + (_cameraMoveToPosition - p) * std::clamp(3 * dt, 0.0f, 1.0f));
}

void StackGameHolderController::Init() {
  _isScaleDownEnabled = false;
  _screenBottomBoundary = ReadEdges(GetEngine()).bottom;
  // Sets the base half a unit above the lower edge, so the camera has to be in its starting place
  // first.
  GetTransform().SetPosition({0, _screenBottomBoundary + 0.5f, 0});
  GetTransform().SetLocalScale({1, 1, 1});
}

// Sets a goal that Update approaches a little each frame. The resting shapes are made children of
// the holder before this and shrink with it.
void StackGameHolderController::UpdateScale(float factor) {
  _scaleFactor = factor;
  _isScaleDownEnabled = true;
}

void StackGameHolderController::Update() {
  if (!_isScaleDownEnabled) return;
  const Vec3 s = GetTransform().LocalScale();
  const float f = std::clamp(5 * GetEngine().DeltaTime(), 0.0f, 1.0f);
  GetTransform().SetLocalScale(s + (Vec3{_scaleFactor} - s) * f);
}

void ScoreAnimatorController::SpwanScoreObject(Vec3 at, int score) {
  auto& text = look::Words(GetScene(), "ScorePopUp", at, "+" + std::to_string(score), 0.75f,
                           Color::Hex(0xFFE45C), 120);
  text.outline = Color::Hex(0x5A2A00, 0.9f);
  text.passing = true;
  Object& pop = text.GetObject();
  pop.Add<RiseAndFade>();
  // Refers to the newest pop-up; earlier ones still on show have their own removal tasks.
  scoreAnim_ = pop.GetHandle();
  StartTask(RemoveLater(pop.GetHandle()), "pop-up");
}

Task ScoreAnimatorController::RemoveLater(Handle<Object> popUp) {
  co_await Seconds(kLifeSeconds);
  // The handle is empty if the pop-up went earlier, and then there is nothing to do.
  if (Object* o = popUp.Get()) o->Destroy();
}

// Adds the widgets the game needs beyond the usual display: the hearts, named from "Heart1" on,
// and the preview, whose box stays hidden until ShowNext has a shape.
void StackHudExtras::AddTo(UiPanel& hud) {
  WidgetSet& w = hud.Widgets();
  for (int i = 1; i <= kHearts; ++i) Hearts.push_back(&w.Add<Image>("Heart" + std::to_string(i)));
  NextBox = &w.Add<Image>("NextBox");
  NextBox->SetVisible(false);
  NextShape = &w.Add<Text>("NextShape");
}

// Writes the next shape as a list of column,row pairs for the preview. Null hides the box and
// empties the text.
void StackHudExtras::ShowNext(const Object* shape) {
  NextBox->SetVisible(shape != nullptr);
  if (!shape) {
    NextShape->SetText("");
    return;
  }
  // The blocks as the shape will drop: its flip is in its scale. Rows count down from the top.
  const Vec3 flip = shape->GetTransform().LocalScale();
  std::vector<Vec2> cells;
  Color colour = NextShape->Tint();
  for (const Object* child : shape->GetTransform().Children()) {
    if (child->Name() != "Block") continue;
    const Vec3 at = child->GetTransform().LocalPosition();
    // Taking the negative of y makes rows grow downward. Multiplying by the scale shows a flipped
    // shape as it will fall.
    cells.push_back({at.x * flip.x, -at.y * flip.y});
    if (const auto* sprite = child->Get<SpriteRenderer>()) colour = sprite->tint;
  }
  // The smallest column and row become 0, wherever the shape's own origin lies.
  Vec2 low{1e9f, 1e9f};
  for (Vec2 c : cells) low = {std::min(low.x, c.x), std::min(low.y, c.y)};
  std::string text;
  for (Vec2 c : cells) {
    if (!text.empty()) text += ' ';
    // Blocks at (0,0), (1,0) and (0,1) give "0,1 1,1 0,0"; turned upside down they give "0,0 1,0
    // 0,1". Rounding absorbs small errors in the positions.
    text += std::to_string(static_cast<int>(std::lround(c.x - low.x))) + ',' +
            std::to_string(static_cast<int>(std::lround(c.y - low.y)));
  }
  NextShape->SetTint(colour);
  NextShape->SetText(std::move(text));
}

// Hides the heart at this index, and ignores an index outside the list. Index 2 is the last life,
// so all hearts are shown again for the next tower.
void LifeCountController::DisableImage(int lifeCount) {
  if (lifeCount >= 0 && lifeCount < static_cast<int>(LifeImage.size()) &&
      LifeImage[static_cast<size_t>(lifeCount)])
    LifeImage[static_cast<size_t>(lifeCount)]->SetVisible(false);
  if (lifeCount == 2) EnableAllimage();
}

void LifeCountController::EnableAllimage() {
  for (Image* heart : LifeImage)
    if (heart) heart->SetVisible(true);
}

int LifeCountController::Shown() const {
  return static_cast<int>(
      std::count_if(LifeImage.begin(), LifeImage.end(), [](Image* h) { return h && h->Visible(); }));
}

void StackBackgroundController::UpdateBG() {
  if (BgImages.empty()) return;
  // Any look but the present one, so that each level step is seen.
  const int count = static_cast<int>(BgImages.size());
  int next = GetEngine().GetRandom().Range(0, count);
  // A repeat moves on to the next look, and from the last to the first: with four looks, 3 drawn
  // on 3 gives 0. A single look stays.
  if (count > 1 && next == current_) next = (next + 1) % count;
  Show(next);
}

void StackBackgroundController::Show(int index) {
  if (index < 0 || index >= static_cast<int>(BgImages.size())) return;
  current_ = index;
  const Look& look = BgImages[static_cast<size_t>(index)];
  if (bgImage) {
    bgImage->skyTop = look.top;
    bgImage->skyHorizon = look.horizon;
    // The plain background takes the horizon's colour as well.
    bgImage->background = look.horizon;
  }
  for (SpriteRenderer* s : farLayer) s->tint = look.far;
  for (SpriteRenderer* s : nearLayer) s->tint = look.near;
}

// ---- Twist gauge -----------------------------------------------------------------------------------------

void StackTwisterController::ShowIndicator(std::function<void(int)> completeHandler) {
  if (WreckingBall) WreckingBall->SetActive(true);
  if (TextDisplay) TextDisplay->SetActive(true);
  showing_ = true;
  (void)completeHandler;
}

// Opens the prompt with both sides undone. The second argument is not read: kOpenSeconds decides
// how long it stays. The handler is called with the seconds waited when it closes.
void StackTwisterController::ShowIndicatorForTime(std::function<void(float)> completeHandler, float) {
  _completeHandlerForTime = std::move(completeHandler);
  if (WreckingBall) WreckingBall->SetActive(true);
  if (TextDisplay) TextDisplay->SetActive(true);
  showing_ = true;
  _score = 0;
  _isLeftTwistCompleted = _isRightTwistCompleted = false;
  IsClosed = false;
  // A closing task left from an earlier prompt would shut this one too soon.
  if (_twistCourtine) StopTask(_twistCourtine);
  _twistCourtine = StartTask(CloseTwistForTime(kOpenSeconds), "twist close");
  TempValue = 0;
  Turn(0);
}

// Keeps the ball's angle in TempValue, a fixed multiple of the board's.
void StackTwisterController::Turn(float degrees) {
  TempValue = kBallTurn * degrees;
  if (WreckingBall) WreckingBall->GetTransform().SetLocalEuler({0, 0, TempValue});
}

// Left is negative. The side counts once, when the angle first goes beyond -kSideDegrees, and
// stays done as the board swings back. The ball follows every reading.
void StackTwisterController::LeftIndicatorProgress(float v) {
  if (!_isLeftTwistCompleted && v < -kSideDegrees) {
    _isLeftTwistCompleted = true;
    _score += 5;
    if (_isRightTwistCompleted) {
      // The second side ends the wait, so the time limit no longer applies; IsClosed hands the
      // rest to Update.
      StopTask(_twistCourtine);
      IsClosed = true;
    }
  }
  Turn(v);
}

// The mirror of the left side: positive angles, with the same five points.
void StackTwisterController::RightIndicatorProgress(float v) {
  if (!_isRightTwistCompleted && v > kSideDegrees) {
    _isRightTwistCompleted = true;
    _score += 5;
    if (_isLeftTwistCompleted) {
      StopTask(_twistCourtine);
      IsClosed = true;
    }
  }
  Turn(v);
}

void StackTwisterController::Update() {
  if (!showing_ || !_isLeftTwistCompleted || !_isRightTwistCompleted) return;
  if (IsClosed) {
    // Cleared first, so that the 5 + 5 = 10 points are added in one frame only. Both sides stay
    // marked as done, so this flag alone prevents a second payment.
    IsClosed = false;
    if (gameController) gameController->AddScore(_score);
    // Leaves the finished prompt in view for a moment. A prompt that times out with one side done
    // does not pass here, so its five points are not added.
    _twistCourtine = StartTask(CloseTwistForTime(kCloseSeconds), "twist close");
  }
}

Task StackTwisterController::CloseTwistForTime(double seconds) {
  co_await Seconds(seconds);
  // Works on a copy, so a handler that sets a new one does not destroy the function being run.
  auto handler = _completeHandlerForTime;
  if (handler) handler(static_cast<float>(seconds));
  HideIndicator();
}

void StackTwisterController::HideIndicator() {
  if (TextDisplay) TextDisplay->SetActive(false);
  if (WreckingBall) WreckingBall->SetActive(false);
  showing_ = false;
}

// ---- Spawner ---------------------------------------------------------------------------------------------

void StackGameSpawnController::Awake() {
  const Edges e = ReadEdges(GetEngine());
  // The height of the view does not change as the camera rises, so it is read once. The collapse
  // uses it to judge whether the tower fits.
  _screenDistance = e.top - e.bottom;
}

// Works out the edges for the camera's present place. Shapes start under the HUD's band or the
// screen's top, whichever is lower.
void StackGameSpawnController::SetBoundaries() {
  const Edges e = ReadEdges(GetEngine());
  _screenLeftBoundary = e.left;
  _screenRightBoundary = e.right;
  _screenBottomBoundary = e.bottom;
  _screenTopBoundary = e.top;
  _playTopBoundary = std::min(e.top, hud_band::PlayTop(GetEngine()));
}

// Finds the helpers not already set, clears the lists and drops the first shape. Everything
// SpawnShape uses, such as edges, speed and template, must be set before the last line.
void StackGameSpawnController::Init(std::function<void(int)> updateScore) {
  Engine& engine = GetEngine();
  if (!ScoreAnimator) ScoreAnimator = engine.FindComponent<ScoreAnimatorController>();
  if (!lifeController) lifeController = engine.FindComponent<LifeCountController>();
  if (!hudExtras) hudExtras = engine.FindComponent<StackHudExtras>();
  if (!_cameraMovementController)
    _cameraMovementController = engine.FindComponent<CameraMovementController>();
  if (!Holder) Holder = engine.FindComponent<StackGameHolderController>();
  if (Holder) CollectableBase = Holder->CollectableBase;
  SetBoundaries();
  _shapeObjects.clear();
  _collectedShapeObjectsList.clear();
  // The hard shapes are taken out of the pool at the start of a run; UpdateSpeed puts them back
  // one level at a time.
  for (Object* hard : HardObjectList)
    ShapesObjectsList.erase(std::remove(ShapesObjectsList.begin(), ShapesObjectsList.end(), hard),
                            ShapesObjectsList.end());
  // With an empty pool no template is set and SpawnShape has nothing to drop.
  if (!ShapesObjectsList.empty())
    _shapeObjectFromList = _previousObject = ShapesObjectsList[static_cast<size_t>(
        GetEngine().GetRandom().Range(0, static_cast<int>(ShapesObjectsList.size())))];
  _currentHeight = 0;
  _currentFallingSpeed = InitialFallingSpeed;
  if (CollectableBase) CollectableBase->SetActive(true);
  _updateScore = std::move(updateScore);
  SpawnShape();
}

// The shape still under the player's control. Null from its first contact until the next one
// drops, and while the tower collapses.
StackGameShapeObjectController* StackGameSpawnController::Falling() const {
  for (const Handle<Object>& h : _shapeObjects)
    if (Object* o = h.Get())
      if (auto* s = o->Get<StackGameShapeObjectController>(); s && s->IsMoving()) return s;
  return nullptr;
}

std::vector<StackGameShapeObjectController*> StackGameSpawnController::Resting() const {
  std::vector<StackGameShapeObjectController*> out;
  // Handles of shapes already destroyed give null and are skipped.
  for (const Handle<Object>& h : _collectedShapeObjectsList)
    if (Object* o = h.Get())
      if (auto* s = o->Get<StackGameShapeObjectController>()) out.push_back(s);
  return out;
}

void StackGameSpawnController::DrawNext() {
  // Never the same template twice in a row, when the pool has another one to give.
  const int count = static_cast<int>(ShapesObjectsList.size());
  if (count == 0) return;
  // The loop below repeats until it gets another template. With a pool of one, or of copies of
  // one, that would never end, so a repeat is then accepted.
  const bool hasOther = std::any_of(ShapesObjectsList.begin(), ShapesObjectsList.end(),
                                    [this](Object* t) { return t != _previousObject; });
  Object* next = nullptr;
  do {
    next = ShapesObjectsList[static_cast<size_t>(GetEngine().GetRandom().Range(0, count))];
  } while (hasOther && next == _previousObject);
  _shapeObjectFromList = _previousObject = next;
  // Flip and colour are set on the template itself, so that the preview and the clone made later
  // carry the same look.
  auto* controller = next->Get<StackGameShapeObjectController>();
  if (!controller) return;
  // One draw in three turns the template upside down.
  if (controller->IsRotationAllowed && GetEngine().GetRandom().Range(0, 3) == 0)
    controller->RandomRotationY();
  // An empty material list keeps the template's present colour.
  if (controller->IsColorChangeable && !MaterialList.empty()) {
    _mat = MaterialList[static_cast<size_t>(
        GetEngine().GetRandom().Range(0, static_cast<int>(MaterialList.size())))];
    controller->ChangeMaterial(_mat);
  }
}

// Drops the template chosen last time, then chooses the one after it, so the preview is one shape
// ahead.
void StackGameSpawnController::SpawnShape() {
  if (!_shapeObjectFromList) return;
  Random& random = GetEngine().GetRandom();
  // With edges at -6.4 and 6.4 the start lies between -3.4 and 4.4.
  const float x = random.Range(_screenLeftBoundary + 3, _screenRightBoundary - 2);
  Object& shape = GetEngine().Clone(*_shapeObjectFromList, shapeRoot);
  // Placed by its origin first, then lowered by whatever sticks out above: with the limit at 10
  // and the drawing reaching 11.5, by 1.5.
  shape.GetTransform().SetPosition({x, _playTopBoundary, 0});
  shape.SetActive(true);
  // The shape drops in from under the HUD's band, never across the hearts or the score.
  if (const std::optional<Bounds> drawn = DrawnBounds(shape); drawn && drawn->max.y > _playTopBoundary)
    shape.GetTransform().Translate({0, _playTopBoundary - drawn->max.y, 0});
  _shapeObjects.push_back(shape.GetHandle());
  if (auto* controller = shape.Get<StackGameShapeObjectController>()) {
    // Comes after the last change of place, because it records where the shape starts.
    controller->Init(_currentFallingSpeed);
    // The callbacks hold a handle and not a pointer, so a shape that outlives the spawner finds
    // nothing and does nothing.
    auto self = GetHandle<StackGameSpawnController>();
    controller->GameOverCallBack = [self](StackGameShapeObjectController& s) {
      if (auto* spawner = self.Get()) spawner->ShapeObjectsController_GameOverCallBack(s);
    };
    controller->ShapeCollectedCallback = [self](StackGameShapeObjectController& s, int score) {
      if (auto* spawner = self.Get()) spawner->ShapeObjectsController_ShapeCollectedCallback(s, score);
    };
    controller->placedSound = [self] {
      if (auto* spawner = self.Get()) Play(spawner->playSound, "Place");
    };
  }
  // Must follow the clone, as it replaces the template the clone is made from.
  DrawNext();
  if (hudExtras) hudExtras->ShowNext(_shapeObjectFromList);
}

// Takes the shape off both lists. The callers do this before they destroy it, while its handles
// still lead to it.
void StackGameSpawnController::Forget(StackGameShapeObjectController& shape) {
  Object* o = &shape.GetObject();
  auto drop = [o](std::vector<Handle<Object>>& list) {
    list.erase(
        std::remove_if(list.begin(), list.end(), [o](const Handle<Object>& h) { return h.Get() == o; }),
        list.end());
  };
  drop(_shapeObjects);
  drop(_collectedShapeObjectsList);
}

// Takes a shape that has come to rest into the tower, scores it and drops the next.
void StackGameSpawnController::ShapeObjectsController_ShapeCollectedCallback(
    StackGameShapeObjectController& shape, int score) {
  if (auto* body = shape.GetObject().Get<Rigidbody2D>()) {
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(0);
    // A kinematic body is not pushed by what lands on it, so the finished part of the tower stays
    // put until ActivateRigidbody frees it.
    body->SetType(BodyType::Kinematic);
  }
  shape.SetEnabled(false);
  Object* o = &shape.GetObject();
  // The list holds each shape once.
  if (std::none_of(_collectedShapeObjectsList.begin(), _collectedShapeObjectsList.end(),
                   [o](const Handle<Object>& h) { return h.Get() == o; }))
    _collectedShapeObjectsList.push_back(o->GetHandle());
  float top = -1e9f;
  for (StackGameShapeObjectController* s : Resting()) top = std::max(top, s->ShapeBounds().max.y);
  // The base's position is its middle, so half its thickness is added. A base at -12 has its top
  // at -11.6, and a tower reaching -8 is 3.6 high.
  const float baseTop =
      CollectableBase ? CollectableBase->GetTransform().Position().y + kBaseThickness / 2 : 0;
  _currentHeight = top - baseTop;
  if (ScoreAnimator)
    ScoreAnimator->SpwanScoreObject(shape.GetTransform().Position() - Vec3{0, 0.2f, 0}, score);
  if (_updateScore) _updateScore(score);
  // The camera check reads the edges again when the tower is high, so it comes before the next
  // shape is placed by them.
  CameraMovementCheck();
  SpawnShape();
}

void StackGameSpawnController::CameraMovementCheck() {
  const auto resting = Resting();
  if (resting.empty()) return;
  float top = -1e9f;
  for (StackGameShapeObjectController* s : resting) top = std::max(top, s->ShapeBounds().max.y);
  // One third of the way up the view: from -12.5 to 12.5 that is about -4.17. What stands above it
  // is how far the camera is asked to rise.
  const float limit = _screenBottomBoundary + (_screenTopBoundary - _screenBottomBoundary) / 3;
  if (top > limit) {
    if (CameraUpMovementOnLimitReachedCallBack) CameraUpMovementOnLimitReachedCallBack(top - limit);
    SetBoundaries();
  }
}

// Levels below 2 change nothing. Each later one adds speed up to the maximum, and level 2 brings
// the first hard shape, level 3 the second, until the list is used up.
void StackGameSpawnController::UpdateSpeed(int currentLevel) {
  if (currentLevel < 2) return;
  _currentFallingSpeed = std::min(_currentFallingSpeed + FallingSpeedIncreaseFactor, MaxFallingSpeed);
  const int index = currentLevel - 2;
  if (index < static_cast<int>(HardObjectList.size()))
    ShapesObjectsList.push_back(HardObjectList[static_cast<size_t>(index)]);
}

// Handles a shape that left the view. The first two cost a heart and bring a new shape; the third
// brings the tower down.
void StackGameSpawnController::ShapeObjectsController_GameOverCallBack(
    StackGameShapeObjectController& shape) {
  Play(playSound, "Drop");
  if (_lifeCount < 2) {
    // Must come before Destroy, and before the camera check, which measures the shapes still on
    // the list.
    Forget(shape);
    shape.GetObject().Destroy();
    CameraMovementCheck();
    SpawnShape();
    // Uses the count before it goes up, so the hearts at 0 and 1 go in turn.
    if (lifeController) lifeController->DisableImage(_lifeCount);
    _lifeCount += 1;
    return;
  }
  if (lifeController) lifeController->DisableImage(2);
  Forget(shape);
  shape.GetObject().Destroy();
  if (hudExtras) hudExtras->ShowNext(nullptr);
  // Made children of the holder, so that they shrink with it if the tower is too tall for the
  // view.
  for (StackGameShapeObjectController* s : Resting())
    if (Holder) s->GetObject().SetParent(&Holder->GetObject());
  const float baseScale = CollectableBase ? CollectableBase->GetTransform().LocalScale().y : 1;
  // The tower's height against the room for it. Height 30 in a view of 25 with a base scale of 1
  // gives 30 / 23.5, about 1.28; above 1 it does not fit. GameOverCallBack reads this, so it is
  // set first.
  _scaleFactor = _currentHeight / (_screenDistance - (baseScale + 0.5f));
  _lifeCount = 0;
  // The speed starts over, but the hard shapes gained so far stay in the pool for the next tower.
  _currentFallingSpeed = InitialFallingSpeed;
  for (StackGameShapeObjectController* s : Resting())
    Puff::Spawn(GetScene(), s->GetTransform().Position(),
                {Color::Hex(0xCBD5E1), Color::Hex(0x94A3B8), Color::Hex(0xFDE68A)}, 10, 6, 0.35f);
  if (GameOverCallBack) GameOverCallBack();
  ActivateRigidbody();
}

// Shapes stay on _shapeObjects after coming to rest, so this reaches the whole tower.
void StackGameSpawnController::ActivateRigidbody() {
  for (const Handle<Object>& h : _shapeObjects)
    if (Object* o = h.Get())
      if (auto* body = o->Get<Rigidbody2D>()) {
        // Resting shapes were made kinematic, and gravity does not move them until they are
        // dynamic again.
        body->SetType(BodyType::Dynamic);
        body->SetGravityScale(1);
        body->WakeUp();
        // The blow that brings it down: each piece tips away from the middle as it goes.
        const float side = o->GetTransform().Position().x >= 0 ? 1.0f : -1.0f;
        Random& random = GetEngine().GetRandom();
        body->SetVelocity({side * random.Range(1.0f, 3.0f), random.Range(1.0f, 3.0f)});
        // The sign is opposite to the side: a piece on the right turns clockwise and one on the
        // left the other way, so both lean outward.
        body->SetAngularVelocity(-side * random.Range(60.0f, 200.0f));
      }
}

// A resting shape is on both lists, so both are emptied and no handle to the old tower is left.
void StackGameSpawnController::DisableAll() {
  for (auto* list : {&_shapeObjects, &_collectedShapeObjectsList}) {
    for (const Handle<Object>& h : *list)
      if (Object* o = h.Get()) o->Destroy();
    list->clear();
  }
  if (hudExtras) hudExtras->ShowNext(nullptr);
}

// Clears the lists without destroying what is on them, so DisableAll has to run first.
void StackGameSpawnController::RestartGame() {
  SetBoundaries();
  _shapeObjects.clear();
  _collectedShapeObjectsList.clear();
  if (!ShapesObjectsList.empty())
    _shapeObjectFromList = _previousObject = ShapesObjectsList[static_cast<size_t>(
        GetEngine().GetRandom().Range(0, static_cast<int>(ShapesObjectsList.size())))];
  _currentHeight = 0;
  // Runs as a task so that StopAllTasks can still cancel the drop when the menu opens.
  StartTask(SpawnAfter(1.5), "first shape");
}

Task StackGameSpawnController::SpawnAfter(double seconds) {
  co_await Seconds(seconds);
  SpawnShape();
}

// ---- Run -------------------------------------------------------------------------------------------------

void StackGameController::Awake() {}

void StackGameController::Init(StackGameSpawnController* spawnController) {
  // The count-down has been shown before the scene: the clock runs and the first shape drops at once.
  SpawnController = spawnController;
  StartGame();
}

void StackGameController::StartGame() {
  // Without a spawner or the run's controller, or with the menu open, nothing is started.
  if (menuOpen_ || !SpawnController || !MiniGameController) return;
  auto self = GetHandle<StackGameController>();
  MiniGameController->OnReStartMenuInvoked.Subscribe(self.Weak().lock(), [this] { restartMenuInvoked(); });
  MiniGameController->OnTwistIndicatorHide.Subscribe(self.Weak().lock(), [this] { twistCompleted(); });
  GameSounds::PlayMusic(GameSoundEfect::StackTowersBGM, CorvaneMusic::StackTowers, "StackTowersBGM");
  MiniGameController->Init();
  _isGameStart = true;
  // Handed over before Init, which already drops a shape.
  SpawnController->playSound = playSound;
  SpawnController->Init([self](int amount) {
    if (auto* game = self.Get()) game->MiniGameController->AddScore(amount);
  });
  // These two are set after the first shape has been dropped. They are needed once a shape has
  // landed or been lost, which takes later physics steps.
  SpawnController->CameraUpMovementOnLimitReachedCallBack = [self](float f) {
    if (auto* game = self.Get()) game->MoveCameraUp(f);
  };
  SpawnController->GameOverCallBack = [self] {
    if (auto* game = self.Get()) game->GameOver();
  };
  // The camera goes first, because the holder finds its place from the camera's lower edge.
  if (CameraMovementController) CameraMovementController->Init();
  if (StackGameHolderController) StackGameHolderController->Init();
  MiniGameController->StartMiniGame();
}

void StackGameController::Update() {
  if (!_isGameStart || !MiniGameController) return;
  const float e = static_cast<float>(MiniGameController->GetElapsedTime());
  if (e > _actionTime) {
    // The limit grows by a fixed period and not from the present time, so a late frame does not
    // shift the levels after it.
    _actionTime += kTargetPeriod;
    _currentLevel += 1;
    if (BackgroundController) BackgroundController->UpdateBG();
    if (SpawnController) SpawnController->UpdateSpeed(_currentLevel);
    Play(playSound, "LevelUp");
    if (MiniGameController->MiniGameHudController) MiniGameController->MiniGameHudController->ShowLevelUp();
  }
}

void StackGameController::MoveCameraUp(float movementFactor) {
  if (CameraMovementController) CameraMovementController->MoveCameraUp(movementFactor);
}

// Starts the collapse on screen: the tower is scaled to fit, the camera glides back to the middle,
// and the twist prompt follows after a delay.
void StackGameController::GameOver() {
  if (!SpawnController) return;
  collapses_ += 1;
  Play(playSound, "Collapse");
  float s = SpawnController->ScaleFactor();
  if (s > 1) {
    // Turns "how many times too tall" into a scale with two decimals: 1.28 gives round(78.125) /
    // 100 = 0.78.
    s = std::round(100 / s) / 100;
    SpawnController->SetScaleFactor(s);
    if (StackGameHolderController) StackGameHolderController->UpdateScale(s);
  }
  if (CameraMovementController) CameraMovementController->EnableFullView();
  Invoke("twist", kTwistDelay, [this] { activateTwist(); });
}

void StackGameController::activateTwist() {
  // Once the restart menu is open nothing prompts again.
  if (menuOpen_ || !MiniGameController) return;
  // The game stays stopped during the prompt; resumeGame starts it again.
  MiniGameController->StopMiniGame();
  // The handler is empty because the end of the prompt arrives through OnTwistIndicatorHide, which
  // calls twistCompleted.
  MiniGameController->ShowTwistIndicatorWithTime([](float) {}, kTwistSeconds);
}

void StackGameController::twistCompleted() {
  if (menuOpen_) return;
  // The sound depends on the whole game's score being above 0, not on how the twist went.
  if (MiniGameController && MiniGameController->GetGameScore() > 0) Play(playSound, "Twist");
  resumeGame();
}

void StackGameController::resumeGame() {
  if (menuOpen_ || !MiniGameController) return;
  MiniGameController->ResumeMiniGame();
  GamePlayAgain();
}

// The order matters: the old shapes are destroyed while the lists still hold them, and the holder
// returns to full size after its children have been told to go.
void StackGameController::GamePlayAgain() {
  if (!SpawnController) return;
  SpawnController->DisableAll();
  SpawnController->RestartGame();
  if (CameraMovementController) CameraMovementController->Init();
  if (StackGameHolderController) StackGameHolderController->Init();
}

void StackGameController::restartMenuInvoked() {
  // Set first and not cleared here, so that twist and resume calls still on their way return at
  // once.
  menuOpen_ = true;
  _isGameStart = false;
  // Cancels a twist prompt that a collapse has scheduled but not yet shown.
  CancelInvoke();
  if (SpawnController) {
    SpawnController->StopAllTasks();  // the first shape of a new tower stays undropped
    SpawnController->DisableAll();
  }
}

void StackGameController::pauseGame() {
  if (MiniGameController) MiniGameController->StopMiniGame();
}

void StackGameController::SetSpeed(float value) {
  SpeedSlider = value;
  // Takes effect with the next shape; the one falling has its own copy of the speed.
  if (SpawnController) SpawnController->_currentFallingSpeed = value;
  if (SliderVal)
    if (auto* text = SliderVal->Get<WorldText>()) {
      char label[16];
      std::snprintf(label, sizeof label, "%.1f", static_cast<double>(value));
      text->text = label;
    }
}

// ---- Scene -----------------------------------------------------------------------------------------------

void StackGameSceneController::OnSceneReady() {
  GetEngine().Input().gyroEnabled = true;
  SetScreenOrientation(GetEngine(), ScreenOrientation::Portrait);
  if (auto* camera = CorvaneHelper::GetCamera(GetEngine())) {
    // A fixed minimum view: never narrower than 12.8 units, whatever the screen.
    const Vec2 size = GetEngine().Input().screenSize;
    // A screen without a height gets a narrow upright shape instead of a division by zero.
    const float aspect = size.y > 0 ? size.x / size.y : 0.46f;
    // At an aspect of 0.46 the half height is 6.4 / 0.46, about 13.9. At 0.6 it would be 10.7, so
    // the minimum of 12.5 holds and the view is wider than needed.
    camera->orthographicSize = std::max(kMinHalfHeight, kViewHalfWidth / std::max(aspect, 0.1f));
  }
  GetObject().Add<GameSounds>().Load(kSoundBundle, {"Place", "Drop", "Collapse", "Twist", "LevelUp"});
  if (GameController) {
    auto self = GetHandle<StackGameSceneController>();
    // Looks the sounds up at every call through a handle, so a sound asked for after the scene has
    // gone is dropped.
    GameController->playSound = [self](const std::string& name) {
      if (auto* scene = self.Get())
        if (auto* sounds = scene->GetObject().Get<GameSounds>()) sounds->Play(name);
    };
  }
  // With a loader the spawner arrives later through a callback; without one it is made at once on
  // the last line.
  if (AssetLoader* loader = AssetLoader::Find()) {
    loader->LoadAsset(
        ASSET_FOLDER_PATH, environmentNames, AssetKind::Template,
        [self = GetHandle<StackGameSceneController>()](const AssetRef& ref) {
          if (auto* scene = self.Get())
            scene->SpawnerReady(scene->GetEngine().Instantiate(ref.bundle, ref.name));
        },
        Lifetime(GetHandle<StackGameSceneController>().Weak()));
    // A load that never answers: the player is told and nothing of the run is posted.
    Invoke("load timeout", kLoadTimeoutSeconds, [this] {
      // Does nothing if the spawner came in time, since SpawnerReady has then set ready_.
      if (!ready_) LoadFailed();
    });
    return;
  }
  SpawnerReady(GetEngine().Instantiate(ASSET_FOLDER_PATH, environmentNames));
}

// Takes an object only if it carries the spawner component; another object is destroyed and counts
// as a failed load.
void StackGameSceneController::SpawnerReady(Object* spawner) {
  if (!spawner || !spawner->Get<StackGameSpawnController>()) {
    if (spawner) spawner->Destroy();
    LoadFailed();
    return;
  }
  ready_ = true;
  _spawnController = spawner->GetHandle();
  StartTask(FinishLoading(spawner->GetHandle()), "loading");
}

// Starts the game first and lifts the loading cover half a second later, so the first shape is
// already falling when the view appears.
Task StackGameSceneController::FinishLoading(Handle<Object> spawner) {
  if (Object* o = spawner.Get())
    if (auto* spawn = o->Get<StackGameSpawnController>(); spawn && GameController)
      GameController->Init(spawn);
  co_await Seconds(0.5);
  if (LoadingBG) LoadingBG->SetActive(false);
}

// Can be reached by a bad asset and by the timeout; the flag lets one message and one change of
// scene through. Without the run's services it leaves just the log entry.
void StackGameSceneController::LoadFailed() {
  if (failed_) return;
  failed_ = true;
  LogError("the stack towers spawner could not be loaded");
  RunServices* services = GetEngine().GetService<RunServices>();
  if (!services) return;
  services->ShowMessage("ERROR", "The game could not be loaded. Please try again later.");
  services->LoadScene(scenes::kMenu, std::string("DOVIV ADIREVE"));
}

}  // namespace corvane
