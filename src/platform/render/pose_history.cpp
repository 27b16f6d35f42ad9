#include "platform/render/pose_history.h"

#include <algorithm>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <optional>

namespace corvane {
namespace {

PoseHistory::Pose PoseOf(const Object& o) {
  return {o.GetTransform().Position(), o.GetTransform().Rotation()};
}

bool Same(const PoseHistory::Pose& a, const PoseHistory::Pose& b) {
  return a.position == b.position && a.rotation == b.rotation;
}

/// An object above the one being visited: its world matrix and rotation are multiplied out only when
/// something below it changed and needs them, and then once for all its children. The top of a walk
/// that starts below a root takes them from its transform, which multiplies them from the root down in
/// the same order, so the floats are the same either way.
struct Above {
  const Above* up;
  const Transform& transform;
  bool fromTransform = false;
  mutable std::optional<Mat4> world;
  mutable std::optional<Quat> rotation;

  // Asked for each child, and worked out for the first: the asking is kept apart from the working out,
  // which calls itself up the tree, so that it costs a test where the answer is there.
  const Mat4& World() const {
    if (!world) MakeWorld();
    return *world;
  }
  const Quat& Rotation() const {
    if (!rotation) MakeRotation();
    return *rotation;
  }
  void MakeWorld() const {
    world = up              ? up->World() * transform.LocalMatrix()
            : fromTransform ? transform.WorldMatrix()
                            : transform.LocalMatrix();
  }
  void MakeRotation() const {
    rotation = up              ? up->Rotation() * transform.LocalRotation()
               : fromTransform ? transform.Rotation()
                               : transform.LocalRotation();
  }
};

// The pose of an object under `up`, multiplied from the root down, which gives the same floats as
// Transform::Position and Rotation, bit for bit.
PoseHistory::Pose PoseUnder(const Transform& t, const Above* up) {
  if (!up) return {t.LocalPosition(), t.LocalRotation()};
  return {Vec3(up->World() * Vec4(t.LocalPosition(), 1)), up->Rotation() * t.LocalRotation()};
}

}  // namespace

PoseHistory::Settled PoseHistory::SettledAt(const Track& t, std::int64_t steps) {
  // Each step moved `last` into `current` and `current` into `previous`; `last` stood still meanwhile.
  const std::int64_t behind = steps - t.steps;
  if (behind <= 0) return {t.previous, t.current, t.stepped};
  return {behind == 1 ? t.current : t.last, t.last, true};
}

void PoseHistory::TakeSteps(Track& t, std::int64_t steps) {
  // As SettledAt, for a track that is behind.
  t.previous = steps - t.steps == 1 ? t.current : t.last;
  t.current = t.last;
  t.stepped = true;
  t.steps = steps;
}

void PoseHistory::Settle(Track& t, const Pose& now) {
  t.last = now;
  if (t.unknown == Unknown::kLast) {
    TakeSteps(t, t.steps + 1);  // the step of the frame the pose was not worked out in
  } else {
    // The poses at the steps before are lost; the steps until the track is read again put them right.
    t.previous = t.current = now;
    t.stepped = true;
  }
  t.unknown = Unknown::kNone;
}

/// One visit of the trees at the end of a frame.
struct PoseHistory::Walk {
  PoseHistory& history;

  // `changed` is the newest change of the object's transform or of any above it: while it reads what
  // the track last saw, the object stands where it stood, and its pose is not worked out again.
  void Record(const Object& o, const Above* up, std::uint64_t changed) const {
    auto [track, added] = history.tracks_.FindOrAdd(o.Id());
    if (!track) return;  // an object with no id of its own is drawn where it stands
    Track& t = *track;
    const std::int64_t frame = history.frame_;
    if (added || !t.shown) {
      // New, or back after being hidden: nothing to glide from.
      const Pose now = PoseUnder(o.GetTransform(), up);
      t = Track{now, now, now, frame};
      t.changed = changed;
      t.steps = history.steps_;
      t.shown = true;
      return;
    }
    if (t.seenFrame == frame) return;  // met twice in one walk
    t.seenFrame = frame;
    if (changed != t.changed && history.Skips(t)) {
      if (t.unknown == Unknown::kNone) {
        CatchUp(t, history.steps_ - 1);
        t.unknown = Unknown::kLast;
      } else {
        t.unknown = Unknown::kPoses;
        t.steps = history.steps_;
      }
      t.changed = changed;
      history.skippedNow_.push_back({&o, o.Id()});
      return;
    }
    if (t.unknown != Unknown::kNone) {
      if (changed == t.changed) {
        Settle(t, PoseUnder(o.GetTransform(), up));
      } else {
        // Moved again: where it stood at the end of the last frame is lost. Only a change of the time
        // scale leaves it so at a frame without a step, and then it counts as moved in it.
        const Pose now = PoseUnder(o.GetTransform(), up);
        if (!history.stepped_) t.movedWithoutStep = frame;
        t.last = t.previous = t.current = now;
        t.steps = history.steps_;
        t.stepped = true;
        t.changed = changed;
        t.unknown = Unknown::kNone;
        return;
      }
    }
    CatchUp(t, history.steps_ - (history.stepped_ ? 1 : 0));
    if (changed != t.changed) {
      const Pose now = PoseUnder(o.GetTransform(), up);
      if (!history.stepped_ && !Same(now, t.last)) t.movedWithoutStep = frame;
      t.last = now;
      t.changed = changed;
    }
    CatchUp(t, history.steps_);
  }

