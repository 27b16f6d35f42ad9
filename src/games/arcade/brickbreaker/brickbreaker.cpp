/*
 * Runs a brick-breaking game from scene start to the restart menu. After a lead-in the scene root
 * has the player controller build a layout, which applies the level's tuning, hides prizes in
 * bricks and launches the ball after a delay. The ball's contacts then drive the rest: broken
 * bricks lower the player's brickCount until the next layout is due, and misses lower ballCount
 * until the ball is reset or a twist is asked for. Ball and player hold pointers to each other,
 * and the player's isPauseGame flag ends launches, scoring and movement once the menu is open.
 */
#include "games/arcade/brickbreaker/brickbreaker.h"

#include "core/asset_loader.h"
#include "core/audio.h"
#include "core/corvane_helper.h"
#include "engine/base/log.h"
#include "engine/effects/particles.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "games/arcade/brickbreaker/brickbreaker_player.h"
#include "games/arcade/brickbreaker/brickbreaker_world.h"
#include "minigame/game_sounds.h"
#include "minigame/hud.h"
#include "minigame/look.h"
#include "minigame/services.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvane {
namespace {

constexpr const char* kTemplates = "brickbreak/brickbreakenvironment";
constexpr const char* kSoundBundle = "brickbreak/brickbreaksounds";
constexpr const char* kSounds[] = {"Hit",     "Wall",  "Paddle",    "Coin",   "Miss",
                                   "LevelUp", "Twist", "MultiBall", "Launch", "Drop"};
constexpr float kViewHalfHeight = 4.6f;

using look::Paint;
using look::Shape;

/// Removes an effect once it has played out.
void DestroyLater(Object& effect, double seconds) {
  // The timer lives on the effect's own emitter, so an effect without one is not scheduled for
  // removal here.
  if (auto* emitter = effect.Get<ParticleEmitter>())
    emitter->Invoke("expire", seconds, [handle = effect.GetHandle()] {
      // The effect may have gone with its scene or layout before the timer fires, hence the handle
      // instead of a reference.
      if (Object* o = handle.Get()) o->Destroy();
    });
}

Rigidbody2D* BodyOf(Object* object) { return object ? object->Get<Rigidbody2D>() : nullptr; }

}  // namespace

BrickLevelTuning BrickLevelTuningFor(int levelNo) {
  static constexpr BrickLevelTuning kLevels[] = {
      {7, 1.5f, 1.0f, 5.4f, 1, 2, 1},      {7.5f, 1.4f, 1.1f, 5.3f, 1, 4, 2},
      {8, 1.3f, 1.1f, 5.1f, 2, 6, 2},      {8.5f, 1.2f, 1.2f, 5.0f, 3, 8, 2},
      {9, 1.1f, 1.3f, 4.9f, 4, 9, 2},      {9.5f, 1.0f, 1.4f, 4.8f, 4, 10, 2},
      {10, 0.9f, 1.5f, 4.7f, 4, 11, 2},    {10.5f, 0.8f, 1.5f, 4.6f, 4, 12, 2},
      {10.5f, 0.7f, 1.5f, 4.4f, 4, 13, 2}, {11, 0.7f, 1.5f, 4.4f, 4, 14, 2},
  };
  // Level 1 is row 0. Any number outside 1 to 10, zero and negatives included, falls through to
  // the values below, so the table is never read out of range.
  if (levelNo >= 1 && levelNo <= 10) return kLevels[levelNo - 1];
  return {11, 0.7f, 1.5f, 4.4f, 4, 15, 3};
}

// ---- Ball ------------------------------------------------------------------------------------------------

Vec2 BrickBreakerBallController::Velocity() const {
  const auto* body = GetObject().Get<Rigidbody2D>();
  return body ? body->Velocity() : Vec2{0};
}

// Takes a direction, not a velocity: the length is divided out and ballSpeed sets the pace. With
// ballSpeed 10, {3, 4} becomes {6, 8}. The random ranges in the callers therefore choose angles,
// not speeds. A zero direction stops the ball, which also avoids dividing by zero.
void BrickBreakerBallController::SetVelocity(Vec2 direction) {
  auto* body = GetObject().Get<Rigidbody2D>();
  if (!body) return;
  const float length = glm::length(direction);
  body->SetVelocity(length > 0 ? direction / length * ballSpeed : Vec2{0});
}

void BrickBreakerBallController::Stop() {
  if (auto* body = GetObject().Get<Rigidbody2D>()) body->SetVelocity({0, 0});
}

float BrickBreakerBallController::RandomUp() { return GetEngine().GetRandom().Range(1.0f, 4.0f); }

void BrickBreakerBallController::startpause() {
  Random& random = GetEngine().GetRandom();
  if (isRotateView) {
    const bool cw = playerScript && playerScript->clockwise;
    SetVelocity({cw ? random.Range(1.0f, 4.0f) : random.Range(-4.0f, -1.0f), 0});
    return;
  }
  // Only the first level's speed leans the launch to the right.
  SetVelocity({ballSpeed == 7 ? 0.3f : 0.0f, RandomUp()});
}

// Gives a ball that has become too slow a new random direction at full speed. The pause check
// comes first because PauseGame leaves the balls at zero speed, and they would otherwise count as
// slow and be set moving.
void BrickBreakerBallController::FixedUpdate() {
  auto* body = GetObject().Get<Rigidbody2D>();
  if (!body || isCheckBallSpeed || (playerScript && playerScript->isPauseGame)) return;
  if (glm::length(body->Velocity()) >= kSlowSpeed) return;
  // Raised before the timer starts, so the following physics steps do not nudge the ball again or
  // queue more timers while it is up.
  isCheckBallSpeed = true;
  Invoke("rest speed", kSlowRestSeconds, [this] { RestBallSpeed(); });
  Random& random = GetEngine().GetRandom();
  if (isRotateView)
    SetVelocity({random.Range(-5.0f, 5.0f), random.Range(-1.0f, 1.0f)});
  else
    SetVelocity({random.Range(-2.0f, 2.0f), RandomUp()});
}

