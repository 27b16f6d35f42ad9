/*
 * Keeps a stretch of track laid around the player, in pieces that are built ahead, used and then
 * taken down a little each frame. The generator instantiates a piece, and laying it fits a spline
 * from the point and rotation where the previous piece ended. Placements queued on a laid segment
 * run over later frames, and the segment counts as activated only when they are done. The
 * generator's update reports entered segments, drops and dismantles those behind, runs placements
 * and then extends the track. Per-scene state sits in a hub owned by the engine, through which the
 * generator, player and events find each other.
 */
#include "engine/track/track.h"

#include "engine/base/guarded.h"
#include "engine/base/log.h"
#include "engine/track/riders.h"
#include "engine/track/track_hub.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace corvane {

// ---- The scenes' track state ----

namespace detail {

TrackHub& TrackHub::Of(Engine& engine) {
  if (auto* hub = engine.GetSystem<TrackHub>()) return *hub;
  return engine.AddSystem<TrackHub>(engine);
}

// Each entry has its own allocation, so a reference to it stays good while the map grows and while
// SceneUnloading moves the entry to `gone_`.
TrackHub::Entry& TrackHub::For(Scene& scene) {
  auto& entry = entries_[&scene];
  if (!entry) entry = std::make_unique<Entry>();
  return *entry;
}

void TrackHub::SceneUnloading(Scene& scene) {
  auto it = entries_.find(&scene);
  if (it != entries_.end()) {
    // The entry is parked until the next Frame rather than freed here, because objects torn down
    // with the scene may still hold a reference to its events.
    gone_.push_back(std::move(it->second));
    entries_.erase(it);
  }
  prune_ = true;
}

void TrackHub::Frame(float) {
  gone_.clear();
  if (!prune_) return;
  prune_ = false;
  // Entries made again for a scene while its objects were destroyed.
  const std::vector<Scene*> live = engine_->Scenes();
  // The persistent scene's entry stays whether or not the list of live scenes names it.
  std::erase_if(entries_, [&](const auto& e) {
    return e.first != &engine_->PersistentScene() &&
           std::find(live.begin(), live.end(), e.first) == live.end();
  });
}

}  // namespace detail

// Makes the scene's entry if there is none, so listeners can attach before a generator exists.
TrackEvents& TrackEvents::Of(Scene& scene) {
  return detail::TrackHub::Of(scene.GetEngine()).For(scene).events;
}

// ---- Segments ----

TrackSegment& TrackSegment::SetStraight(float length) {
  // Points are local, running along +z; Lay carries them into the world. The directions and exit
  // of an earlier shape are cleared, or they would bend the straight.
  points = {Vec3(0), Vec3(0, 0, length)};
  directions.clear();
  exitDirection.reset();
  return *this;
}

// Positive degrees turn toward +x, negative toward -x. With radius 10, 90 degrees and 5 after,
// there are 3 steps at 0, 30, 60 and 90 degrees; the arc ends at (10, 0, 10) heading +x and the
// straight ends at (15, 0, 10).
TrackSegment& TrackSegment::SetTurn(float radius, float degrees, float after) {
  // Points every 30 degrees or less on the circle whose centre lies `radius` to the side, each with the
  // circle's direction, so that the straight after it starts true.
  const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(degrees) / 30.0f)));
  const float side = degrees >= 0 ? 1.0f : -1.0f;
  points.clear();
  directions.clear();
  exitDirection.reset();
  for (int i = 0; i <= steps; ++i) {
    const float a = std::abs(degrees) * math::kDegToRad * static_cast<float>(i) / static_cast<float>(steps);
    points.emplace_back(side * radius * (1 - std::cos(a)), 0, radius * std::sin(a));
    directions.emplace_back(side * std::sin(a), 0, std::cos(a));
  }
  if (after > 0) {
    points.push_back(points.back() + after * directions.back());
    // The arc's last direction is repeated at the far end, so the added span has the same
    // direction at both ends and stays straight.
    directions.push_back(directions.back());
  }
  return *this;
}

