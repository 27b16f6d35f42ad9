/*
 * Checks emitters, floating text, pools and drawn bounds by running a real Engine rather than
 * mocks. A test loads an empty scene, adds components, sets their fields, then advances time with
 * Frame or RunSeconds and reads the state back. Field values must be in place before the first
 * frame, since the expected counts start from there. Bounds are read straight after the transforms
 * change, with no frame run between.
 */
#include "engine/effects/particles.h"
#include "engine/render/components.h"
#include "engine/scene/engine.h"
#include "engine/scene/pool.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(Particles, CountsStayWithinTheLimitBurstsAreExactAndStoppedEmittersEmpty) {
  Engine engine;
  Scene& scene = engine.LoadSceneNow("Test");
  auto& flood = scene.Create("flood").Add<ParticleEmitter>();
  flood.rateOverTime = 5000;
  flood.maxParticles = 300;
  auto& pop = scene.Create("pop").Add<ParticleEmitter>();
  pop.rateOverTime = 0;
  pop.looping = false;
  pop.duration = 1;
  pop.startLifetime = {0.5f, 0.8f};
  // The second entry fires 5 particles at 0.5 s and 5 more 0.1 s later. With lifetimes of at most
  // 0.8 s, the last is gone by about 1.4 s, well inside the 120 frames below.
  pop.bursts = {{0, 12}, {0.5f, 5, 2, 0.1f}};
  pop.Play();
  // Bursts given after the emitter began playing on awake, as a builder that sets fields after Add does.
  auto& late = scene.Create("late").Add<ParticleEmitter>();
  late.rateOverTime = 0;
  late.looping = false;
  late.bursts = {{0, 7}};
  int peak = 0;
  for (int i = 0; i < 120; ++i) {
    engine.Frame();
    // Sampled after every frame, so a peak of exactly 300 shows both that the limit is reached and
    // that no frame ends above it.
    peak = std::max(peak, flood.ParticleCount());
    if (i == 0) {
      EXPECT_EQ(pop.ParticleCount(), 12);
      EXPECT_EQ(late.ParticleCount(), 7);
    }
  }
  EXPECT_EQ(peak, 300);
  EXPECT_FALSE(pop.IsPlaying());
  EXPECT_EQ(pop.ParticleCount(), 0);  // 12 + 5 + 5, all lived out
  flood.Stop();
  // flood never sets startLifetime, so this wait has to outlast the default one.
  engine.RunSeconds(5.1);
  EXPECT_FALSE(flood.IsAlive());
}

// Builds a fresh engine per call, so two runs share nothing but the seed. Positions are copied out
// by value because the emitter dies with the engine on return.
std::vector<Vec3> Sparks(std::uint64_t seed) {
  Engine engine;
  Object& o = engine.LoadSceneNow("Test").Create("sparks");
  o.GetTransform().SetPosition({1, 2, 3});
  auto& e = o.Add<ParticleEmitter>();
  e.seed = seed;
  e.space = SimulationSpace::World;
  e.shape = EmitterShape::Sphere;
  e.gravityModifier = 1;
  e.sizeOverLifetime = AnimationCurve::Line(0, 1, 1, 0);
  engine.RunSeconds(1);
  std::vector<Vec3> out;
  for (const auto& p : e.Particles()) out.push_back(e.WorldPosition(p));
  // The object stands at (1, 2, 3), yet the matrix is the identity: in World space the particles
  // are held in world coordinates already.
  EXPECT_EQ(e.ToWorld(), Mat4(1));
  // A copy takes the settings but neither the particles nor the place in the random sequence.
  auto& copy = *engine.Clone(o).Get<ParticleEmitter>();
  EXPECT_EQ(copy.ParticleCount(), 0);
  EXPECT_EQ(copy.rateOverTime, e.rateOverTime);
  return out;
}