void BrickBreakerBallController::OnTriggerEnter(Collider& other) {
  using namespace brick_tags;
  auto isZone = [](const Object& o) {
    return o.HasTag(kZoneUp) || o.HasTag(kZoneRight) || o.HasTag(kZoneLeft) || o.HasTag(kZoneEdge);
  };
  if (!isZone(other.GetObject())) return;
  // The ball may touch two neighbouring zones in one step: the one under its centre counts, once.
  const Vec3 at = GetTransform().Position();
  const Object* zonePtr = &other.GetObject();
  if (!isRotateView) {
    // The first zone touched sends the ball upwards, so a second trigger from the same contact
    // finds y above 0 and stops here. One bounce gives one new direction and one sound.
    if (Velocity().y > 0) return;
    float nearest = std::numeric_limits<float>::max();
    // A zone without a parent has no siblings to compare, and the zone that was touched stands.
    if (Object* paddle = other.GetObject().GetTransform().Parent())
      for (Object* sibling : paddle->GetTransform().Children()) {
        auto* box = sibling->Get<BoxCollider2D>();
        if (!box || !isZone(*sibling)) continue;
        const Bounds bounds = box->GetBounds();
        // Distance from the ball's centre to the zone's side edge, negative inside it. For a ball
        // at x = 1, a zone centred on 0.8 with half width 0.5 gives -0.3 and one centred on 1.8
        // gives 0.3, so the first wins. On a tie the earlier child is kept.
        const float d = std::fabs(at.x - bounds.Center().x) - bounds.Extents().x;
        if (d < nearest) nearest = d, zonePtr = sibling;
      }
  }
  const Object& zone = *zonePtr;
  const bool up = zone.HasTag(kZoneUp), right = zone.HasTag(kZoneRight), left = zone.HasTag(kZoneLeft);
  const bool edge = zone.HasTag(kZoneEdge);
  Random& random = GetEngine().GetRandom();
  if (isRotateView) {
    // These two are updated before the isHitPlayer check, so they change even during the second in
    // which further hits are ignored.
    if (!edge) {
      hitCount = 0;
      ballDirection = true;
    }
    if (isHitPlayer) return;
    const bool c = playerScript && playerScript->clockwise;
    // The paddle stands at x = -5.1 when clockwise and at 5.1 otherwise, so the sign of u points
    // away from it.
    const float u = c ? random.Range(1.0f, 8.0f) : random.Range(-8.0f, -1.0f);
    // In the rotated view the paddle steers the ball only after that ball has broken a brick;
    // until then the contact just starts the one-second lock below.
    if (isHitBrick) {
      if (up) SetVelocity({u, 0});
      if (right) SetVelocity({u, c ? random.Range(-6.0f, -0.2f) : random.Range(0.2f, 6.0f)});
      if (left) SetVelocity({u, c ? random.Range(0.2f, 6.0f) : random.Range(-6.0f, -0.2f)});
      if (edge)
        SetVelocity({c ? random.Range(-4.0f, -1.0f) : random.Range(1.0f, 4.0f), GetTransform().Position().y});
    }
    isHitPlayer = true;
    Invoke("player hit", 1, [this] { ResetPlayerHit(); });
    return;
  }
  const float r = RandomUp();
  if (up) SetVelocity({0, r});
  if (right) SetVelocity({random.Range(0.2f, 2.0f), r});
  if (left) SetVelocity({random.Range(-2.0f, -0.2f), r});
  // The ball's own x serves as the sideways part, so an edge hit flies outwards, flatter the
  // further out it happens. At x = 3 with r = 4 and ballSpeed 10 the velocity becomes {6, 8}.
  if (edge) SetVelocity({GetTransform().Position().x, r});
  // An edge hit leaves the wall count running, so WallLoop can still pair a wall hit before it
  // with one after it.
  if (!edge) hitCount = 0;
  if (playerScript) {
    playerScript->Play("Paddle");
    playerScript->Sparks(GetTransform().Position(), Color::Hex(0x8FF7FF), 6);
    if (playerScript->effects) playerScript->effects->Bounced(GetTransform().Position());
  }
}