// Order matters here: the transform must be set before the points go through it, and `up_` and the
// spline must be ready before the markers are sampled.
void TrackSegment::Lay(int index, int level, int levelRun, double start, Vec3 position, Quat rotation,
                       std::uint64_t seed) {
  random_.Seed(seed);
  Transform& t = GetTransform();
  t.SetPosition(position);
  t.SetRotation(rotation);
  up_ = rotation * math::kUp;
  std::vector<Vec3> world;
  world.reserve(points.size());
  for (Vec3 p : points) world.push_back(t.TransformPoint(p));
  std::vector<Vec3> turned;
  turned.reserve(directions.size());
  // Directions take only the rotation, since the segment's position must not alter them.
  for (Vec3 d : directions) turned.push_back(rotation * d);
  std::optional<Vec3> exit;
  if (exitDirection) exit = rotation * *exitDirection;
  // The curve starts along the forward axis of the rotation handed in, which is the previous
  // segment's exit, so the two meet without a kink.
  spline_.Build(world, turned, rotation * math::kForward, exit);
  if (spline_.Length() <= 0) LogWarning("the track segment \"{}\" has no length", GetObject().Name());
  index_ = index;
  level_ = level;
  levelRun_ = levelRun;
  start_ = start;
  // From here on RandomFor and Place recognise this segment, and Update may activate it.
  laid_ = true;

  auto marker = [&](std::string_view name, float at) {
    Object* m = GetObject().FindChild(name);
    if (!m) m = &GetScene().Create(std::string(name), &GetObject());
    const TrackSample s = SampleAtDistance(at);
    m->GetTransform().SetPosition(s.point);
    m->GetTransform().SetRotation(s.rotation);
    return m->GetHandle();
  };
  // A child that already bears the marker's name is moved to the curve; otherwise one is created.
  entrance_ = marker(kEntrance, 0);
  exit_ = marker(kExit, spline_.Length());
}

// The distance is local to the segment. The up vector is the one fixed in Lay, so the rotation
// follows the curve's heading without rolling on its own.
TrackSample TrackSegment::SampleAtDistance(float distance) const {
  TrackSample s;
  spline_.Evaluate(distance, s.point, s.direction);
  s.rotation = math::LookRotation(s.direction, up_);
  return s;
}

// An index out of range gives the first or last point. Before the spline is built there are no
// points, and the segment's own position stands in.
Vec3 TrackSegment::ControlPoint(int index) const {
  const std::vector<Vec3>& points = spline_.Points();
  if (points.empty()) return GetTransform().Position();
  return points[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(points.size()) - 1))];
}

// The percent is a fraction from 0 to 1: 0.25 on a segment 40 long is distance 10.
TrackSample TrackSegment::SampleAt(double percent) const {
  return SampleAtDistance(static_cast<float>(std::clamp(percent, 0.0, 1.0) * spline_.Length()));
}

// Activated is raised once, when the queue is empty and the last placement ran in an earlier
// frame: one made in frame 10 allows it from frame 11. The generator does not report a segment as
// entered before this.
void TrackSegment::Update() {
  // What the queue made last has had its start steps only from the frame after.
  if (!laid_ || activated_ || !queue_.empty() || placedFrame_ >= GetEngine().FrameCount()) return;
  activated_ = true;
  Activated(*this);
}

// Climbs from the component's own object to the nearest laid segment, so draws depend on that
// segment's seed and not on the frame or on other segments. Outside a laid segment the engine's
// shared source is used.
Random& TrackSegment::RandomFor(const Component& component) {
  for (const Object* o = &component.GetObject(); o; o = o->Parent())
    if (TrackSegment* segment = o->Get<TrackSegment>(); segment && segment->laid_) return segment->random_;
  return component.GetEngine().GetRandom();
}

// The queue holds the owner weakly, so waiting does not keep a component alive.
void TrackSegment::Queue(const Component& owner, std::function<void()> placement) {
  queue_.push_back({std::const_pointer_cast<Component>(owner.shared_from_this()), std::move(placement)});
}

