#include "games/arcade/joust/joust_look.h"

#include "core/corvane_helper.h"
#include "engine/render/components.h"
#include "engine/scene/engine.h"

#include <algorithm>
#include <cmath>

namespace corvane {

void JoustBlink::Update() {
  const bool on = std::fmod(GetEngine().Time() * hertz, 1.0) < 0.6;
  for (Object* child : GetObject().GetTransform().Children()) child->SetActive(on);
}

void JoustRecoveryPrompt::Update() {
  const bool on = pointer && pointer->ActiveSelf();
  for (Object* child : GetObject().GetTransform().Children())
    if (child->ActiveSelf() != on) child->SetActive(on);
}

void JoustHeartsAnchor::Start() {
  const Vec3 corner = CorvaneHelper::GetWorldPosition(GetEngine(), 0, 0);
  Transform& t = GetObject().GetTransform();
  const Vec3 p = t.Position();
  t.SetPosition({corner.x + 0.7f, p.y, p.z});
}

}  // namespace corvane