// Sorts the contact by the other object's tag and handles it in one branch: bullet, brick, miss
// line, ground or untagged wall. Without a player nothing is handled, which lets the branches and
// BrickTail use playerScript unchecked.
void BrickBreakerBallController::OnCollisionEnter(const Collision& collision) {
  using namespace brick_tags;
  Object& other = collision.GetObject();
  if (!playerScript) return;
  BrickBreakerPlayerController& player = *playerScript;
  if (other.HasTag(kBullet)) {
    hitCount = 0;
    SetVelocity({0, RandomUp()});
    return;
  }
  const bool plain = other.HasTag(kBrick), multi = other.HasTag(kMultiBall), coin = other.HasTag(kCoinBrick),
             twist = other.HasTag(kTwistBrick);
  if (plain || multi || coin || twist) {
    // Position, tint and the Broken effect are all taken from the brick before it is switched off
    // and destroyed further down.
    const Vec3 at = other.GetTransform().Position();
    player.Play("Hit");
    if (auto* effect = GetEngine().Instantiate(kTemplates, "HitEffect")) {
      effect->GetTransform().SetPosition({at.x, at.y, -0.6f});
      if (auto* sprite = other.Get<SpriteRenderer>())
        if (auto* emitter = effect->Get<ParticleEmitter>()) emitter->startColor = sprite->tint;
      DestroyLater(*effect, 2);
    }
    if (player.effects) player.effects->Broken(other, multi || coin || twist);
    ballDirection = false;
    other.SetActive(false);
    other.Destroy();
    // The new ball is added before BrickTail runs. If this was the last brick, CallNextLevel puts
    // that ball away again together with the other extra ones.
    if (multi) {
      player.AddScore(BrickBreakerPlayerController::kPlainScore);
      player.AddScore(BrickBreakerPlayerController::kMultiBallBonus);
      player.AddNewBall();
    } else {
      // Nothing drops from one of the last two bricks.
      if (coin && player.brickCount > 2) {
        // The upper bound is exclusive, so the draw is 0 to 4 and one coin brick in five, on
        // average, drops the burst. brickCount still includes the brick just hit, because
        // BrickTail lowers it later: with 3 left a prize falls, with 2 it does not.
        if (GetEngine().GetRandom().Range(0, 5) == 3)
          player.Drop("MultipleCoin", {at.x, at.y, -8.2f});
        else
          player.Drop("Coin", {at.x, at.y, -0.6f});
      }
      if (twist && player.brickCount > 2) player.Drop("TwistIcon", {at.x, at.y, -0.6f}, {20, 0, 0});
      player.AddScore(BrickBreakerPlayerController::kPlainScore);
    }
    BrickTail();
    return;
  }
  if (other.HasTag(kMissLine)) {
    hitCount = 0;
    hasCeilingX = false;
    // The ball is switched off, not destroyed: ResetBall brings the main ball back and AddNewBall
    // reuses an extra one. With two balls in play the first loss takes the count to 1 and play
    // goes on, whichever ball fell; the second reaches 0 and calls GameOvercall.
    player.ballCount -= 1;
    GetObject().SetActive(false);
    player.Play("Miss");
    player.Sparks(GetTransform().Position() + Vec3{0, 0.3f, 0}, Color::Hex(0xFF4F7B), 22);
    if (player.effects) player.effects->Missed(GetTransform().Position());
    if (player.ballCount <= 0) player.GameOvercall();
    return;
  }
  if (other.HasTag(kGround)) {
    ballDirection = false;
    if (!isRotateView) ColumnLoop();
    return;
  }
  if (other.Tag().empty() || other.HasTag("Untagged")) {
    player.Play("Wall");
    if (player.effects) player.effects->Walled(GetTransform().Position());
    WallLoop();
  }
}

// Catches a ball that bounces between walls without getting anywhere. Wall hits are compared in
// pairs by their place along the wall: 1.0 and then 1.8 differ by less than 2, so the ball gets a
// new direction, while 1.0 and then 3.5 leave it alone. The count restarts after either outcome,
// and bricks, misses and paddle hits outside the edge zones restart it as well.
void BrickBreakerBallController::WallLoop() {
  const Vec3 p = GetTransform().Position();
  const float along = isRotateView ? p.x : p.y;
  if (hitCount == 0) y1 = along;
  hitCount += 1;
  if (hitCount < 2) return;
  y2 = along;
  if (std::fabs(y1 - y2) < 2) {
    Random& random = GetEngine().GetRandom();
    if (isRotateView) {
      const bool left = (playerScript && playerScript->clockwise) || ballDirection;
      SetVelocity({left ? random.Range(-5.0f, -1.0f) : random.Range(1.0f, 5.0f), p.y});
    } else {
      SetVelocity({p.x, static_cast<float>(random.Range(-1, 1))});
    }
  }
  hitCount = 0;
}

// Catches a ball going up and down in one column. The first hit stores its x; a later hit within
// kColumnWidth of it turns the ball aside, and one further off becomes the new mark. Breaking a
// brick or missing clears the mark, but touching the paddle does not, so a fruitless bounce off
// the paddle and back is noticed.
void BrickBreakerBallController::ColumnLoop() {
  const float x = GetTransform().Position().x;
  if (!hasCeilingX || std::fabs(x - ceilingX) >= kColumnWidth) {
    hasCeilingX = true;
    ceilingX = x;
    return;
  }
  // Off towards the wider side of the arena, down at 30 to 60 degrees from the vertical.
  Random& random = GetEngine().GetRandom();
  // Beyond 0.5 from the middle the wider side is clear; within it a draw of 0 or 1 decides.
  const float side = x > 0.5f ? -1.0f : x < -0.5f ? 1.0f : (random.Range(0, 2) == 0 ? -1.0f : 1.0f);
  SetVelocity({side * random.Range(0.58f, 1.73f), -1});
  hasCeilingX = false;
}

void BrickBreakerBallController::BrickTail() {
  hitCount = 0;
  hasCeilingX = false;
  isHitBrick = true;
  // The count comes from the number given to SetUpLayout, not from the bricks in the scene, so the
  // two must agree. The test for exactly 0 starts the next level once, even if the count were to
  // fall further.
  playerScript->brickCount -= 1;
  if (playerScript->brickCount == 0) playerScript->CallNextLevel();
}

// ---- Layout and drops ------------------------------------------------------------------------------------

