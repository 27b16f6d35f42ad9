// The course's placed objects: the placers that fill a segment when it comes, the groups, coins,
// floating items and sharks, and the twist gauge.

#include "core/corvane_helper.h"
#include "engine/scene/engine.h"
#include "engine/track/track.h"
#include "games/runners/wakeboard/wakeboard.h"

#include <cmath>

namespace corvane {
namespace {

/// Leaves out the solid at `gap` and shows only the coin in its place.
void ShowOneGap(const std::vector<Handle<Object>>& solids, const std::vector<Handle<Object>>& coins,
                int gap) {
  // Exactly one slot is open: with gap 1 and three rocks, rocks 0 and 2 stay up and coin 1 shows
  // between them. Both lists are set in full, not just the slot that changed, so a second call
  // moves the gap cleanly. Unset handles are skipped.
  for (std::size_t i = 0; i < solids.size(); ++i)
    if (Object* o = solids[i].Get()) o->SetActive(static_cast<int>(i) != gap);
  for (std::size_t i = 0; i < coins.size(); ++i)
    if (Object* o = coins[i].Get()) o->SetActive(static_cast<int>(i) == gap);
}

}  // namespace

// ---- Items and coins ------------------------------------------------------------------------------------

void WBCollectable::OnEnable() {
  // An empty list leaves no valid index to draw, so the mesh keeps the colour it has.
  if (materialList.empty()) return;
  const int i = TrackSegment::RandomFor(*this).Range(0, static_cast<int>(materialList.size()));
  if (MeshRenderer* mesh = collectableMesh.Get()) mesh->color = materialList[static_cast<std::size_t>(i)];
}

// The rest position is taken once. Update adds the bob to this copy and not to the current
// position, so the offset can't pile up from frame to frame.
void WBFloatController::Start() { posOffset = GetTransform().LocalPosition(); }

void WBFloatController::Update() {
  tempPos = posOffset;
  // A full swing takes 2 / frequency seconds, so a frequency of 1 rises and falls once in two
  // seconds, by amplitude each way.
  tempPos.y += std::sin(static_cast<float>(GetEngine().FixedTime()) * math::kPi * frequency) * amplitude;
  GetTransform().SetLocalPosition(tempPos);
}

void WBCoinEffect::PlayerHitFn() {
  // A second hit must not queue a second destroy. The flag also switches Update from turning to
  // rising, and TakeCoin reads it to pay once.
  if (isPlayerHit) return;
  isPlayerHit = true;
  Invoke("gone", kGoneSeconds, [this] { GetObject().Destroy(); });
}

// Returns the transform to turn: the kSpin child if there is one, otherwise the coin itself. The
// child is remembered, so the search runs again only when the handle is empty or belongs to
// another coin.
Transform& WBCoinEffect::Turning() {
  Object* spin = spin_.Get();
  // A copied coin holds the original's child until it finds its own.
  if (!spin || spin->Parent() != &GetObject()) {
    spin = GetObject().FindChild(kSpin);
    spin_ = spin ? spin->GetHandle() : Handle<Object>();
  }
  return (spin ? *spin : GetObject()).GetTransform();
}

void WBCoinEffect::Update() {
  if (!isPlayerHit) {
    // 2 degrees a frame about its own vertical, as Rotate turns it, with the turn worked out once.
    static const Quat kTurn = math::FromEuler({0, 2, 0});
    Transform& t = Turning();
    t.SetLocalRotation(t.LocalRotation() * kTurn);
    return;
  }
  const Vec3 p = GetTransform().Position();
  // Each frame covers a share of the height still left to 25, so the coin starts fast and slows.
  // With a share of 0.04 a coin at height 0 rises 1.0, then 0.96. The clamp keeps a long frame
  // from overshooting.
  const float k = math::Clamp01(fractionOfJourney * GetEngine().DeltaTime());
  GetTransform().SetPosition(math::Lerp(p, Vec3{p.x, 25, p.z}, k));
}

// ---- Sharks and groups ----------------------------------------------------------------------------------

void WBSharkController::Start() {
  Random& random = TrackSegment::RandomFor(*this);
  // Whole-number draws with the upper end left out: the shark surfaces after 0, 1 or 2 seconds and
  // swims 5 to 9 seconds after that. The timers are nested, so each stage starts only once the one
  // before it has fired.
  const double surface = random.Range(0, 3);
  const double swim = random.Range(5, 10);
  Invoke("surface", surface, [this, swim] {
    if (Animator* anim = sharkAnim.Get()) {
      anim->SetTrigger("Start");
      anim->SetBool("StartLoop", true);
    }
    Invoke("swim", swim, [this] {
      isMove = true;
      Invoke("rest", kSwimSeconds, [this] { isMove = false; });
    });
  });
}

void WBSharkController::Update() {
  if (!isMove) return;
  // The parent is what moves and what HideObject switches off, so everything hung under it goes
  // along.
  if (Object* parent = parentObj.Get()) parent->GetTransform().Translate({0, 0, kSwimPerFrame});
}

void WBSharkController::HideObject() {
  if (Object* parent = parentObj.Get()) parent->SetActive(false);
}

void WBRockController::OnEnable() {
  ShowOneGap(rockList, coinList, TrackSegment::RandomFor(*this).Range(0, 3));
}

void WBBuoysController::OnEnable() {
  ShowOneGap(buoysList, coinList, TrackSegment::RandomFor(*this).Range(0, 8));
}

void WBWoodenRamp::OnEnable() {
  // Draws run from 0 to 4: 2 shows the coins on the ramp, 3 those before it, and 0, 1 and 4
  // neither, so three ramps in five come without coins.
  const int draw = TrackSegment::RandomFor(*this).Range(0, 5);
  if (Object* onRamp = conList[0].Get()) onRamp->SetActive(draw == 2);
  if (Object* before = conList[1].Get()) before->SetActive(draw == 3);
}

void WBTreeController::Start() {
  Invoke("settle", kSettleSeconds, [this] { GetTransform().SetLocalPosition(pos); });
}

// ---- Placers ----------------------------------------------------------------------------------------------

WBLevelCounts WBObstacleController::CountsFor(int level) {
  // The rider's level keeps rising for as long as the ride lasts, so everything from 5 up shares
  // the last row. Anything below 1 is treated as level 1.
  switch (level) {
    case 1:
      return {3, 2, 2, 0};
    case 2:
      return {3, 2, 2, 2};
    case 3:
      return {3, 3, 2, 1};
    case 4:
      return {4, 4, 2, 2};
    default:
      return level < 1 ? WBLevelCounts{3, 2, 2, 0} : WBLevelCounts{5, 5, 2, 3};
  }
}

// Draws anchors without repeats by erasing each one from `list`, so the caller must pass a copy it
// can spare. If count is larger than the list, placing stops when the anchors run out: a count of
// 4 with three anchors uses three.
void WBObstacleController::PlaceFrom(std::vector<Handle<Object>>& list, int count, int templateIndex,
                                     Vec3 local) {
  // The draws are made now; each object is made by the segment's queue, a few a frame.
  Random& random = TrackSegment::RandomFor(*this);
  for (int i = 0; i < count && !list.empty(); ++i) {
    _index = random.Range(0, static_cast<int>(list.size()));
    const auto at = list.begin() + _index;
    if (at->Get()) {
      // Boats draw which of the two they are.
      int t = templateIndex;
      if (templateIndex == kBoatA) t = random.Range(0, 2) == 1 ? kBoatA : kBoatB;
      // The anchor is captured by value because its list entry is erased just below, before the
      // queue runs. It is looked up again inside, since the anchor may be gone by then.
      TrackSegment::Place(*this, [this, anchor = *at, t, templateIndex, local] {
        Object* a = anchor.Get();
        if (!a) return;
        if (Object* o = GetEngine().Instantiate(bundle, templates[static_cast<std::size_t>(t)], a)) {
          o->GetTransform().SetLocalPosition(local);
          if (templateIndex == kShark)
            o->GetTransform().SetLocalRotation(a->GetTransform().Rotation());
          else
            o->GetTransform().SetLocalRotation(Quat{1, 0, 0, 0});
          // Counts only objects that were really made, under the template drawn, so the two boats
          // are counted apart.
          ++placed[static_cast<std::size_t>(t)];
        }
      });
    }
    list.erase(at);  // an unset anchor still uses up its placement
  }
}

void WBObstacleController::OnEnable() {
  placed = {};
  // Without a rider the level stays at its last value.
  if (const auto* rider = GetScene().FindComponent<WBPlayerController>(true)) levelno = rider->levelNo;
  if (isSeaweedNode) return;
  // Working copies: PlaceFrom empties what it is given, and the full anchor lists are needed again
  // the next time this is enabled.
  rampList = rampObj;
  buoysList = buoysObj;
  SharkList = sharkObj;
  boatList = boatObj;
  const WBLevelCounts counts = CountsFor(levelno);
  // These calls and the blocker below draw in turn, so changing their order changes what each of
  // them gets.
  PlaceFrom(rampList, counts.ramps, kRamp, {0, 0.1f, 0});
  PlaceFrom(buoysList, counts.buoys, kBuoyLine, {0, 0, 0});
  PlaceFrom(SharkList, counts.sharks, kShark, {0, -1, 0});
  PlaceFrom(boatList, counts.boats, kBoatA, {0, 0, 0});
  // The draw stands before the anchor test, so it is made whether or not there is a blocker
  // anchor. Swapping the two would make later draws depend on that anchor.
  if (TrackSegment::RandomFor(*this).Range(0, 2) == 1 && buoysBlockerPos.Get())
    TrackSegment::Place(*this, [this] {
      if (Object* anchor = buoysBlockerPos.Get())
        if (Object* o = GetEngine().Instantiate(bundle, templates[kBlocker], anchor)) {
          o->GetTransform().SetLocalPosition({0, 0, 0});
          ++placed[kBlocker];
        }
    });
}

int WBCollectableController::DrawTemplate(Random& random) {
  int t = random.Range(0, 4);
  // A first draw of 3 is drawn again and stays 3 once in three, otherwise it becomes 1. Out of
  // twelve that gives template 0 three, 1 five, 2 three and 3 one.
  if (t == 3) t = random.Range(0, 3) == 2 ? 3 : 1;
  return t;
}

void WBCollectableController::OnEnable() {
  drawn.clear();
  const int count = levelno == 1 ? kFirstLevelCount : _noOfcollectableEnabled;
  // A copy, so that erasing used anchors leaves collectablePos whole for the next enable.
  std::vector<Handle<Object>> anchors = collectablePos;
  Random& random = TrackSegment::RandomFor(*this);
  for (int i = 0; i < count && !anchors.empty(); ++i) {
    _index = random.Range(0, static_cast<int>(anchors.size()));
    const auto at = anchors.begin() + _index;
    if (at->Get()) {
      randomNo = DrawTemplate(random);
      const float turn = random.Range(0.0f, 180.0f);
      // randomNo is overwritten on the next pass, so the queued work takes its own copy of the
      // template and turn.
      TrackSegment::Place(*this, [this, anchor = *at, t = randomNo, turn] {
        Object* a = anchor.Get();
        if (!a) return;
        if (Object* o = GetEngine().Instantiate(bundle, templates[static_cast<std::size_t>(t)], a)) {
          o->GetTransform().SetLocalPosition({0, 0, 0});
          o->GetTransform().SetLocalEuler({0, turn, 0});
          drawn.push_back(t);
        }
      });
    }
    anchors.erase(at);
  }
}

// ---- Twist gauge ------------------------------------------------------------------------------------------

void WakeboardTwistIndicator::SetJacket(float degrees) {
  jacket_ = degrees;
  if (jacketObj) {
    jacketObj->SetRange(-kJacketLimit, kJacketLimit);
    jacketObj->SetValue(degrees);
  }
}

// Advances one side by a frame. `done` refers to that side's completed flag, so setting it here
// also changes what the score line reads. A side without a fill image never completes.
void WakeboardTwistIndicator::Side(Image* fill, Image* arrow, bool& done, float f) {
  if (!fill) return;
  // The fill is worked out in floats: at exactly 18 degrees it lands a hair above 0.1.
  constexpr float kRounding = 1e-5f;
  // With a limit of 0.1, a fill of 0.1000001 counts as reached because the test is against
  // 0.10001. Without the allowance such a side would stay open.
  if (fill->FillAmount() > _maxProgress + kRounding) {
    fill->SetFillAmount(f);
    return;
  }
  // The fill reached the band in the frame before: this side is done.
  done = true;
  if (arrow) arrow->SetVisible(true);
  fill->SetFillAmount(0);
  // Must follow the flag being set: the first side to finish scores kOneSide, the second
  // kBothSides.
  _score = _isLeftTwistCompleted && _isRightTwistCompleted ? kBothSides : kOneSide;
}

void WakeboardTwistIndicator::LeftIndicatorProgress(float twist) {
  if (_isLeftTwistCompleted) return;
  Side(LeftIndicator, LeftActiveArrow, _isLeftTwistCompleted, FillFor(twist, true));
  // Past the limit the jacket keeps its last angle. Only the upper end is tested here, and
  // RightIndicatorProgress tests the lower one.
  if (kJacketPerDegree * twist < kJacketLimit) SetJacket(kJacketPerDegree * twist);
}

void WakeboardTwistIndicator::RightIndicatorProgress(float twist) {
  if (_isRightTwistCompleted) return;
  Side(RightIndicator, RightActiveArrow, _isRightTwistCompleted, FillFor(twist, false));
  if (kJacketPerDegree * twist > -kJacketLimit) SetJacket(kJacketPerDegree * twist);
}

void WakeboardTwistIndicator::ShowIndicator(std::function<void(int)> completeHandler) {
  if (LeftActiveArrow) LeftActiveArrow->SetVisible(false);
  if (RightActiveArrow) RightActiveArrow->SetVisible(false);
  TwistIndicatorController::ShowIndicator(std::move(completeHandler));
}

// Returns jacket, fills and flags to zero so the next opening starts with neither side done. The
// arrows are left alone here, as ShowIndicator hides them.
void WakeboardTwistIndicator::HideIndicator() {
  SetJacket(0);
  if (LeftIndicator) LeftIndicator->SetFillAmount(0);
  if (RightIndicator) RightIndicator->SetFillAmount(0);
  _isLeftTwistCompleted = _isRightTwistCompleted = false;
  SetVisible(false);
}

}  // namespace corvane
