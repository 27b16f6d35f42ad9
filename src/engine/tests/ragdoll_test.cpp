/*
 * Runs real physics frames on small box worlds to check that joints hold their bodies and that a
 * ragdoll switches between an animated, standing figure and loose limbs. World supplies an engine
 * with one scene, and Figure builds a jointed body in it and lets the Ragdoll collect the limbs
 * once they are in place. The tests then change a state, step frames and compare positions in
 * world units, with tolerances because the joints are a little soft. Each figure test also checks
 * what must stay put, such as the waiting root or the figure that was cloned.
 */
#include "engine/physics/ragdoll.h"
#include "engine/animation/animator.h"
#include "engine/scene/engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace corvane {
namespace {

struct World {
  Engine engine;
  // Filled by a call on engine, so engine has to be declared before it: members are initialised in
  // that order.
  Scene& scene = engine.LoadSceneNow("Test");

  // The place is given in world space even under a parent, which lets Figure lay out its limbs
  // without adding up offsets.
  Object& Box(const std::string& name, Vec3 at, Vec3 size, Object* parent = nullptr) {
    Object& o = scene.Create(name, parent);
    o.GetTransform().SetPosition(at);
    o.Add<BoxCollider>().size = size;
    return o;
  }
  Object& Floor() {
    // One unit thick and centred at -0.5, so its top lies at y 0; it runs from z -10 to 50,
    // leaving room for thrown figures.
    Object& floor = Box("floor", {0, -0.5f, 20}, {20, 1, 60});
    return floor;
  }
};

// Angle of the bar's centre around the pivot in the x-y plane, 0 when it hangs straight down and
// positive towards +x. A centre at (1, -1) from the pivot gives atan2(1, 1), which is 45 degrees.
float HingeAngle(const Object& bar, Vec3 pivot) {
  Vec3 down = bar.GetTransform().Position() - pivot;
  return glm::degrees(std::atan2(down.x, -down.y));
}

TEST(Joints, EachKindHoldsItsBodiesAtTheAnchorWithinItsLimits) {
  // A bar hangs from the world at its top and is knocked sideways, hard.
  struct Case {
    JointKind kind;
    float lowest, highest;  // the swing seen, degrees from straight down
  } cases[] = {
      {JointKind::Hinge, -35, 35},  // limits of 30 either way, a little soft
      {JointKind::Cone, -35, 35},   // a swing of 30
      {JointKind::Fixed, -1, 1},
  };
  for (const Case& c : cases) {
    World w;
    Object& bar = w.Box("bar", {0, -1, 0}, {0.2f, 2, 0.2f});
    auto& joint = bar.Add<Joint>();
    joint.kind = c.kind;
    // In the bar's own space: its centre is at y -1 and it is 2 long, so this is its top end, at
    // the world's origin.
    joint.anchor = {0, 1, 0};
    // The hinge turns about z, which keeps the swing in the plane HingeAngle measures; the cone's
    // axis runs along the bar, so its swing is measured away from hanging.
    joint.axis = c.kind == JointKind::Cone ? Vec3(0, 1, 0) : Vec3(0, 0, 1);
    joint.lowAngle = -30;
    joint.highAngle = 30;
    joint.swing = 30;
    auto& body = bar.Add<Rigidbody>();
    // The joint was added before the body it needs, so it has to take hold when the body arrives.
    EXPECT_TRUE(joint.IsHolding());
    // Sets speed regardless of mass: 8 units a second, enough to drive the bar into its limit.
    body.AddForce({8, 0, 0}, ForceMode::VelocityChange);
    float lowest = 0, highest = 0, drift = 0;
    for (int i = 0; i < 120; ++i) {
      w.engine.RunFrames(1);
      float angle = HingeAngle(bar, {0, 0, 0});
      lowest = std::min(lowest, angle);
      highest = std::max(highest, angle);
      // The anchored end should never leave the origin, so its distance from there is how far the
      // joint has given way.
      Vec3 top = bar.GetTransform().TransformPoint({0, 1, 0});
      drift = std::max(drift, glm::length(top));
    }
    int kind = static_cast<int>(c.kind);
    EXPECT_GE(lowest, c.lowest) << kind;
    EXPECT_LE(highest, c.highest) << kind;
    if (c.kind != JointKind::Fixed) {
      // For 35 this asks for more than 24.5 degrees, so a joint that froze the bar would fail here
      // although it stays inside the limits.
      EXPECT_GT(highest, c.highest * 0.7f) << kind;  // it swung as far as it may
    }
    EXPECT_LT(drift, 0.08f) << kind;
    EXPECT_NEAR(bar.GetTransform().Position().z, 0, 0.05f) << kind;
  }
}

TEST(Joints, LetGoWhileABodyIsAwayHoldAgainWhenItIsBackAndNeverHoldToTheWorldForAGoneBody) {
  World w;
  // Without gravity the ball moves because of the weld or not at all.
  Physics::Of(w.engine).SetGravity({0, 0, 0});
  Object& post = w.Box("post", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  auto& carrier = post.Add<Rigidbody>();
  carrier.SetKinematic(true);
  Object& ball = w.Box("ball", {1, 0, 0}, {0.5f, 0.5f, 0.5f});
  auto& joint = ball.Add<Joint>();
  joint.kind = JointKind::Fixed;
  joint.connectedBody = carrier.GetHandle<Rigidbody>();
  ball.Add<Rigidbody>();
  ASSERT_TRUE(joint.IsHolding());

  // The carrier moves by its transform and the welded ball comes along, one unit to its right.
  for (int i = 0; i < 50; ++i) {
    post.GetTransform().SetPosition({0, 0, 0.04f * static_cast<float>(i)});
    w.engine.RunFrames(1);
  }
  // Some frames without a move let the ball catch up with the carrier's last step before they are
  // compared.
  w.engine.RunFrames(6);
  EXPECT_NEAR(ball.GetTransform().Position().z, post.GetTransform().Position().z, 0.05f);
  EXPECT_NEAR(ball.GetTransform().Position().x, 1, 0.05f);

  // Away, it lets go; back, it holds where it was first made, and even a settings change keeps it.
  carrier.SetEnabled(false);
  EXPECT_FALSE(joint.IsHolding());
  carrier.SetEnabled(true);
  // The settings change comes right after the return, so it must not drop the joint or make it
  // anew at another offset.
  carrier.SetMass(3);
  EXPECT_TRUE(joint.IsHolding());

  // Gone, it holds nothing rather than pinning the ball to the world.
  const float postZ = post.GetTransform().Position().z;
  post.Destroy();
  // Destroy takes effect at the end of a frame, so the joint learns of the loss after frames have
  // run.
  w.engine.RunFrames(2);
  EXPECT_FALSE(joint.IsHolding());
  ball.Get<Rigidbody>()->SetVelocity({0, 0, 5});
  // Half a second at 5 units a second is 2.5 units, past the 2 asked for below; a ball pinned to
  // the world would stay near postZ.
  w.engine.RunSeconds(0.5);
  EXPECT_GT(ball.GetTransform().Position().z, postZ + 2);
}

/// A small figure: hips on the root, a head on a cone and two shins on hinges, standing on a capsule.
struct Figure {
  Object* root;
  Ragdoll* ragdoll;
  Animator* animator;
  CapsuleCollider* main;
  Object *hips, *head;

  // Places every part in world space around the point between the feet. Hips, head and two shins
  // get a Rigidbody of their own and make up the four limbs; Collect comes last, when all of them
  // and their joints exist.
  Figure(World& w, Vec3 at) {
    root = &w.scene.Create("figure");
    root->GetTransform().SetPosition(at);
    main = &root->Add<CapsuleCollider>();
    main->radius = 0.3f;
    main->height = 1.8f;
    // A height of 1.8 centred at 0.9 puts the capsule's foot at y 0, the top of the floor.
    main->SetCenter({0, 0.9f, 0});
    root->Add<Rigidbody>().SetConstraints(kFreezeRotation);
    animator = &root->Add<Animator>();
    hips = &w.Box("hips", at + Vec3(0, 1.0f, 0), {0.5f, 0.4f, 0.3f}, root);
    hips->Add<Rigidbody>().SetMass(3);
    head = &w.scene.Create("head", hips);
    head->GetTransform().SetPosition(at + Vec3(0, 1.55f, 0));
    head->Add<SphereCollider>().radius = 0.2f;
    auto& neck = head->Add<Joint>();
    neck.kind = JointKind::Cone;
    neck.axis = {0, 1, 0};
    // The head at 1.55 less 0.3 gives a neck at 1.25, which is 0.25 above the centre of the hips;
    // the falling test measures the gap between these two points.
    neck.anchor = {0, -0.3f, 0};
    neck.connectedBody = hips->Get<Rigidbody>()->GetHandle<Rigidbody>();
    head->Add<Rigidbody>();
    for (float side : {-0.15f, 0.15f}) {
      Object& shin =
          w.Box(side < 0 ? "left shin" : "right shin", at + Vec3(side, 0.45f, 0), {0.15f, 0.7f, 0.15f}, hips);
      auto& knee = shin.Add<Joint>();
      knee.kind = JointKind::Hinge;
      knee.axis = {1, 0, 0};
      // The knee lies at 0.45 + 0.4 = 0.85, just inside the hips, whose lower face is at 0.8.
      knee.anchor = {0, 0.4f, 0};
      knee.connectedBody = hips->Get<Rigidbody>()->GetHandle<Rigidbody>();
      shin.Add<Rigidbody>();
    }
    ragdoll = &root->Add<Ragdoll>();
    ragdoll->mainCollider = main->GetHandle<Collider>();
    ragdoll->Collect();
  }
};

TEST(Ragdoll, StandsOnItsAnimationThenFallsAsJointedLimbsAndGetsUpInItsRestPose) {
  World w;
  w.Floor();
  Figure f(w, {0, 0, 0});
  std::set<std::string> touched;
  f.ragdoll->LimbContacted.Subscribe(
      [&](const LimbContact& c) { touched.insert(c.limb->Name() + " " + c.other->GetObject().Name()); });
  Object& marker = w.Box("marker", {0, 0.2f, 3}, {6, 0.4f, 1});
  // A trigger stops nothing, so the figure flies through, yet touching it must be reported like
  // touching the floor.
  marker.Get<BoxCollider>()->SetTrigger(true);

  // The whole standing state, checked before the fall and again after getting up. The ASSERT
  // inside leaves just this lambda, not the test.
  auto up = [&] {
    EXPECT_FALSE(f.ragdoll->IsRagdoll());
    EXPECT_TRUE(f.animator->Enabled());
    EXPECT_TRUE(f.main->Enabled());
    EXPECT_FALSE(f.root->Get<Rigidbody>()->IsKinematic());
    ASSERT_EQ(f.ragdoll->Limbs().size(), 4u);
    for (Rigidbody* limb : f.ragdoll->Limbs()) EXPECT_TRUE(limb->IsKinematic()) << limb->GetObject().Name();
    for (Collider* c : f.ragdoll->LimbColliders()) EXPECT_FALSE(c->Enabled()) << c->GetObject().Name();
  };
  up();
  w.engine.RunSeconds(0.5);  // stands on its capsule, the limbs carried along
  EXPECT_NEAR(f.hips->GetTransform().Position().y, 1.0f, 0.05f);
  // The limbs' colliders are off while it stands, so no limb may report a contact.
  EXPECT_TRUE(touched.empty());

  f.ragdoll->SetRagdoll(true);
  // Follows SetRagdoll because until then the limbs are kinematic and carried by the animation.
  f.ragdoll->PushLimbs({0, 4, 8});
  EXPECT_FALSE(f.animator->Enabled());
  EXPECT_FALSE(f.main->Enabled());
  EXPECT_TRUE(f.root->Get<Rigidbody>()->IsKinematic());
  for (Rigidbody* limb : f.ragdoll->Limbs()) EXPECT_FALSE(limb->IsKinematic());
  for (Collider* c : f.ragdoll->LimbColliders()) EXPECT_TRUE(c->Enabled());
  float neck = 0;
  for (int i = 0; i < 150; ++i) {
    w.engine.RunFrames(1);
    Vec3 joint = f.head->GetTransform().TransformPoint({0, -0.3f, 0});
    Vec3 onHips = f.hips->GetTransform().TransformPoint({0, 0.25f, 0});
    // Keeps the widest gap seen between the two ends of the neck over all frames, so a head that
    // tears off and comes back is noticed too.
    neck = std::max(neck, glm::length(joint - onHips));
  }
  EXPECT_LT(neck, 0.1f);  // the head stays on
  EXPECT_GT(f.hips->GetTransform().Position().z, 3) << f.hips->GetTransform().Position().y;
  EXPECT_LT(f.hips->GetTransform().Position().y, 0.8f);              // down on the floor
  EXPECT_LT(glm::length(f.root->GetTransform().Position()), 1e-3f);  // the standing body waits
  EXPECT_TRUE(std::any_of(touched.begin(), touched.end(),
                          [](const std::string& s) { return s.ends_with(" floor"); }));
  EXPECT_TRUE(std::any_of(touched.begin(), touched.end(),
                          [](const std::string& s) { return s.ends_with(" marker"); }));

  f.ragdoll->SetRagdoll(false);
  up();
  // No frame has run since the switch, so the rest pose must be back within the SetRagdoll call
  // itself.
  EXPECT_NEAR(glm::distance(f.hips->GetTransform().Position(), Vec3(0, 1.0f, 0)), 0, 1e-4f);
  EXPECT_NEAR(glm::distance(f.head->GetTransform().Position(), Vec3(0, 1.55f, 0)), 0, 1e-4f);
  w.engine.RunSeconds(0.5);
  EXPECT_NEAR(f.hips->GetTransform().Position().y, 1.0f, 0.05f);
}

TEST(Ragdoll, AClonedFigureHoldsToItsOwnLimbsAndFallsAlone) {
  World w;
  w.Floor();
  Figure f(w, {0, 0, 0});
  w.engine.RunFrames(2);
  Object& copy = w.engine.Clone(*f.root);
  copy.GetTransform().SetPosition({3, 0, 0});
  auto* ragdoll = copy.Get<Ragdoll>();
  ASSERT_TRUE(ragdoll);
  std::vector<std::string> touched;
  ragdoll->LimbContacted.Subscribe([&](const LimbContact& c) { touched.push_back(c.limb->Name()); });
  for (Rigidbody* limb : ragdoll->Limbs()) {
    EXPECT_EQ(&limb->GetObject().GetScene(), &w.scene);
    // The search goes up from the limb, so finding the first figure's ragdoll would mean the copy
    // had collected limbs it doesn't own.
    EXPECT_NE(limb->GetObject().GetInParent<Ragdoll>(), f.ragdoll) << "a limb of the original";
  }
  for (Joint* joint : copy.GetAllInChildren<Joint>()) {
    ASSERT_TRUE(joint->connectedBody);
    // The handles must point into the copied hierarchy; otherwise the copy's shins and head would
    // hang on the first figure's hips.
    EXPECT_EQ(joint->connectedBody->GetObject().GetInParent<Ragdoll>(), ragdoll);
    EXPECT_TRUE(joint->IsHolding());
  }
  ragdoll->SetRagdoll(true);
  ragdoll->PushLimbs({0, 4, 8});
  w.engine.RunSeconds(2);
  EXPECT_GT(copy.FindDescendant("hips")->GetTransform().Position().z, 3);
  EXPECT_FALSE(touched.empty());
  EXPECT_FALSE(f.ragdoll->IsRagdoll());
  EXPECT_NEAR(f.hips->GetTransform().Position().z, 0, 0.05f);  // the original stood still
}

TEST(Ragdoll, AHarderKickCarriesItFartherAndALockedAxisHolds) {
  // Throws a new figure in a world of its own, so runs can't influence each other, and returns
  // where the hips are after 3 seconds. The locks go on after the limbs are let go and before the
  // push, so the push already meets them.
  auto landing = [](Vec3 push, unsigned locks) {
    World w;
    w.Floor();
    Figure f(w, {0, 0, 0});
    f.ragdoll->SetRagdoll(true);
    for (Rigidbody* limb : f.ragdoll->Limbs()) limb->SetConstraints(locks);
    f.ragdoll->PushLimbs(push);
    w.engine.RunSeconds(3);
    return f.hips->GetTransform().Position();
  };
  Vec3 soft = landing({0, 7, 15}, kFreezeNone), hard = landing({0, 15, 34}, kFreezeNone);
  EXPECT_GT(hard.z, soft.z + 2);
  Vec3 locked = landing({5, 7, 15}, kFreezePositionX);
  EXPECT_NEAR(locked.x, 0, 1e-3f);
  // The same push without the lock must carry it sideways; this shows that the locked run held
  // something back.
  EXPECT_GT(landing({5, 7, 15}, kFreezeNone).x, 1);
}

}  // namespace
}  // namespace corvane