void BrickBreakerLevelController::SetLevelPowerUP(int ballCount, int coinCount, int twistCount) {
  // A copy, because chosen bricks are erased from it so that none gets two prizes; brickList
  // itself stays whole.
  std::vector<Object*> list = brickList;
  // A generator of its own, seeded by one draw, so the number of prizes does not change how far
  // the engine's generator advances.
  Random random(GetEngine().GetRandom().NextUInt());
  CorvaneHelper::ShuffleList(random, list);
  const struct {
    int count;
    const char* tag;
    const char* picture;
  } kinds[] = {{ballCount, brick_tags::kMultiBall, "brick_orb"},
               {coinCount, brick_tags::kCoinBrick, "brick_coin"},
               {twistCount, brick_tags::kTwistBrick, "brick_twist"}};
  int glint = 0;
  // Balls are placed first, then coins, then twists, until the bricks run out. Counts of 4, 11 and
  // 2 on 8 bricks give 4 balls, 4 coins and no twist.
  for (const auto& kind : kinds)
    for (int n = 0; n < kind.count && !list.empty(); ++n) {
      const int i = random.Range(0, static_cast<int>(list.size()));
      _index = i;
      Object* brick = list[static_cast<size_t>(i)];
      brick->SetTag(kind.tag);
      // The prize inside shows on the brick: its own block, and a glint that catches the eye.
      if (auto* sprite = brick->Get<SpriteRenderer>()) {
        sprite->texture = brick_world::Picture(kind.picture);
        // White leaves the picture's colours unchanged; the brick's former tint would colour it.
        sprite->tint = Color(1, 1, 1, 1);
      }
      Object& star = Shape(*brick, "Glint", {0.55f, 0.13f, -0.03f}, {0.16f, 0.16f}, Color(1, 1, 1, 0.9f),
                           brick_world::kTwinkleOrder, 0.03f);
      // Each glint starts 1.3 further on than the one before, so they do not twinkle in step.
      star.Add<BrickTwinkle>().phase = 1.3f * static_cast<float>(glint++);
      list.erase(list.begin() + i);
    }
}

void BrickBreakerCoin::Update() {
  const float dt = GetEngine().DeltaTime();
  GetTransform().Translate({0, -kFallSpeed * dt, 0});
  if (childObj) childObj->GetTransform().Rotate({0, kSpin * dt, 0});
}

void BrickBreakerCoinMovement::FixedUpdate() {
  GetTransform().Translate({0, -10 * GetEngine().FixedDeltaTime(), 0});
}

void BrickBreakerCoinExplosion::Start() {
  // Measuring from 3 units below the burst makes the push point mostly upwards; a coin right at
  // the burst's position goes straight up.
  const Vec3 centre = GetTransform().Position() - Vec3{0, 3, 0};  // the upward modifier
  for (size_t i = 0; i < rb.size() && i < 3; ++i) {
    Rigidbody* body = rb[i];
    if (!body) continue;
    const Vec3 away = body->GetObject().GetTransform().Position() - centre;
    const float distance = glm::length(away);
    // The push fades evenly with distance, to half of power at half the radius and nothing at its
    // edge. A body exactly at the centre has no direction and would divide by zero.
    if (distance >= radius || distance <= 0) continue;
    body->AddForce(away / distance * power * (1 - distance / radius) * GetEngine().FixedDeltaTime(),
                   ForceMode::Impulse);
  }
}

void BrickBreakerTwistMovement::Update() {
  const float t = static_cast<float>(GetEngine().Time()) * 300;
  // A triangle wave from 0 up to 180 degrees and back. At t = 90 it gives 90, at 180 it gives 180
  // and at 270 it is back at 90. At 300 degrees a second one cycle takes 1.2 s.
  const float swing = 180 - std::fabs(std::fmod(t, 360.0f) - 180);
  GetTransform().SetLocalEuler({0, swing, 0});
}

void BrickBreakerCoinDetection::OnTriggerEnter(Collider& other) {
  Object& drop = other.GetObject();
  if (!playerScript || playerScript->isPauseGame) return;  // the run has been posted
  // The burst's coins are children of the burst; their own colliders carry the tag.
  if (drop.HasTag(brick_tags::kCoin)) {
    playerScript->Play("Coin");
    playerScript->Sparks(drop.GetTransform().Position(), Color::Hex(0xFFD23F), 12);
    if (playerScript->effects) playerScript->effects->Caught(drop.GetTransform().Position(), true);
    // Switched off rather than destroyed. A drop made by Drop stays on coinlist until ClearCoins
    // removes it.
    drop.SetActive(false);
    playerScript->AddScore(kCoinScore);
  } else if (drop.HasTag(brick_tags::kTwistIcon)) {
    playerScript->TwistCoinCollect();
    playerScript->Play("Coin");
    if (playerScript->effects) playerScript->effects->Caught(drop.GetTransform().Position(), false);
    drop.SetActive(false);
  }
}

// ---- Player ----------------------------------------------------------------------------------------------

void BrickBreakerPlayerController::Awake() {}

// Lays out the borders, then ties the ball's return to the twist gauge closing. This is how play
// resumes after a caught twist icon and after too many misses, since both paths leave the paddle
// standing.
void BrickBreakerPlayerController::Start() {
  SetGamePlayScene();
  if (!miniGameController) return;
  miniGameController->OnTwistIndicatorHide.Subscribe(GetHandle<BrickBreakerPlayerController>().Weak().lock(),
                                                     [this] {
                                                       // Must be cleared before the timer fires, as
                                                       // ResetBall does nothing while it is set.
                                                       isTwistIconHit = false;
                                                       Invoke("reset ball", 1, [this] { ResetBall(); });
                                                     });
}

void BrickBreakerPlayerController::SetGamePlayScene() {
  // The scene is landscape: measure the view across its long side, whichever way the window stands now.
  const Vec2 size = GetEngine().Input().screenSize;
  const float aspect = size.x > 0 && size.y > 0 ? std::max(size.x, size.y) / std::min(size.x, size.y) : 2.16f;
  float right = kViewHalfHeight * aspect;
  float left = -right;
  // The room lacking between the last brick and the view's edge, negative when there is more than
  // kBorderGap. Up to kBorderInset both edges shift by it, which puts the right one exactly
  // kBorderGap beyond kLastBrickPos; on narrower views the edges stay where the screen puts them.
  const float a = kBorderGap - (right - kLastBrickPos);
  if (a <= kBorderInset) {
    right += a;
    left -= a;
  }
  auto place = [](Object* object, float x) {
    if (object) object->GetTransform().SetPosition({x, object->GetTransform().Position().y, 0});
  };
  place(leftBlackBg, left + 1.82824f);
  place(rightBlackBg, right - 1.82824f);
  place(leftBoarder, left + kBorderInset);
  place(verticalLeftBoarder, left + kBorderInset);
  place(rightBoarder, right - kBorderInset);
  place(verticalRightBoarder, right - kBorderInset);
  _screenLeftBoundary = left;
  // SetPaddleScale derives the paddle's limit from this, so it has to be set before the first
  // layout is built.
  _screenRightBoundary = right;
}