  /// An object that is not drawn where it stands at the end of this frame starts afresh when it is.
  void Unseen(int id) const {
    if (Track* t = history.tracks_.Find(id)) t->shown = false;
  }

  bool Listed(const Object* o) const {
    const auto id = static_cast<std::size_t>(o->Id());
    return id < history.listedIn_.size() && history.listedIn_[id] == history.frame_;
  }

  // Down a tree, `shown` telling whether the object and all above it are active. A hidden subtree is
  // passed in one step, without looking at what it holds, unless it was hidden since the last frame (it
  // changed, or something above it did): its tracks are then taken out of play.
  void Visit(const Object& o, const Above* up, std::uint64_t changedAbove, bool shown, bool all) const {
    const std::uint64_t changed = See(o, up, changedAbove, shown, all);
    const Transform& t = o.GetTransform();
    if (t.Children().empty()) return;
    const Above here{up, t};
    for (const Object* child : t.Children()) {
      bool childShown = true;
      if (!shown || !child->ActiveSelf()) {
        if (all || (shown && !Listed(child))) continue;
        childShown = false;
      }
      // Most of what is visited is a leaf (the parts of a character, of a coin): it is seen here, with
      // no walk of its own below it.
      if (child->GetTransform().Children().empty())
        See(*child, &here, changed, childShown, all);
      else
        Visit(*child, &here, changed, childShown, all);
    }
  }