// Inside a laid segment the placement is deferred to the generator's frame budget; elsewhere it
// runs before this returns. Callers must therefore not count on its results being there at once.
void TrackSegment::Place(const Component& owner, std::function<void()> placement) {
  for (const Object* o = &owner.GetObject(); o; o = o->Parent())
    if (TrackSegment* segment = o->Get<TrackSegment>(); segment && segment->laid_) {
      segment->Queue(owner, std::move(placement));
      return;
    }
  placement();
}

// Runs at most one placement and returns whether it did. Entries whose owner is gone are discarded
// on the way without counting, so false means the queue is empty.
bool TrackSegment::PlaceNext() {
  while (!queue_.empty()) {
    Placement next = std::move(queue_.front());
    // Taken off the queue before it runs, so that a placement may queue further ones.
    queue_.pop_front();
    const std::shared_ptr<Component> owner = next.owner.lock();
    if (!owner || owner->IsDestroyed() || IsDestroyed()) continue;
    placedFrame_ = GetEngine().FrameCount();
    RunGuarded(next.place, [this] { return fmt::format("a placement on \"{}\"", GetObject().Name()); });
    return true;
  }
  return false;
}

// ---- The generator ----

TrackGenerator* TrackGenerator::Find(Scene& scene) {
  return detail::TrackHub::Of(scene.GetEngine()).For(scene).generator.Get();
}

TrackGenerator& TrackGenerator::GetSharedInstance(Scene& scene) {
  if (TrackGenerator* generator = Find(scene)) return *generator;
  throw std::runtime_error(
      fmt::format("{} not initialized. Please check if it is available within the scene.", kClassName));
}

// The latest generator to awake holds the scene's slot, and Find returns that one.
void TrackGenerator::Awake() {
  auto& slot = detail::TrackHub::Of(GetEngine()).For(GetScene()).generator;
  if (slot && slot.Get() != this)
    LogWarning("a second track generator in the scene \"{}\" takes over", GetScene().Name());
  slot = GetHandle<TrackGenerator>();
}

void TrackGenerator::OnDestroy() { DropAll(false); }

// A piece can be in one of three places: laid, leaving or built but not yet laid. All three are
// emptied, or pieces of the old track would outlive it.
void TrackGenerator::DropAll(bool hide) {
  for (Laid& l : laid_)
    if (!l.segment->IsDestroyed()) {
      // Hidden at once, so that nothing meets the old track in what is left of the frame.
      if (hide) l.segment->GetObject().SetActive(false);
      l.segment->GetObject().Destroy();
    }
  laid_.clear();
  for (Handle<Object>& leaving : leaving_)
    if (Object* o = leaving.Get()) o->Destroy();
  leaving_.clear();
  if (built_)
    if (Object* o = built_->object.Get()) o->Destroy();
  built_.reset();
}

// A Restart that came before Start has already begun the track, and beginning again would lay a
// second one over it.
void TrackGenerator::Start() {
  if (!begun_) Begin();
}