void BrickBreakerPlayerController::FixedUpdate() {
  if (!isPlayerMove || isPauseGame || !paddleParent) return;
  Vec3 g = GetEngine().Input().acceleration;
  g.z = 0;
  // Caps the tilt at length 1, so shaking the device cannot throw the paddle further than a full
  // tilt.
  if (glm::dot(g, g) > 1) g = glm::normalize(g);
  const float dt = GetEngine().FixedDeltaTime();
  // The share of the remaining way covered in this step: at 0.2 a paddle 5 units from its target
  // moves 1. Capped at 1 so that it cannot overshoot.
  const float t = std::clamp(dt * kVelocity, 0.0f, 1.0f);
  if (isRotateView) {
    currentYPos = std::clamp(currentYPos + (g.y * kSpeed / kGyroMax - currentYPos) * t, -boundary, boundary);
    paddleParent->GetTransform().SetPosition({clockwise ? -5.1f : 5.1f, currentYPos, 0});
  } else {
    // In this view the sideways tilt moves the parent, while the other axis only shifts the child
    // by up to 0.7 up or down.
    currentXPos = std::clamp(currentXPos + (g.x * kSpeed / kGyroMax - currentXPos) * t, -boundary, boundary);
    currentYPos = std::clamp(currentYPos + (g.y * kSpeed / kGyroMaxY - currentYPos) * t, -0.7f, 0.7f);
    paddleParent->GetTransform().SetPosition({currentXPos, kPaddleY, 0});
  }
  if (paddleChild) paddleChild->GetTransform().SetLocalPosition({0, currentYPos, 0});
}

void BrickBreakerPlayerController::GameStartFn() { level_OneRow(); }

// The second argument is the number of bricks that must be broken to finish the layout, so it has
// to change together with the template. Too high a number and the level would never end.
void BrickBreakerPlayerController::level_OneRow() { SetUpLayout("OneRowBrick", 8, 1, false); }
void BrickBreakerPlayerController::level_TwoRow() { SetUpLayout("TwoRowBrick", 16, 2, false); }
void BrickBreakerPlayerController::level_1() { SetUpLayout("Level1", 24, 2, false); }
void BrickBreakerPlayerController::level_2() { SetUpLayout("Level2", 32, 2, true); }

void BrickBreakerPlayerController::ClearCoins() {
  for (Handle<Object>& coin : coinlist)
    if (Object* o = coin.Get()) o->Destroy();
  coinlist.clear();
}

// The balls stay on ballList, switched off, where AddNewBall finds them for reuse.
void BrickBreakerPlayerController::DeactivateExtraBalls() {
  for (Handle<Object>& ball : ballList)
    if (Object* o = ball.Get()) o->SetActive(false);
}

// Resets the field to the upright view, builds the named layout and schedules the launch. It
// replaces whatever layout is still there, so it can follow a finished level or start the first
// one.
void BrickBreakerPlayerController::SetUpLayout(const char* name, int bricks, double launchDelay,
                                               bool clearCoins) {
  if (clearCoins) ClearCoins();
  DeactivateExtraBalls();
  if (boarderHorizontal) boarderHorizontal->SetActive(true);
  if (boarderVertical) boarderVertical->SetActive(false);
  if (Object* old = tempObj_.Get()) old->Destroy();
  isRotateView = false;
  if (ballScript) {
    ballScript->isRotateView = false;
    ballScript->Stop();
  }
  if (paddleParent) {
    paddleParent->GetTransform().SetPosition({0, kPaddleY, 0});
    paddleParent->GetTransform().SetEuler({0, 0, 0});
  }
  currentXPos = 0;
  if (plyerBall) plyerBall->GetTransform().SetPosition(kBallStart);
  Object* layout = GetEngine().Instantiate(kTemplates, name);
  if (layout) {
    layout->GetTransform().SetPosition(kLayoutAt);
    tempObj_ = layout->GetHandle();
  }
  if (paddleChild) paddleChild->GetTransform().SetLocalPosition({0, 0, 0});
  brickCount = bricks;
  ballCount = 1;
  // Has to come before SetLevelPowerUP, because it fills in the three prize counts passed there.
  // It also hands the ball the speed that the coming launch uses.
  SetPaddleScale(levelCount);
  if (layout)
    if (auto* level = layout->Get<BrickBreakerLevelController>())
      level->SetLevelPowerUP(ballPowerUp, powerUpcount, twistCount);
  // Raised after use, so during play it already names the next level, the number CallNextLevel
  // passes to the level-up effect.
  levelCount += 1;
  bgCount += 1;
  Invoke("launch", launchDelay, [this] { SetGamePlay(); });
}

// Copies one level's tuning to the paddle, ball, music and prize counts. The pitch stays on the
// shared music channel, which is why OnDestroy and the restart handler set it back to 1.
void BrickBreakerPlayerController::SetPaddleScale(int levelNo) {
  const BrickLevelTuning tuning = BrickLevelTuningFor(levelNo);
  ballSpeed = tuning.ballSpeed;
  if (ballScript) ballScript->ballSpeed = ballSpeed;
  GetTransform().SetLocalScale({1, tuning.paddleScale, 1});
  if (auto* audio = AudioController::Find()) audio->Music().SetPitch(tuning.pitch);
  boundary = _screenRightBoundary - tuning.boundaryOffset;
  ballPowerUp = tuning.ballPowerUp;
  powerUpcount = tuning.powerUpcount;
  twistCount = tuning.twistCount;
}