TEST(Particles, TheSameSeedGivesTheSameParticles) {
  auto a = Sparks(3), b = Sparks(3), c = Sparks(4);
  // Two empty lists would compare equal and prove nothing.
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST(FloatingText, RisesThreeUnitsASecondFadesOutAndGoes) {
  Engine engine;
  Object& o = engine.LoadSceneNow("Test").Create("plus");
  auto& floating = o.Add<FloatingText>();
  floating.Show("+25");
  // Taken while the object lives. After the second wait the reference o may no longer be used, and
  // the handle is what tells that the object has gone.
  Handle<Object> handle = o.GetHandle();
  engine.RunSeconds(0.5);
  EXPECT_NEAR(o.GetTransform().Position().y, 1.5f, 0.06f);
  EXPECT_EQ(o.Get<WorldText>()->text, "+25");
  // Alpha falls linearly over 1.4 s: after 0.5 s it is 1 - 0.357 = 0.643. The next wait brings the
  // total to 1.45 s, just past the end.
  EXPECT_NEAR(o.Get<WorldText>()->color.a, 1 - 0.5f / 1.4f, 0.02f);
  engine.RunSeconds(0.95);
  EXPECT_FALSE(handle);
}

// Counts how often its object is enabled. A clone starts from its source's count, which the last
// check of the pool test relies on.
struct Showings : Copyable<Showings> {
  int enabled = 0;
  void OnEnable() override { ++enabled; }
};

TEST(Pool, CopiesStartHiddenShowOnGetGrowWhenAllAreOutAndHideOnRelease) {
  Engine engine;
  Scene& scene = engine.LoadSceneNow("Test");
  int built = 0;
  engine.RegisterTemplate("games/space", "Bullet", [&](Object& o) {
    ++built;
    o.Add<Showings>();
  });
  auto& pool = scene.Create("bullets").Add<Pool>();
  pool.Fill("games/space", "Bullet", 2);
  EXPECT_EQ(pool.Available(), 2);
  for (const auto& h : pool.Copies()) EXPECT_EQ(h->Get<Showings>()->enabled, 0);

  Object* a = pool.Get({1, 2, 0});
  Object* b = pool.Get();
  Object* c = pool.Get();
  // Fill built two; the third Get found none hidden and ran the template once more.
  EXPECT_EQ(built, 3);
  EXPECT_EQ(pool.Size(), 3);
  EXPECT_EQ(a->GetTransform().Position(), Vec3(1, 2, 0));
  EXPECT_TRUE(b->ActiveInHierarchy());
  pool.Release(*a);
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_EQ(pool.Get(), a);  // the hidden copy comes back before any new one
  EXPECT_EQ(a->Get<Showings>()->enabled, 2);
  c->Destroy();
  // The destroyed copy is out of the pool's count once a frame has run.
  engine.Frame();
  EXPECT_EQ(pool.Size(), 2);

  // Copies of a live object carry its current values.
  Object& proto = scene.Create("spark");
  proto.Add<Showings>().enabled = 7;
  auto& sparks = scene.Create("sparks").Add<Pool>();
  sparks.Fill(proto, 1);
  EXPECT_FALSE(sparks.Copies().front()->ActiveSelf());
  EXPECT_EQ(sparks.Get()->Get<Showings>()->enabled, 9);  // 7, shown once as a clone, once now
}

}  // namespace
}  // namespace corvane

#include "engine/render/bounds.h"
#include "engine/render/mesh.h"

namespace corvane {
namespace {

TEST(DrawnBounds, FollowATurnAtOnceWithoutARenderer) {
  Engine engine;
  engine.SetService(std::make_shared<MeshLibrary>());
  Scene& scene = engine.LoadSceneNow("Test");
  Object& plank = scene.Create("plank");
  auto& sprite = plank.Add<SpriteRenderer>();
  sprite.size = {4, 1};
  sprite.pivot = {0, 0.5f};
  plank.GetTransform().SetPosition({1, 0, 0});
  plank.GetTransform().SetEuler({0, 0, 90});
  Bounds b = WorldBounds(sprite);
  // Unturned, the sprite spans x 0 to 4 and y -0.5 to 0.5 around its pivot. The quarter turn makes
  // that x -0.5 to 0.5 and y 0 to 4, and the move by 1 puts the left edge at 0.5.
  EXPECT_NEAR(b.min.x, 0.5f, 1e-4f);
  EXPECT_NEAR(b.max.y, 4, 1e-4f);  // laid along y from the pivot up

  Object& crate = scene.Create("crate", &plank);
  crate.Add<MeshRenderer>().mesh = "cube";
  crate.GetTransform().SetLocalScale({2, 2, 2});
  auto all = DrawnBounds(plank);
  ASSERT_TRUE(all);
  EXPECT_GT(all->Size().z, 1.5f);  // the cube's depth joins the flat sprite
  crate.SetActive(false);
  // An inactive child no longer counts, so only the flat sprite's zero depth is left.
  EXPECT_NEAR(DrawnBounds(plank)->Size().z, 0, 1e-4f);
}

}  // namespace
}  // namespace corvane
