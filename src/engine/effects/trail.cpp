#include "engine/effects/trail.h"

#include "engine/physics/colliders.h"
#include "engine/scene/engine.h"

#include <algorithm>

namespace corvane {

// ---- Trail ----

float TrailRenderer::WidthAt(float age) const {
  return math::Lerp(startWidth, endWidth, time > 0 ? age / time : 1.0f);
}

Color TrailRenderer::ColorAt(float age) const {
  return Lerp(startColor, endColor, time > 0 ? age / time : 1.0f);
}

void TrailRenderer::LateUpdate() {
  auto& points = run_.points;
  const float dt = GetEngine().DeltaTime();
  for (Point& p : points) p.age += dt;
  // The place where the object is now stays young until the object has moved on from it.
  if (!points.empty()) points.back().age = emitting ? 0 : points.back().age;
  std::erase_if(points, [this](const Point& p) { return p.age >= time; });
  if (!emitting) return;
  const Vec3 here = GetTransform().Position();
  const bool movedOn =
      points.size() < 2 || glm::distance(points[points.size() - 2].position, here) >= minVertexDistance;
  // The head follows the object; once far enough from the place before it, it stays there and a new
  // head goes on from it.
  if (!points.empty()) points.back().position = here;
  if (movedOn) points.push_back({here, 0});
}

// ---- Blob shadow ----

void BlobShadow::Start() {
  Object& patch = GetScene().Create(GetObject().Name() + " shadow");
  auto& sprite = patch.Add<SpriteRenderer>();
  sprite.texture = std::string(kSoftDotTexture);
  sprite.sortingOrder = sortingOrder;
  patch_ = patch.GetHandle();
  LateUpdate();
}

void BlobShadow::LateUpdate() {
  Object* patch = patch_.Get();
  if (!patch) return;
  const Vec3 from = GetTransform().Position();
  const double stepped = GetEngine().FixedTime();
  const bool same =
      cast_ && stepped == castAt_ && from == castFrom_ && maxHeight == castHeight_ && groundMask == castMask_;
  if (!same) {
    const Object& self = GetObject();
    auto mine = [&self](const Collider& c) {
      for (const Object* o = &c.GetObject(); o; o = o->Parent())
        if (o == &self) return true;
      return false;
    };
    // The ground as the last step left it: a patch a frame behind a moving floor is not seen, and
    // casting against it costs no pass over the world's poses, which each patch moved before would call
    // for.
    Physics& physics = Physics::Of(GetEngine());
    SolidQueries solid(physics);  // triggers are skipped below all the same
    ground_.reset();
    for (const RaycastHit& hit : physics.RaycastAllAsStepped(from, {0, -1, 0}, maxHeight, groundMask))
      if (!hit.collider->IsTrigger() && !mine(*hit.collider)) {
        ground_ = Ground{hit.point, hit.normal, hit.distance};
        break;
      }
    cast_ = true;
    castFrom_ = from;
    castAt_ = stepped;
    castHeight_ = maxHeight;
    castMask_ = groundMask;
  }
  const std::optional<Ground>& ground = ground_;
  if (!ground) {
    patch->SetActive(false);
    return;
  }
  patch->SetActive(true);
  const float height = math::Clamp01(ground->distance / maxHeight);
  Transform& t = patch->GetTransform();
  t.SetPosition(ground->point + ground->normal * lift);
  // Lies on the ground: the picture's face (its -z) turned to the ground's normal.
  Vec3 normal = math::Normalized(ground->normal);
  Vec3 facing{0, 0, -1};
  Vec3 across = glm::cross(facing, normal);
  float cosine = glm::dot(facing, normal);
  t.SetRotation(cosine < -0.9999f ? math::AngleAxis(180, math::kUp)
                                  : glm::normalize(Quat(1 + cosine, across.x, across.y, across.z)));
  auto* sprite = patch->Get<SpriteRenderer>();
  const float across_ = size * (1 - 0.5f * height);
  sprite->size = {across_, across_};
  sprite->tint = color.WithAlpha(color.a * (1 - height));
  sprite->sortingOrder = sortingOrder;
}

void BlobShadow::OnDisable() {
  if (Object* patch = patch_.Get()) patch->SetActive(false);
}

void BlobShadow::OnDestroy() {
  if (Object* patch = patch_.Get()) patch->Destroy();
}

// ---- Line between two objects ----

void LineBetween::LateUpdate() {
  auto* line = GetObject().Get<LineRenderer>();
  Object* a = from.Get();
  Object* b = to.Get();
  if (!line || !a || !b) return;
  line->worldSpace = true;
  line->points.resize(2);
  line->points[0] = a->GetTransform().Position();
  line->points[1] = b->GetTransform().Position();
}

}  // namespace corvane