void BrickBreakerPlayerController::SetGamePlay() {
  // Behind the restart menu the ball is not launched: the run has been posted.
  if (isPauseGame) return;
  isPlayerMove = true;
  if (plyerBall) plyerBall->SetActive(true);
  if (ballScript) ballScript->startpause();
  Launched();
}

// Clears the field and shows the level-up sign for 1.5 s before DelayCall builds the next layout.
// The miss count starts afresh, so misses are not carried from one level into the next.
void BrickBreakerPlayerController::CallNextLevel() {
  ballMiscount = 0;
  if (Object* layout = tempObj_.Get()) layout->Destroy();
  if (levelupObj) {
    levelupObj->SetActive(true);
    levelupObj->GetTransform().SetLocalScale({1, 1, 1});
  }
  DeactivateExtraBalls();
  isPlayerMove = false;
  if (plyerBall) plyerBall->SetActive(false);
  Play("LevelUp");
  if (effects) effects->LevelUp(levelCount);
  Invoke("next level", 1.5, [this] { DelayCall(); });
}

void BrickBreakerPlayerController::DelayCall() {
  ClearCoins();
  // The menu may have opened during the 1.5 s. The drops are still cleared, but no new layout is
  // built.
  if (isPauseGame) return;
  // Each layout adds 1 to bgCount. Once it passes 7, background 2 comes on and the count returns
  // to 0; the layout then makes it 1, so the next level shows background 0, and background 1
  // follows when the count reaches 4.
  if (bgCount == 4)
    SetBg(1);
  else if (bgCount == 1)
    SetBg(0);
  else if (bgCount > 7) {
    SetBg(2);
    bgCount = 0;
  }
  if (levelupObj) levelupObj->SetActive(false);
  const int type = levelType;
  switch (type) {
    case 0:
      isNewRowActive ? level_2() : level_OneRow();
      break;
    case 1:
      isNewRowActive ? level_2() : level_TwoRow();
      break;
    case 2:
      isNewRowActive ? level_2() : level_1();
      // Set after the choice, so type 2 still gets level_1 the first time. From then on all types
      // lead to level_2, while levelType keeps cycling from 0 to 3 for the tints.
      isNewRowActive = true;
      break;
    default:
      level_2();
      break;
  }
  TintBackground(type);
  levelType = levelType >= 3 ? 0 : levelType + 1;
}

void BrickBreakerPlayerController::TintBackground(int type) {
  // The tints go to the renderer as listed, in a colour whose full intensity is 1.
  static constexpr Color kTints[] = {
      {77, 255, 0, 255}, {0, 255, 79, 255}, {255, 222, 0, 255}, {255, 0, 238, 255}};
  if (!bgSprite) return;
  // The type indexes the table directly and must be 0 to 3, which the wrap of levelType in
  // DelayCall keeps to.
  bgSprite->tint = type == 3 && clockwise ? Color{255, 255, 255, 255} : kTints[type];
}

void BrickBreakerPlayerController::SetBg(int type) {
  // Backgrounds may still be loading, so the list can be shorter than the index asked for; the
  // current one then stays.
  if (type < 0 || type >= static_cast<int>(bgList.size())) return;
  for (Handle<Object>& bg : bgList)
    if (Object* o = bg.Get()) o->SetActive(false);
  if (Object* chosen = bgList[static_cast<size_t>(type)].Get()) {
    chosen->SetActive(true);
    if (Object* glow = chosen->FindChild("Glow")) bgSprite = glow->Get<SpriteRenderer>();
  }
}

// Runs when the last ball is lost. Below kMissesForTwist the ball returns after 0.1 s; at that
// number the count restarts and the twist gauge opens, and the ball comes back through the handler
// set in Start when the gauge hides.
void BrickBreakerPlayerController::GameOvercall() {
  // A caught twist icon has already put the balls away and will bring the ball back itself, so no
  // miss is counted.
  if (isTwistIconHit) return;
  isPlayerMove = false;
  if (plyerBall) {
    if (ballScript) ballScript->Stop();
    plyerBall->SetActive(false);
    plyerBall->GetTransform().SetPosition(isRotateView ? Vec3{clockwise ? -4.46f : 4.46f, -0.04f, 0}
                                                       : kBallStart);
  }
  ballMiscount += 1;
  if (ballMiscount < kMissesForTwist) {
    Invoke("reset ball", 0.1, [this] { ResetBall(); });
    return;
  }
  ballMiscount = 0;
  Play("Twist");
  if (miniGameController && !isPauseGame) miniGameController->ShowTwistIndicator();
}

void BrickBreakerPlayerController::ResetBall() {
  if (isPauseGame || isTwistIconHit) return;
  isPlayerMove = true;
  if (plyerBall) plyerBall->SetActive(true);
  if (ballScript) ballScript->startpause();
  // Extra balls are all out of play by now, so the count starts again from the main ball alone.
  ballCount = 1;
  Launched();
}

void BrickBreakerPlayerController::Launched() {
  Play("Launch");
  if (effects && plyerBall) effects->Launched(plyerBall->GetTransform().Position());
}

// Stops the run for the menu. Timers already running are not cancelled; SetGamePlay, ResetBall and
// DelayCall check isPauseGame when they fire, and AddScore drops any points that come late.
void BrickBreakerPlayerController::PauseGame() {
  isPauseGame = true;
  isPlayerMove = false;
  auto freeze = [](Object* ball) {
    if (Rigidbody2D* body = BodyOf(ball)) {
      body->SetVelocity({0, 0});
      body->SetConstraints(kFreezePositionX | kFreezePositionY | kFreezeRotationZ);
    }
  };
  for (Handle<Object>& ball : ballList) freeze(ball.Get());
  freeze(plyerBall);
}