namespace {

/// A seed of its own for each segment, from the track's seed and the segment's index.
std::uint64_t SegmentSeed(std::uint64_t track, int index) {
  std::uint64_t z = track + 0x9e3779b97f4a7c15ull * (static_cast<std::uint64_t>(index) + 1);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

}  // namespace

void TrackGenerator::Begin() {
  laid_.clear();
  exitPosition_ = GetTransform().Position();
  exitRotation_ = GetTransform().Rotation();
  end_ = 0;
  laidCount_ = 0;
  // With nothing entered, the first segment reached also announces its level.
  enteredIndex_ = enteredLevel_ = enteredRun_ = -1;
  begun_ = true;
  // The track's seed comes from where the rules' source stands, without drawing from it (a track of
  // fixed pieces leaves the rules' draws as they were), and from the number of restarts. It seeds the
  // order of random levels and every segment's own source, whichever frames build them.
  Random peek = GetEngine().GetRandom();
  seed_ = SegmentSeed((static_cast<std::uint64_t>(peek.NextUInt()) << 32) | peek.NextUInt(), restarts_);
  random_.Seed(seed_);
  if (levels.empty()) {
    LogError("the track generator \"{}\" has no levels", GetObject().Name());
    return;
  }
  EnterLevel(std::clamp(startLevel, 0, static_cast<int>(levels.size()) - 1));
  // The first piece is there from the start, and the next one is built behind it.
  if (Build()) LayBuilt();
  Build();
}

// The count rises before Begin because the seed depends on it, and CheckEntered compares it to
// notice a restart made by a listener. Restarted is raised last, when the new track's first pieces
// have been attempted.
void TrackGenerator::Restart() {
  DropAll(true);
  ++restarts_;
  Begin();
  TrackEvents::Of(GetScene()).Restarted(*this);
}

// The run number rises on each entry, even into the same level, so a single level that loops is
// announced again on each round.
void TrackGenerator::EnterLevel(int level) {
  level_ = level;
  ++levelRun_;
  laidInLevel_ = 0;
  cursor_ = 0;
}

// Segments already laid keep their old level; the change shows from the next piece built.
void TrackGenerator::SetLevel(int level) {
  if (levels.empty()) return;
  EnterLevel(std::clamp(level, 0, static_cast<int>(levels.size()) - 1));
  ForgetBuilt();
}

void TrackGenerator::NextLevel() {
  AdvanceLevel();
  ForgetBuilt();
}

// On the last level without looping this does nothing, and the level carries on.
void TrackGenerator::AdvanceLevel() {
  if (levels.empty()) return;
  const int last = static_cast<int>(levels.size()) - 1;
  if (level_ < last)
    EnterLevel(level_ + 1);
  else if (loopLevels)
    EnterLevel(0);
}

void TrackGenerator::ForgetBuilt() {
  // A change of level counts from the next segment laid: a piece built ahead of the old level goes.
  if (!built_) return;
  if (Object* o = built_->object.Get()) o->Destroy();
  built_.reset();
}

// In sequence the cursor wraps: three pieces come as 0, 1, 2, 0. Random order draws from the
// track's own source, so it repeats for the same seed.
const TrackPiece* TrackGenerator::NextPiece() {
  const TrackLevel& level = levels[static_cast<std::size_t>(level_)];
  const int n = static_cast<int>(level.pieces.size());
  if (n == 0) {
    LogError("the track level {} (\"{}\") has no pieces", level_, level.name);
    return nullptr;
  }
  const int pick = level.order == TrackOrder::Random ? random_.Range(0, n) : cursor_++ % n;
  return &level.pieces[static_cast<std::size_t>(pick)];
}

// A level's length counts pieces, and zero or less means it has no end. With length 3, the third
// piece built moves on to the next level.
void TrackGenerator::MoveOn() {
  const TrackLevel& level = levels[static_cast<std::size_t>(level_)];
  if (level.length <= 0 || ++laidInLevel_ < level.length) return;
  const int last = static_cast<int>(levels.size()) - 1;
  if (level_ < last || loopLevels)
    AdvanceLevel();
  else
    laidInLevel_ = 0;  // the last level goes on
}

bool TrackGenerator::Build() {
  if (levels.empty() || built_) return false;
  const TrackPiece* piece = NextPiece();
  if (!piece) return false;
  // The level and run are noted before MoveOn, which may already enter the next level; the last
  // piece of a level must still carry its own.
  Built built{{}, level_, levelRun_};
  MoveOn();
  Object* object = GetEngine().Instantiate(piece->path, piece->name, &GetObject(), true);
  if (!object) return false;
  if (!object->Get<TrackSegment>()) {
    LogError("the track piece \"{}\" has no TrackSegment; it is laid as a plain straight", piece->name);
    object->Add<TrackSegment>();
  }
  built.object = object->GetHandle();
  built_ = std::move(built);
  return true;
}

bool TrackGenerator::LayBuilt() {
  if (!built_) return false;
  const Built built = std::move(*built_);
  // Cleared before the checks, so a piece destroyed while it waited is forgotten and does not
  // block the next Build.
  built_.reset();
  Object* object = built.object.Get();
  TrackSegment* segment = object ? object->Get<TrackSegment>() : nullptr;
  if (!segment) return false;
  // Numbers go only to pieces actually laid, so indices in `laid_` are consecutive. Turning an
  // index into a list position by subtracting the front's relies on that.
  const int index = laidCount_++;
  segment->Lay(index, built.level, built.run, end_, exitPosition_, exitRotation_, SegmentSeed(seed_, index));
  const double length = segment->Length();
  // Shared ownership keeps the component readable after its object is destroyed, which is what
  // lets later code ask IsDestroyed.
  laid_.push_back({std::static_pointer_cast<TrackSegment>(segment->shared_from_this()), end_, end_ + length});
  end_ += length;
  exitPosition_ = segment->spline_.Points().back();
  exitRotation_ = math::LookRotation(segment->spline_.EndDirection(), segment->up_);
  // The segment has its position, spline and random source by now, so components that start on it
  // can use them.
  object->SetActive(true);
  return true;
}

// Without a live player the distance is 0, so the track is still built ahead of its beginning.
double TrackGenerator::PlayerDistance() const {
  auto& entry = detail::TrackHub::Of(GetEngine()).For(GetScene());
  if (TrackRider* player = entry.player.Get(); player && player->isPlayer && !player->IsDestroyed())
    return player->Distance();
  return 0;
}

// Entries are checked before dropping, so a segment passed within one long frame can still be
// reported before it leaves the list.
void TrackGenerator::Update() {
  if (!begun_) return;
  const double player = PlayerDistance();
  CheckEntered(player);
  DropBehind(player);
  TakeDown();
  Place(player);
  // Building a piece and laying it are a step each, so that a frame does one of them.
  for (int step = 0; step < buildsPerFrame; ++step) {
    if (built_ && end_ < player + lookAhead) {
      if (!LayBuilt()) break;
    } else if (!built_ && end_ < player + lookAhead + buildAhead) {
      if (!Build()) break;
    } else {
      break;
    }
  }
}

// Segments are served in track order, nearest the start first. Near ones also spend the budget and
// may take it below zero: with a budget of 4 and 6 near placements, all 6 run and farther segments
// wait.
void TrackGenerator::Place(double player) {
  int budget = placementsPerFrame;
  for (const Laid& l : laid_) {
    TrackSegment& segment = *l.segment;
    // A segment that the player draws near is filled at once, so that nobody meets it half placed.
    const bool near = l.start < player + 0.5 * lookAhead;
    while (segment.QueuedPlacements() > 0 && (near || budget > 0)) {
      if (!segment.PlaceNext()) break;
      --budget;
    }
    if (budget <= 0 && !near) break;
  }
}

// A segment with five childless children needs six removals, its own object included; at two a
// frame that takes three frames.
void TrackGenerator::TakeDown() {
  int budget = removalsPerFrame;
  while (!leaving_.empty() && budget > 0) {
    Object* segment = leaving_.front().Get();
    if (!segment) {
      leaving_.pop_front();
      continue;
    }
    // The deepest parts first, a few a frame; the segment's own object last.
    Object* part = segment;
    // Children already destroyed may still be listed, so the walk passes over them and stops at a
    // part with no live child.
    while (!part->GetTransform().Children().empty()) {
      Object* next = nullptr;
      for (Object* child : part->GetTransform().Children())
        if (!child->IsDestroyed()) next = child;
      if (!next) break;
      part = next;
    }
    part->Destroy();
    --budget;
    if (part == segment) leaving_.pop_front();
  }
}

// Lets a move be checked without waiting for Update; a segment already reported is not reported
// again by the later check.
void TrackGenerator::PlayerMoved(double distance) {
  if (begun_) CheckEntered(distance);
}

void TrackGenerator::CheckEntered(double distance) {
  const int at = ListIndexFor(distance);
  if (at < 0 || laid_[static_cast<std::size_t>(at)].segment->index_ == enteredIndex_) return;
  // Every segment between the last one entered and this one counts as entered, in track order.
  int from = at;
  // Turns the last entered index into a list position. If the list starts at index 4, 5 was
  // entered and the player is at position 3, this is 1, and positions 2 and 3 are reported. After
  // a step back, or once the old segment has been dropped, only the current one is.
  const int previous = enteredIndex_ < 0 ? -1 : enteredIndex_ - laid_.front().segment->index_;
  if (previous >= 0 && previous < at) from = previous + 1;
  TrackEvents& events = TrackEvents::Of(GetScene());
  // A listener may restart the generator, which replaces the whole list; the changed count ends
  // the loop.
  const int restarts = restarts_;
  for (int i = from; i <= at && restarts == restarts_ && i < static_cast<int>(laid_.size()); ++i) {
    std::shared_ptr<TrackSegment> segment = laid_[static_cast<std::size_t>(i)].segment;
    // A segment is entered only once it is activated, so that what its placers made is there to see;
    // the next frame looks again.
    if (!segment->activated_ && !segment->IsDestroyed()) return;
    // Recorded before the events, so a listener that leads back here does not have the same
    // segment reported twice.
    enteredIndex_ = segment->index_;
    if (segment->levelRun_ != enteredRun_) {
      enteredRun_ = segment->levelRun_;
      enteredLevel_ = segment->level_;
      if (enteredLevel_ < static_cast<int>(levels.size())) {
        // A copy, since a listener may change `levels` while it holds the reference.
        const TrackLevel level = levels[static_cast<std::size_t>(enteredLevel_)];
        events.LevelEntered(level, enteredLevel_);
      }
      if (restarts != restarts_) return;
    }
    if (!segment->IsDestroyed()) events.SegmentEntered(*segment);
  }
}

// At least one segment stays, so queries still have a track to read. With the player at 75 and 20
// kept behind, a segment ending at 50 goes and one ending at 55 stays.
void TrackGenerator::DropBehind(double distance) {
  while (laid_.size() > 1 && laid_.front().end < distance - keepBehind) {
    if (!laid_.front().segment->IsDestroyed())
      leaving_.push_back(laid_.front().segment->GetObject().GetHandle());
    laid_.pop_front();
  }
}

// ---- Reading the track ----

TrackSegment* TrackGenerator::Segment(int listIndex) const {
  if (listIndex < 0 || listIndex >= SegmentCount()) return nullptr;
  TrackSegment* s = laid_[static_cast<std::size_t>(listIndex)].segment.get();
  return s->IsDestroyed() ? nullptr : s;
}

std::vector<TrackSegment*> TrackGenerator::Segments() const {
  std::vector<TrackSegment*> out;
  for (const Laid& l : laid_)
    if (!l.segment->IsDestroyed()) out.push_back(l.segment.get());
  return out;
}

// The position follows from consecutive indices without a search. The pointer comparison then
// rejects a segment of another generator or of the track before a restart.
int TrackGenerator::ListIndexOf(const TrackSegment* segment) const {
  if (!segment || laid_.empty()) return -1;
  const int i = segment->index_ - laid_.front().segment->index_;
  return i >= 0 && i < SegmentCount() && laid_[static_cast<std::size_t>(i)].segment.get() == segment ? i : -1;
}

// Finds the last segment that starts at or before the distance. With starts 0, 20 and 50, distance
// 20 gives 1, -3 gives 0 and 90 gives 2; an empty track gives -1.
int TrackGenerator::ListIndexFor(double distance) const {
  if (laid_.empty()) return -1;
  auto it = std::upper_bound(laid_.begin(), laid_.end(), distance,
                             [](double d, const Laid& l) { return d < l.start; });
  const auto i = it - laid_.begin() - 1;
  return static_cast<int>(std::clamp<std::ptrdiff_t>(i, 0, static_cast<std::ptrdiff_t>(laid_.size()) - 1));
}

int TrackGenerator::ListIndexAt(double distance) const { return ListIndexFor(distance); }

TrackSegment* TrackGenerator::SegmentAt(double distance) const { return Segment(ListIndexFor(distance)); }

// Null once the entered segment has been dropped from the list.
TrackSegment* TrackGenerator::EnteredSegment() const {
  if (enteredIndex_ < 0 || laid_.empty()) return nullptr;
  return Segment(enteredIndex_ - laid_.front().segment->index_);
}

double TrackGenerator::StartDistance() const { return laid_.empty() ? 0 : laid_.front().start; }
double TrackGenerator::EndDistance() const { return laid_.empty() ? 0 : laid_.back().end; }

// Percents span only the stretch now laid, so the same place changes percent as the track grows or
// is dropped. From 40 to 140, distance 90 is 0.5.
double TrackGenerator::DistanceToPercent(double distance) const {
  const double length = BuiltLength();
  return length > 0 ? std::clamp((distance - StartDistance()) / length, 0.0, 1.0) : 0.0;
}

double TrackGenerator::PercentToDistance(double percent) const {
  return StartDistance() + std::clamp(percent, 0.0, 1.0) * BuiltLength();
}

double TrackGenerator::SegmentToTrackPercent(int listIndex, double segmentPercent) const {
  if (laid_.empty()) return 0;
  const Laid& l = laid_[static_cast<std::size_t>(std::clamp(listIndex, 0, SegmentCount() - 1))];
  return DistanceToPercent(l.start + std::clamp(segmentPercent, 0.0, 1.0) * (l.end - l.start));
}

// Negative units go back, and the result stops at either end of the laid stretch.
double TrackGenerator::Travel(double percent, double units) const {
  return DistanceToPercent(PercentToDistance(percent) + units);
}

TrackSample TrackGenerator::Evaluate(double percent) const { return SampleAt(PercentToDistance(percent)); }

TrackSample TrackGenerator::SampleAt(double distance) const {
  const int i = ListIndexFor(distance);
  if (i < 0) return {GetTransform().Position(), GetTransform().Rotation(), GetTransform().Forward()};
  const Laid& l = laid_[static_cast<std::size_t>(i)];
  // The subtraction is done in double before narrowing, so precision does not fade as the track's
  // distances grow.
  return l.segment->SampleAtDistance(static_cast<float>(distance - l.start));
}

// With a hint only the segment there and its two neighbours are searched, which also keeps a far
// part of the track that passes close by from winning.
double TrackGenerator::Project(Vec3 point, std::optional<double> near) const {
  if (laid_.empty()) return 0;
  const int count = SegmentCount();
  int from = 0, to = count - 1;
  if (near) {
    const int at = ListIndexFor(*near);
    from = std::max(0, at - 1);
    to = std::min(count - 1, at + 1);
  }
  double best = StartDistance();
  float bestSq = 3.4e38f;
  for (int i = from; i <= to; ++i) {
    const Laid& l = laid_[static_cast<std::size_t>(i)];
    float sq;
    const float along = l.segment->spline_.Nearest(point, &sq);
    // On equal distances the earlier segment wins, as at a joint shared by two segments.
    if (sq < bestSq) {
      bestSq = sq;
      best = l.start + along;
    }
  }
  // A nearest point on the edge of a narrowed search may lie beyond it: look at the whole track.
  const bool edge = (from > 0 && best <= laid_[static_cast<std::size_t>(from)].start + 1e-3) ||
                    (to < count - 1 && best >= laid_[static_cast<std::size_t>(to)].end - 1e-3);
  // This call passes no hint, so it searches everything and cannot recurse again.
  if (near && edge) return Project(point);
  return best;
}

}  // namespace corvane
