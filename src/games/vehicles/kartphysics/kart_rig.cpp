/*
 * Assembles a kart as a tree of objects: the body and Kart on the root, the rotator under it, and
 * the collider, visual holder and wheels carried by the rotator. The parts are linked to each
 * other before the root is switched on. The returned pointers refer to objects the scene created.
 */
#include "games/vehicles/kartphysics/kart_rig.h"

namespace corvane {

void FreezeKartBody(Rigidbody& body, bool frozen) {
  if (frozen) {
    // Speeds are cleared on freezing and not kept, so a released body starts from rest.
    body.SetVelocity(Vec3(0));
    body.SetAngularVelocity(Vec3(0));
    body.SetConstraints(kFreezeAll);
  } else {
    body.SetConstraints(kFreezeRotation);
  }
}

KartRig MakeKart(Scene& scene, const std::string& name, Vec3 at, const KartRigShape& shape,
                 const std::function<void(Kart&)>& tune) {
  KartRig rig;
  Object& root = scene.Create(name);
  // Inactive until the end, so the kart does not come alive before its rotator and wheels are set;
  // tune therefore sees a complete but inactive kart.
  root.SetActive(false);
  root.GetTransform().SetPosition(at);
  rig.root = &root;
  rig.body = &root.Add<Rigidbody>();
  rig.body->SetMass(shape.mass);
  rig.body->SetAngularDrag(0);
  Object& rotator = scene.Create("Rotator");
  rotator.SetParent(&root, false);
  rig.rotator = &rotator;
  rig.collider = &rotator.Add<BoxCollider>();
  rig.collider->size = shape.colliderSize;
  rig.collider->SetCenter({0, shape.colliderHeight, 0});
  rig.collider->SetMaterial({0, 0});
  Object& holder = scene.Create("VisualHolder");
  holder.SetParent(&rotator, false);
  rig.visualHolder = &holder;
  auto& kart = root.Add<Kart>();
  rig.kart = &kart;
  kart.rotator = &rotator;
  kart.visualHolder = &holder;
  // Order matters: the front pair comes first, and the loop makes indices 0 and 1 steer and 2 and
  // 3 drive. By default wheel 0 sits at (-0.7, 0, 1.1).
  const Vec3 places[4] = {{-shape.halfTrack, 0, shape.wheelBase},
                          {shape.halfTrack, 0, shape.wheelBase},
                          {-shape.halfTrack, 0, -shape.wheelBase},
                          {shape.halfTrack, 0, -shape.wheelBase}};
  for (int i = 0; i < 4; ++i) {
    Object& w = scene.Create(i < 2 ? "FrontWheel" : "BackWheel");
    w.SetParent(&rotator, false);
    w.GetTransform().SetLocalPosition(places[i]);
    auto& wheel = w.Add<KartWheel>();
    wheel.suspensionDistance = shape.suspension;
    wheel.radius = shape.wheelRadius;
    wheel.steerAmount = i < 2 ? 1.0f : 0.0f;
    wheel.driven = i >= 2;
    Object& drawn = scene.Create("Wheel");
    drawn.SetParent(&w, false);
    wheel.visualWheel = &drawn;
    rig.wheels[i] = &wheel;
    kart.wheels.push_back(&wheel);
  }
  if (tune) tune(kart);
  root.SetActive(true);
  return rig;
}

}  // namespace corvane