void BrickBreakerPlayerController::AddScore(int score) {
  if (miniGameController && !isPauseGame) miniGameController->AddScore(score);
}

void BrickBreakerPlayerController::AddNewBall() {
  // A ball put away at a miss or a level change is never seen again, so it serves as the new one.
  Object* ball = nullptr;
  for (Handle<Object>& old : ballList)
    if (Object* o = old.Get(); o && !o->ActiveSelf()) {
      ball = o;
      break;
    }
  const bool reused = ball != nullptr;
  if (!ball) ball = GetEngine().Instantiate(kTemplates, "ExtraBall");
  if (!ball) return;
  ball->GetTransform().SetPosition(isRotateView ? Vec3{0, -0.04f, 0} : Vec3{0, 0, 0});
  ball->SetActive(true);
  auto* script = ball->Get<BrickBreakerBallController>();
  if (reused) {
    // As it left the template: its first flight is at the template's speed.
    const BrickBreakerBallController fresh;
    script->ballSpeed = fresh.ballSpeed;
    script->hitCount = 0;
    script->isCheckBallSpeed = script->ballDirection = script->isHitPlayer = script->isHitBrick = false;
  }
  script->Stop();
  script->playerScript = this;
  // Launched before the level's view and speed are handed over below; those apply from the next
  // change of direction, such as a bounce off the paddle.
  script->startpause();
  script->isRotateView = isRotateView;
  script->ballSpeed = ballSpeed;
  // A reused ball is on the list already, and a second entry would be a duplicate.
  if (!reused) ballList.push_back(ball->GetHandle());
  ballCount += 1;
  Play("MultiBall");
  if (effects) effects->ExtraBall(ball->GetTransform().Position());
}

void BrickBreakerPlayerController::TwistCoinCollect() {
  if (isTwistIconHit || !isPlayerMove) return;
  ballMiscount = 0;
  // While this is set, GameOvercall and ResetBall return at once, so the ball stays away until the
  // gauge hides and Start's handler clears it.
  isTwistIconHit = true;
  CancelInvoke("reset ball");
  isPlayerMove = false;
  DeactivateExtraBalls();
  if (plyerBall) {
    plyerBall->SetActive(false);
    if (ballScript) ballScript->Stop();
    plyerBall->GetTransform().SetPosition(isRotateView ? Vec3{clockwise ? -4.46f : 4.46f, -0.04f, 0}
                                                       : kBallStart);
  }
  Play("Twist");
  if (miniGameController) miniGameController->ShowTwistIndicator();
}

void BrickBreakerPlayerController::Drop(const char* name, Vec3 at, Vec3 euler) {
  Object* drop = GetEngine().Instantiate(kTemplates, name);
  if (!drop) return;
  drop->GetTransform().SetPosition(at);
  drop->GetTransform().SetEuler(euler);
  // Replaces the rotation set from the argument, so in this view a twist icon loses its 20-degree
  // tilt.
  if (isRotateView) drop->GetTransform().SetLocalEuler({0, 0, clockwise ? -90.0f : 90.0f});
  coinlist.push_back(drop->GetHandle());
  Play("Drop");
}

void BrickBreakerPlayerController::Play(const std::string& sound) const { GameSounds::Play(*this, sound); }

void BrickBreakerPlayerController::Sparks(Vec3 at, Color color, int count) const {
  Object* effect = GetEngine().Instantiate(kTemplates, "HitEffect");
  if (!effect) return;
  effect->GetTransform().SetPosition({at.x, at.y, -0.6f});
  if (auto* emitter = effect->Get<ParticleEmitter>()) {
    emitter->startColor = color;
    // Replaces the template's bursts with a single one at time 0, so the caller's count decides
    // how many sparks fly.
    emitter->bursts = {{0, count}};
  }
  DestroyLater(*effect, 2);
}

// ---- Backgrounds -----------------------------------------------------------------------------------------

void BrickBreakerBGLoader::Start() {
  for (int key = 0; key < 3; ++key) Init(key);
}

// Loads through the asset loader when it has a source, and otherwise creates the background at
// once. Start calls this three times in a row and assetName is overwritten each time, so the
// callback takes the name from its reference.
void BrickBreakerBGLoader::Init(int key) {
  assetName = BrickBreakerBGBGNames[key];
  if (AssetLoader* loader = AssetLoader::Find(); loader && loader->Source()) {
    loader->LoadAsset(
        kBundle, assetName, AssetKind::Template,
        [self = GetHandle<BrickBreakerBGLoader>()](const AssetRef& ref) {
          if (auto* me = self.Get()) me->Arrived(me->GetEngine().Instantiate(ref.bundle, ref.name));
        },
        Lifetime(GetHandle<BrickBreakerBGLoader>().Weak()));
    return;
  }
  Arrived(GetEngine().Instantiate(kBundle, assetName));
}

// Adds the background to the player's list and shows it only if it is the first. SetBg's index
// therefore follows the order of arrival. A failed load adds nothing.
void BrickBreakerBGLoader::Arrived(Object* background) {
  if (!background || !playerScript) return;
  const bool first = playerScript->bgList.empty();
  playerScript->bgList.push_back(background->GetHandle());
  background->SetActive(first);
  if (first)
    if (Object* glow = background->FindChild("Glow")) playerScript->bgSprite = glow->Get<SpriteRenderer>();
}

// ---- Twist gauge -----------------------------------------------------------------------------------------

