// What the course's segments carry: the placers of rocks, bushes, snakes, sand-bag piles and coins, and
// the small behaviours of what they place.

#include "engine/physics/physics.h"
#include "engine/scene/engine.h"
#include "engine/track/track.h"
#include "games/runners/toughrunner/tough_runner.h"

#include <cmath>

namespace corvane {
namespace {

/// Takes the anchor at `index` out of the working list, whether or not it is set.
Object* TakeAnchor(std::vector<Handle<Object>>& list, int index) {
  if (list.empty()) return nullptr;
  // An index past the end takes the last anchor: 6 with four left becomes 3. The empty case must
  // be gone by here, since clamping to an upper bound of -1 is undefined.
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  Object* anchor = list[static_cast<std::size_t>(index)].Get();
  list.erase(list.begin() + index);
  return anchor;
}

Object* PlaceUnder(Engine& engine, const std::string& bundle, const std::string& name, Object& anchor,
                   Vec3 local) {
  Object* placed = engine.Instantiate(bundle, name, &anchor);
  if (placed) {
    placed->GetTransform().SetLocalPosition(local);
    placed->GetTransform().SetLocalRotation(Quat{1, 0, 0, 0});
  }
  return placed;
}

/// Places a template under an anchor through the segment's queue (at once off the track), named when
/// `name` is given.
void QueueUnder(const Component& owner, const std::string& bundle, const std::string& name, Object& anchor,
                Vec3 local, const char* rename = nullptr) {
  // The work may run later from the queue, so the anchor travels as a handle and is looked up
  // again, and the names are copied. The rename text is kept as a bare pointer and must outlive
  // the queue; the callers pass literals.
  TrackSegment::Place(owner,
                      [&engine = owner.GetEngine(), bundle, name, at = anchor.GetHandle(), local, rename] {
                        if (Object* a = at.Get())
                          if (Object* placed = PlaceUnder(engine, bundle, name, *a, local); placed && rename)
                            placed->SetName(rename);
                      });
}

}  // namespace

// ---- Obstacles --------------------------------------------------------------------------------------------

void ToughObstacleController::Start() {
  player_ = GetScene().FindComponent<ToughPlayerController>();
  // Working copies: anchors are taken out of these lists as they are used, so no two objects share
  // one, while rockObj and bushObj keep the full set.
  rockList = rockObj;
  bushList = bushObj;
  Random& random = TrackSegment::RandomFor(*this);
  if (isActivateObstacle) {
    // Sand-bag piles draw from the rock anchors first, before the rocks and snakes below take
    // theirs.
    for (int i = 0; i < 2; ++i) {
      _index = random.Range(0, 7);
      if (Object* anchor = TakeAnchor(rockList, _index); anchor && !sandBagRock.empty()) {
        const int pick = random.Range(0, static_cast<int>(sandBagRock.size()));
        QueueUnder(*this, bundle, sandBagRock[static_cast<std::size_t>(pick)], *anchor, {0, 0.7f, 0});
      }
    }
    if (random.Range(0, 2) == 1 && !ObstacleList.empty())
      if (Object* first = ObstacleList.front().Get()) first->SetActive(true);
  }
  // With isPatchCreate the work is spread out: a rock every 0.5 s, bushes at 1 s and snakes at 2
  // s. Otherwise rocks come every 0.1 s, and bushes and snakes are placed before the first rock's
  // wait is over.
  if (player_ && player_->isPatchCreate) {
    dealy = 0.5f;
    StartTask(RockTask(), "rocks");
    Invoke("bushes", 1, [this] { PlaceBushes(); });
    Invoke("snakes", 2, [this] { PlaceSnakes(); });
  } else {
    dealy = 0.1f;
    StartTask(RockTask(), "rocks");
    PlaceBushes();
    PlaceSnakes();
  }
}

void ToughObstacleController::Place(std::vector<Handle<Object>>& list, int templateIndex, const char* name) {
  Random& random = TrackSegment::RandomFor(*this);
  _index = random.Range(0, static_cast<int>(list.size()));
  Object* anchor = TakeAnchor(list, _index);
  // The anchor is already used up here, even when the template index is out of range and nothing
  // is placed.
  if (!anchor || templateIndex >= static_cast<int>(obstacles.size())) return;
  QueueUnder(*this, bundle, obstacles[static_cast<std::size_t>(templateIndex)], *anchor, Vec3{0}, name);
}

Task ToughObstacleController::RockTask() {
  for (int placed = 0; placed < rockCount; ++placed) {
    co_await Seconds(dealy);
    // The upper bound is exclusive, so this picks templates 3 to 6 of the obstacle list, the four
    // rocks.
    Place(rockList, TrackSegment::RandomFor(*this).Range(3, 7), "Rock");
  }
}

void ToughObstacleController::PlaceBushes() {
  if (!isBushActive) return;
  for (int i = 0; i < bushCount; ++i) Place(bushList, 0, nullptr);
}

void ToughObstacleController::PlaceSnakes() {
  if (!isRatActive) return;
  // Picks template 1 or 2, a snake or a spider; both get the name "Snake". They share the rocks'
  // anchors, so each one leaves a spot less for a rock.
  for (int i = 0; i < snakeCount; ++i) Place(rockList, TrackSegment::RandomFor(*this).Range(1, 3), "Snake");
}

// ---- Coins ------------------------------------------------------------------------------------------------

void ToughCollectableController::Start() {
  const auto* player = GetScene().FindComponent<ToughPlayerController>();
  const int side = TrackSegment::RandomFor(*this).Range(0, 3);
  // Copies one of the three lines of anchors, so a segment has its coins on one side only or in
  // the centre.
  collectableTypeList = side == 0   ? leftCollectablePos
                        : side == 1 ? rightCollectablePos
                                    : centerCollectablePos;
  count = 9;
  // Nine coins take 4.5 s at the slow pace and 0.9 s at the fast one.
  dealy = player && player->isPatchCreate ? 0.5f : 0.1f;
  StartTask(CoinTask(), "coins");
}

Task ToughCollectableController::CoinTask() {
  Random& random = TrackSegment::RandomFor(*this);
  for (int placed = 0; placed < count; ++placed) {
    co_await Seconds(dealy);
    const int index = random.Range(0, static_cast<int>(collectableTypeList.size()));
    Object* anchor = TakeAnchor(collectableTypeList, index);
    if (!anchor || coins.empty()) continue;
    // One draw decides both height and kind: 1 lifts the anchor by 0.4 and takes the second
    // template. The anchor is lifted, not the coin, because the coin's float behaviour rewrites
    // its own local position on each update.
    randomNo = random.Range(0, 2);
    if (randomNo == 1)
      anchor->GetTransform().SetPosition(anchor->GetTransform().Position() + Vec3{0, 0.4f, 0});
    PlaceUnder(GetEngine(), bundle,
               coins[static_cast<std::size_t>(std::min<int>(randomNo, coins.size() - 1))], *anchor, Vec3{0});
  }
}

// ---- Placed behaviours ------------------------------------------------------------------------------------

void TughRunnerFloatController::Update() {
  Transform& t = GetTransform();
  if (!isPlayerHit) {
    tempPos = posOffset;
    // A full bob takes 2 / frequency seconds and swings by amplitude to either side of posOffset.
    tempPos.y += std::sin(static_cast<float>(GetEngine().FixedTime()) * math::kPi * frequency) * amplitude;
    t.SetLocalPosition(tempPos);
    return;
  }
  const Vec3 p = t.Position();
  // Closes a fraction of the remaining height each frame, so the rise starts fast and slows down
  // toward 25. The timed destroy ends it.
  t.SetPosition(math::Lerp(p, {p.x, 25, p.z}, math::Clamp01(fractionOfJourney * GetEngine().DeltaTime())));
}

void TughRunnerFloatController::PlayerHitFn() {
  // Further hits are ignored, so a single destroy is scheduled.
  if (isPlayerHit) return;
  isPlayerHit = true;
  Invoke("destroy", 2, [this] { GetObject().Destroy(); });
}

void ToughCoinEffect::Update() {
  // Unlike the floating coin it stays where it is until hit, then rises in the same way.
  if (!isPlayerHit) return;
  Transform& t = GetTransform();
  const Vec3 p = t.Position();
  t.SetPosition(math::Lerp(p, {p.x, 25, p.z}, math::Clamp01(fractionOfJourney * GetEngine().DeltaTime())));
}

void ToughCoinEffect::PlayerHitFn() {
  if (isPlayerHit) return;
  isPlayerHit = true;
  Invoke("destroy", 2, [this] { GetObject().Destroy(); });
}

void ToughSandBag::Start() {
  if (!rb) rb = GetObject().Get<Rigidbody>();
  // The push goes sideways along -x. With the mass of 2 given to the thrown bag, 100 of force is
  // an acceleration of 50.
  if (rb) rb->AddForce({-100, 0, 0}, ForceMode::Force);
  StartTask(Life());
}

// The bag flies for half a second, is frozen in place for 1.5 s more and is then removed, two
// seconds after its start.
Task ToughSandBag::Life() {
  co_await Seconds(0.5);
  if (rb) rb->SetConstraints(kFreezePositionX | kFreezePositionY | kFreezePositionZ);
  co_await Seconds(1.5);
  GetObject().Destroy();
}

void TughRunnerEffects::FixedUpdate() { GetTransform().Rotate({0, 0, 200 * GetEngine().FixedDeltaTime()}); }

// The target is a fixed point: the creeper doesn't follow the runner if she moves on. After 2.5 s
// it stops and attacks, whether or not it has arrived.
void ToughCreeper::StartWalkFn(float x, float y, float z) {
  targetPos = {x, y, z};
  if (spideranim) spideranim->SetTrigger(walkTrigger_);
  isWalk = true;
  Invoke("attack", 2.5, [this] {
    isWalk = false;
    if (spideranim) spideranim->SetTrigger("Attack");
  });
}

void ToughCreeper::FixedUpdate() {
  if (!isWalk) return;
  Transform& t = GetTransform();
  t.SetPosition(math::MoveTowards(t.Position(), targetPos, speed * GetEngine().FixedDeltaTime()));
}

void ToughRopeController::Start() {
  // Two seconds in, the rope jumps to a random place up to 4.3 left or right. The height and depth
  // are the ones it was built with.
  Invoke("swing", 2, [this] {
    if (Object* rope = ropeObj.Get())
      rope->GetTransform().SetLocalPosition(
          {TrackSegment::RandomFor(*this).Range(-4.3f, 4.3f), 2.676355f, -1.100001f});
  });
}

void ToughWallController::Start() { StartTask(Flash(), "flash"); }

Task ToughWallController::Flash() {
  // Loops without end, a full flash every 0.6 s. The renderer is looked up again after each wait,
  // as it may be gone by then.
  for (;;) {
    if (MeshRenderer* rope = ropeRender.Get()) rope->color = ropeMaterial1;
    co_await Seconds(0.3);
    if (MeshRenderer* rope = ropeRender.Get()) rope->color = ropeMaterial2;
    co_await Seconds(0.3);
  }
}

}  // namespace corvane
