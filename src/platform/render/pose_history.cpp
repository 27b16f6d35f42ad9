#include "platform/render/pose_history.h"

#include "engine/render/components.h"

#include <glm/gtc/matrix_transform.hpp>

namespace corvane {

void PoseHistory::AfterFixedStep() {
  ++step_;
  auto record = [this](Object& o) {
    Snapshot& s = snapshots_[o.Id()];
    Pose now{o.GetTransform().Position(), o.GetTransform().Rotation()};
    s.previous = s.step == step_ - 1 ? s.current : now;
    s.current = now;
    s.step = step_;
  };
  for (MeshRenderer* m : engine_.FindComponents<MeshRenderer>()) record(m->GetObject());
  for (SpriteRenderer* s : engine_.FindComponents<SpriteRenderer>()) record(s->GetObject());
  // Objects that went away leave their entries; they are swept now and then.
  if (step_ % 256 == 0)
    std::erase_if(snapshots_, [this](const auto& kv) { return kv.second.step < step_ - 1; });
}

Mat4 PoseHistory::DrawMatrix(const Object& o, float alpha) const {
  const Transform& t = o.GetTransform();
  Mat4 world = t.WorldMatrix();
  auto it = snapshots_.find(o.Id());
  if (it == snapshots_.end() || it->second.step != step_) return world;
  const Snapshot& s = it->second;
  if (Vec3(world[3]) != s.current.position || t.Rotation() != s.current.rotation) return world;
  if (glm::distance(s.previous.position, s.current.position) > kMaxGlide) return world;
  if (s.previous.position == s.current.position && s.previous.rotation == s.current.rotation) return world;
  Vec3 p = glm::mix(s.previous.position, s.current.position, alpha);
  Quat r = glm::slerp(s.previous.rotation, s.current.rotation, alpha);
  return glm::translate(Mat4(1), p) * glm::mat4_cast(r * glm::conjugate(s.current.rotation)) *
         glm::translate(Mat4(1), -s.current.position) * world;
}

}  // namespace corvane