void BrickTwistIndicator::SetSlider(float value) {
  // The value is clamped, then scaled to the track: kRange puts the marker half of sliderWidth
  // right of the middle, and half of kRange a quarter.
  slider_ = std::clamp(value, -kRange, kRange);
  if (Ball) Ball->GetTransform().SetLocalPosition({slider_ / kRange * sliderWidth * 0.5f, 0, -0.03f});
  if (leftMark) leftMark->SetActive(_isLeftTwistCompleted);
  if (rightMark) rightMark->SetActive(_isRightTwistCompleted);
}

void BrickTwistIndicator::ShowIndicator(std::function<void(int)> completeHandler) {
  _isLeftTwistCompleted = _isRightTwistCompleted = false;
  SetSlider(0);
  _completeHandler = std::move(completeHandler);
  _score = 0;
  _isTimeReq = false;
  if (Indicator) Indicator->SetActive(true);
  // Ends the countdown of an earlier showing, which would otherwise close this one too soon and
  // report a score to the new handler.
  StopTask(_twistCourtine);
  _twistCourtine = StartTask(CloseTwist(), "close");
}

void BrickTwistIndicator::ShowIndicatorForTime(std::function<void(float)> completeHandler,
                                               float timeInterval) {
  _completeHandlerForTime = std::move(completeHandler);
  timeReq_ = GetEngine().Time();
  _isTimeReq = true;
  _isLeftTwistCompleted = _isRightTwistCompleted = false;
  if (Indicator) Indicator->SetActive(true);
  StopTask(_twistCourtine);
  _twistCourtine = StartTask(CloseTwistForTime(timeInterval), "close");
}

void BrickTwistIndicator::LeftIndicatorProgress(float value) {
  // Tests the position left by the previous call, before the new value is stored. A side is thus
  // marked on the call after the needle has gone past kSideDegrees, and stays marked when the
  // needle swings back.
  if (slider_ < -kSideDegrees) _isLeftTwistCompleted = true;
  SetSlider(value);
}

void BrickTwistIndicator::RightIndicatorProgress(float value) {
  if (slider_ > kSideDegrees) _isRightTwistCompleted = true;
  SetSlider(value);
}

void BrickTwistIndicator::Update() {
  if (!IsShowing() || !_isLeftTwistCompleted || !_isRightTwistCompleted) return;
  // The countdown is stopped before reporting, so the handler is not called a second time when the
  // time runs out.
  StopTask(_twistCourtine);
  _score = 30;
  if (_isTimeReq) {
    if (_completeHandlerForTime) _completeHandlerForTime(static_cast<float>(GetEngine().Time() - timeReq_));
  } else if (_completeHandler) {
    _completeHandler(_score);
  }
  HideIndicator();
}

Task BrickTwistIndicator::CloseTwist() {
  co_await Seconds(kCloseSeconds);
  // One finished side pays 15; with none the 0 set by ShowIndicator stands. Two finished sides are
  // normally caught by Update, which pays 30.
  if (_isLeftTwistCompleted || _isRightTwistCompleted) _score = 15;
  if (_completeHandler) _completeHandler(_score);
  HideIndicator();
}

Task BrickTwistIndicator::CloseTwistForTime(float seconds) {
  co_await Seconds(seconds);
  // Running out of time reports the full allowance, while Update reports the shorter time actually
  // taken.
  if (_completeHandlerForTime) _completeHandlerForTime(seconds);
  HideIndicator();
}

void BrickTwistIndicator::HideIndicator() {
  // Cleared before SetSlider, which switches the two side marks to match these flags.
  _isLeftTwistCompleted = _isRightTwistCompleted = false;
  SetSlider(0);
  if (Indicator) Indicator->SetActive(false);
}

// ---- Scene root ------------------------------------------------------------------------------------------

void BrickBreakerGameController::OnSceneReady() {
  GetEngine().Input().gyroEnabled = true;
  SetScreenOrientation(GetEngine(), ScreenOrientation::LandscapeLeft);
  // Balls pass through one another, so extra ones cannot knock each other off course.
  Physics::Of(GetEngine())
      .IgnoreLayerCollision(BrickBreakerBallController::kBallLayer, BrickBreakerBallController::kBallLayer);
  std::vector<std::string> names(std::begin(kSounds), std::end(kSounds));
  GetObject().Add<GameSounds>().Load(kSoundBundle, names);
  // The world's pictures come with their bundle; sprites draw them as soon as it has arrived.
  if (AssetLoader* loader = AssetLoader::Find())
    loader->LoadAsset(
        brick_world::kBundle, "glow", AssetKind::Texture, [](const AssetRef&) {},
        Lifetime(GetHandle<BrickBreakerGameController>().Weak()));
  miniGameController->Init();
  RegisterEvents();
  StartTask(StartGame(), "start");
}

void BrickBreakerGameController::RegisterEvents() {
  // When the restart menu opens, the music returns to normal pitch at once and the player freezes
  // the balls; the scene itself may stay loaded behind the menu.
  miniGameController->OnReStartMenuInvoked.Subscribe(GetHandle<BrickBreakerGameController>().Weak().lock(),
                                                     [this] {
                                                       if (auto* audio = AudioController::Find())
                                                         audio->Music().SetPitch(1);
                                                       if (playerController) playerController->PauseGame();
                                                     });
}

void BrickBreakerGameController::OnDestroy() {
  // However the scene is left (the clock, the menu, a mix moving on), later music plays at its own pitch.
  if (auto* audio = AudioController::Find()) audio->Music().SetPitch(1);
}

// The run is started before the first layout is built, and the music begins last, so the lead-in
// passes without it.
Task BrickBreakerGameController::StartGame() {
  co_await Seconds(kLeadInSeconds);
  miniGameController->StartMiniGame();
  if (playerController) playerController->GameStartFn();
  GameSounds::PlayMusic(GameSoundEfect::BrickBreakerBGM, CorvaneMusic::BrickBreak, "BrickBreakerBGM");
}

}  // namespace corvane
