#pragma once

#include "games/vehicles/kartphysics/kart.h"

namespace corvane {

/// The shape of a kart's body: where its four wheels sit and how far their rays reach.
struct KartRigShape {
  float halfTrack = 0.7f;   // wheels this far left and right of the centre
  float wheelBase = 1.1f;   // front and back wheels this far ahead and behind
  float suspension = 1.0f;  // ray length
  float wheelRadius = 0.35f;
  Vec3 colliderSize{1.5f, 0.5f, 2.4f};
  float colliderHeight = 0.2f;  // the box's centre above the wheels' rest points
  float mass = 1;
};

/// The parts of a kart made by MakeKart.
struct KartRig {
  Object* root = nullptr;
  Kart* kart = nullptr;
  Rigidbody* body = nullptr;
  Object* rotator = nullptr;
  Object* visualHolder = nullptr;
  BoxCollider* collider = nullptr;
  KartWheel* wheels[4]{};
};

/// A kart at a place: a body with frozen rotation, the rotator that the rules turn (with the box that
/// makes it solid), the drawn holder under it, and four wheels with their drawn wheels. The kart is
/// created inside this call, so it sits frozen for 0.2 s and then waits paused for its game.
KartRig MakeKart(Scene& scene, const std::string& name, Vec3 at, const KartRigShape& shape = {},
                 const std::function<void(Kart&)>& tune = {});

/// Freezes a kart's body on every axis and stops it (a crash, a pause), or lets it move again with its
/// rotation still frozen.
void FreezeKartBody(Rigidbody& body, bool frozen);

}  // namespace corvane
