#include "platform/render/pose_history.h"

#include <algorithm>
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

}  // namespace

namespace {

/// An object above the one being visited: its world matrix and rotation are multiplied out only when
/// something below it changed and needs them, and then once for all its children.
struct Above {
  const Above* up;
  const Transform& transform;
  mutable std::optional<Mat4> world;
  mutable std::optional<Quat> rotation;

  const Mat4& World() const {
    if (!world) world = up ? up->World() * transform.LocalMatrix() : transform.LocalMatrix();
    return *world;
  }
  const Quat& Rotation() const {
    if (!rotation) rotation = up ? up->Rotation() * transform.LocalRotation() : transform.LocalRotation();
    return *rotation;
  }
};

}  // namespace

void PoseHistory::LateFrame(float) {
  ++frame_;
  const bool stepped = engine_.FixedTime() != lastFixedTime_;
  lastFixedTime_ = engine_.FixedTime();
  // The pose of an object under `up`, multiplied from the root down, which gives the same floats as
  // Transform::Position and Rotation, bit for bit.
  auto poseUnder = [](const Transform& t, const Above* up) {
    if (!up) return Pose{t.LocalPosition(), t.LocalRotation()};
    return Pose{Vec3(up->World() * Vec4(t.LocalPosition(), 1)), up->Rotation() * t.LocalRotation()};
  };
  // `changed` is the newest change of the object's transform or of any above it: while it reads what
  // the track last saw, the object stands where it stood, and its pose is not worked out again.
  std::size_t visited = 0;
  auto record = [&](const Object& o, const Above* up, std::uint64_t changed) {
    if (visited == hints_.size()) hints_.push_back(0);
    auto [track, added] = tracks_.FindOrAdd(o.Id(), hints_[visited++]);
    Track& t = *track;
    if (added || t.seenFrame < frame_ - 1) {
      // New, or back after being hidden: nothing to glide from.
      const Pose now = poseUnder(o.GetTransform(), up);
      t = Track{now, now, now, frame_};
      t.changed = changed;
      return;
    }
    if (t.seenFrame == frame_) return;  // an object with several drawn parts
    if (changed != t.changed) {
      const Pose now = poseUnder(o.GetTransform(), up);
      if (!stepped && !Same(now, t.last)) t.movedWithoutStep = frame_;
      t.last = now;
      t.changed = changed;
    }
    if (stepped) {
      t.previous = t.current;
      t.current = t.last;
      t.stepped = true;
    }
    t.seenFrame = frame_;
  };
  // A walk down each shown tree from its root: a hidden subtree (a pooled copy waiting) is passed in one
  // step, without looking at what it holds.
  auto visit = [&](auto& self, const Object& o, const Above* up, std::uint64_t changedAbove) -> void {
    const Transform& t = o.GetTransform();
    const std::uint64_t changed = std::max(t.Changed(), changedAbove);
    if (!o.IsDestroyed() && o.HasDrawnPart()) record(o, up, changed);
    if (t.Children().empty()) return;
    const Above here{up, t, std::nullopt, std::nullopt};
    for (const Object* child : t.Children())
      if (child->ActiveSelf()) self(self, *child, &here, changed);
  };
  auto visitScene = [&](const Scene& scene) {
    for (const auto& o : scene.Objects())
      if (!o->Parent() && o->ActiveSelf()) visit(visit, *o, nullptr, 0);
  };
  visitScene(engine_.PersistentScene());
  for (const Scene* scene : engine_.Scenes()) visitScene(*scene);
  // Objects that went away leave their tracks; they are swept now and then.
  if (frame_ % 256 == 0) tracks_.KeepOnly([this](const Track& t) { return t.seenFrame >= frame_ - 1; });
}

std::size_t PoseHistory::Tracks::Probe(int id) const {
  // Fibonacci hashing spreads the ids, which are handed out one after another, over the whole table.
  const std::size_t mask = slots_.size() - 1;
  std::size_t i =
      static_cast<std::size_t>(
          (static_cast<std::uint64_t>(static_cast<std::uint32_t>(id)) * 0x9E3779B97F4A7C15ull) >> 32) &
      mask;
  while (slots_[i].used && slots_[i].id != id) i = (i + 1) & mask;
  return i;
}

std::pair<PoseHistory::Track*, bool> PoseHistory::Tracks::FindOrAdd(int id) {
  // Kept at most half full, so that a probe is short; the table doubles and every track moves.
  if ((used_ + 1) * 2 > slots_.size())
    Refill(std::max<std::size_t>(64, slots_.size() * 2), [](const Track&) { return true; });
  Slot& s = slots_[Probe(id)];
  if (s.used) return {&s.track, false};
  s = Slot{id, true, Track{}};
  ++used_;
  return {&s.track, true};
}

const PoseHistory::Track* PoseHistory::Tracks::Find(int id) const {
  if (slots_.empty()) return nullptr;
  const Slot& s = slots_[Probe(id)];
  return s.used ? &s.track : nullptr;
}

const PoseHistory::Track* PoseHistory::Gliding(const Object& o, Pose& now) const {
  // What the track alone tells is asked first: most drawn objects stand still, and are then drawn
  // where they stand without their pose being multiplied out.
  const Track* t = tracks_.Find(o.Id());
  if (!t || t->seenFrame != frame_ || !t->stepped || frame_ - t->movedWithoutStep <= kFrameMoverMemory ||
      Same(t->previous, t->current) || glm::distance(t->previous.position, t->current.position) > kMaxGlide)
    return nullptr;
  // While nothing at or above the object changed since the walk took `last`, it stands there, bit for
  // bit, and its pose is not multiplied out again.
  now = o.GetTransform().WorldChanged() == t->changed ? t->last : PoseOf(o);
  return Same(now, t->current) ? t : nullptr;
}

PoseHistory::Pose PoseHistory::DrawPose(const Object& o, float alpha) const {
  Pose now;
  const Track* t = Gliding(o, now);
  if (!t) return PoseOf(o);
  return {glm::mix(t->previous.position, t->current.position, alpha),
          glm::slerp(t->previous.rotation, t->current.rotation, alpha)};
}

Mat4 PoseHistory::DrawMatrix(const Object& o, float alpha) const {
  Mat4 world = o.GetTransform().WorldMatrix();
  Pose now;
  const Track* t = Gliding(o, now);
  if (!t) return world;
  const Pose drawn{glm::mix(t->previous.position, t->current.position, alpha),
                   glm::slerp(t->previous.rotation, t->current.rotation, alpha)};
  if (Same(now, drawn)) return world;
  return glm::translate(Mat4(1), drawn.position) *
         glm::mat4_cast(drawn.rotation * glm::conjugate(now.rotation)) *
         glm::translate(Mat4(1), -now.position) * world;
}

}  // namespace corvane