  /// One object of the walk, whose newest change at or above it is returned.
  std::uint64_t See(const Object& o, const Above* up, std::uint64_t changedAbove, bool shown,
                    bool all) const {
    ++history.visited_;
    const std::uint64_t changed = std::max(o.GetTransform().Changed(), changedAbove);
    if (shown && !o.IsDestroyed() && o.HasDrawnPart())
      Record(o, up, changed);
    else if (!all)
      Unseen(o.Id());
    return changed;
  }
};

void PoseHistory::LateFrame(float) {
  const bool known = changes_.Take(changed_);
  ++frame_;
  stepped_ = engine_.FixedTime() != lastFixedTime_;
  lastFixedTime_ = engine_.FixedTime();
  if (stepped_) ++steps_;
  nextSteps_ = NextFrameSteps();
  visited_ = 0;
  if (known && (visitedChanged_ <= visitedAll_ || frame_ % 32 == 0)) {
    WalkChanged();
    visitedChanged_ = visited_;
  } else {
    WalkAll();
    visitedAll_ = visited_;
  }
  SettleSkipped(known);
  // Objects that went away leave their tracks; they are swept now and then.
  if (frame_ % 256 == 0) tracks_.KeepOnly([](const Track& t) { return t.shown; });
}

bool PoseHistory::NextFrameSteps() const {
  // As the engine decides at the start of a frame, from the time left over as a float: its rounding
  // (half a unit in the last place, 6e-8 of it) is taken off, so that a step is only ever foretold
  // where one comes.
  const double fixed = Engine::kFixedSeconds;
  const double left = static_cast<double>(engine_.FixedInterpolation()) * fixed;
  const double ahead = left + static_cast<double>(Engine::kFrameSeconds) * engine_.TimeScale();
  return ahead - left * 1e-7 >= fixed - 1e-9;
}

void PoseHistory::SettleSkipped(bool known) {
  // An object destroyed since the last frame is noted without its pointer; after the log overflowed
  // (`known` false) nothing is read, and the whole walk has settled every shown track.
  if (known && !skipped_.empty()) {
    for (const ChangeLog::Entry& e : changed_) {
      if (e.object || e.id < 0) continue;
      const auto at = static_cast<std::size_t>(e.id);
      if (at >= goneIn_.size()) goneIn_.resize(std::max(at + 1, goneIn_.size() * 2), -1);
      goneIn_[at] = frame_;
    }
    for (const Skipped& s : skipped_) {
      const auto at = static_cast<std::size_t>(s.id);
      if (at < goneIn_.size() && goneIn_[at] == frame_) continue;
      // One that changed since was visited by the walk just now, or was hidden and is no longer shown;
      // one still shown that was not stands where it stood at the end of the last frame.
      Track* t = tracks_.Find(s.id);
      if (t && t->unknown != Unknown::kNone && t->shown && t->seenFrame != frame_)
        Settle(*t, PoseOf(*s.object));
    }
  }
  std::swap(skipped_, skippedNow_);
  skippedNow_.clear();
}

void PoseHistory::WalkAll() {
  const Walk walk{*this};
  auto visitScene = [&](const Scene& scene) {
    for (const auto& o : scene.Objects())
      if (!o->Parent() && o->ActiveSelf()) walk.Visit(*o, nullptr, 0, true, true);
  };
  visitScene(engine_.PersistentScene());
  for (const Scene* scene : engine_.Scenes()) visitScene(*scene);
  // What the walk did not meet is hidden, gone or no longer drawn.
  tracks_.ForEach([this](Track& t) {
    if (t.seenFrame != frame_) t.shown = false;
  });
}

void PoseHistory::WalkChanged() {
  const Walk walk{*this};
  // Each changed object once, and none below another: the walk from the higher one reaches it.
  starts_.clear();
  for (const ChangeLog::Entry& e : changed_) {
    if (!e.object) {
      walk.Unseen(e.id);
      continue;
    }
    const int id = e.object->Id();
    if (id < 0) continue;
    const auto at = static_cast<std::size_t>(id);
    if (at >= listedIn_.size()) listedIn_.resize(std::max(at + 1, listedIn_.size() * 2), 0);
    if (listedIn_[at] == frame_) continue;
    listedIn_[at] = frame_;
    starts_.push_back(e.object);
  }
  tops_.clear();
  for (const Object* o : starts_) {
    bool below = false;
    for (const Object* p = o->Parent(); p && !below; p = p->Parent()) below = walk.Listed(p);
    if (!below) tops_.push_back(o);
  }
  // Siblings that changed share their parent's world matrix and rotation, worked out once, as in a walk
  // from the root.
  std::sort(tops_.begin(), tops_.end(), [](const Object* a, const Object* b) {
    const std::less<const Object*> less;
    return a->Parent() != b->Parent() ? less(a->Parent(), b->Parent()) : less(a, b);
  });
  for (std::size_t i = 0; i < tops_.size();) {
    const Object* parent = tops_[i]->Parent();
    std::size_t end = i;
    while (end < tops_.size() && tops_[end]->Parent() == parent) ++end;
    if (!parent) {
      for (; i < end; ++i) walk.Visit(*tops_[i], nullptr, 0, tops_[i]->ActiveSelf(), false);
      continue;
    }
    const Transform& pt = parent->GetTransform();
    const Above top{nullptr, pt, true};
    const std::uint64_t changedAbove = pt.WorldChanged();
    const bool shown = parent->ActiveInHierarchy();
    for (; i < end; ++i) walk.Visit(*tops_[i], &top, changedAbove, shown && tops_[i]->ActiveSelf(), false);
  }
}

PoseHistory::Track* PoseHistory::Tracks::Add(int id) {
  const auto at = static_cast<std::size_t>(id);
  if (at >= placeOf_.size()) placeOf_.resize(std::max(at + 1, placeOf_.size() * 2), kNone);
  placeOf_[at] = static_cast<std::uint32_t>(tracks_.size());
  tracks_.push_back({id, Track{}});
  return &tracks_.back().track;
}

bool PoseHistory::Gliding(const Object& o, Pose& from, Pose& to, Pose& now) const {
  // What the track alone tells is asked first: most drawn objects stand still, and are then drawn
  // where they stand without their pose being multiplied out.
  const Track* t = tracks_.Find(o.Id());
  if (!t || !t->shown || frame_ - t->movedWithoutStep <= kFrameMoverMemory || t->unknown != Unknown::kNone)
    return false;
  const Settled s = SettledAt(*t, steps_);
  if (!s.stepped || Same(s.previous, s.current) ||
      glm::distance(s.previous.position, s.current.position) > kMaxGlide)
    return false;
  // While nothing at or above the object changed since the walk took `last`, it stands there, bit for
  // bit, and its pose is not multiplied out again.
  now = o.GetTransform().WorldChanged() == t->changed ? t->last : PoseOf(o);
  if (!Same(now, s.current)) return false;
  from = s.previous;
  to = s.current;
  return true;
}

PoseHistory::Pose PoseHistory::DrawPose(const Object& o, float alpha) const {
  Pose from, to, now;
  if (!Gliding(o, from, to, now)) return PoseOf(o);
  return {glm::mix(from.position, to.position, alpha), glm::slerp(from.rotation, to.rotation, alpha)};
}

Mat4 PoseHistory::DrawMatrix(const Object& o, float alpha) const {
  Mat4 world = o.GetTransform().WorldMatrix();
  Pose from, to, now;
  if (!Gliding(o, from, to, now)) return world;
  const Pose drawn{glm::mix(from.position, to.position, alpha),
                   glm::slerp(from.rotation, to.rotation, alpha)};
  if (Same(now, drawn)) return world;
  return glm::translate(Mat4(1), drawn.position) *
         glm::mat4_cast(drawn.rotation * glm::conjugate(now.rotation)) *
         glm::translate(Mat4(1), -now.position) * world;
}

}  // namespace corvane
