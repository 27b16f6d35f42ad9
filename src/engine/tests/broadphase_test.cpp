#include "engine/physics/detail/broadphase.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace corvane::detail {
namespace {

/// Notes the proxies a walk hands over, in order, by the number each was made with.
struct Record : btBroadphaseRayCallback {
  std::vector<int> seen;
  Record(const btVector3& from, const btVector3& to) {
    btVector3 d = to - from;
    btVector3 dir = d.fuzzyZero() ? btVector3(0, 0, 0) : d.normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = dir.dot(d);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    seen.push_back(static_cast<int>(reinterpret_cast<std::intptr_t>(proxy->m_clientObject)));
    return true;
  }
};

/// Bullet's broad phase and ours, given the same boxes, moves and steps.
struct Twins {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDispatcher* none = &dispatcher;
  btDbvtBroadphase bullet;
  Broadphase ours;
  std::vector<btBroadphaseProxy*> bulletProxies, ourProxies;

  ~Twins() {
    for (btBroadphaseProxy* p : bulletProxies) bullet.destroyProxy(p, none);
    for (btBroadphaseProxy* p : ourProxies) ours.destroyProxy(p, none);
  }

  void Add(btVector3 lo, btVector3 hi) {
    void* id = reinterpret_cast<void*>(static_cast<std::intptr_t>(bulletProxies.size() + 1));
    bulletProxies.push_back(bullet.createProxy(lo, hi, BOX_SHAPE_PROXYTYPE, id, 1, -1, none));
    ourProxies.push_back(ours.createProxy(lo, hi, BOX_SHAPE_PROXYTYPE, id, 1, -1, none));
  }
  void Move(std::size_t i, btVector3 lo, btVector3 hi) {
    bullet.setAabb(bulletProxies[i], lo, hi, none);
    ours.setAabb(ourProxies[i], lo, hi, none);
  }
  void Step() {
    bullet.calculateOverlappingPairs(none);
    ours.calculateOverlappingPairs(none);
  }
  /// The proxies each walk hands over for one ray, or for a box of `lo`..`hi` about its points.
  void Expect(btVector3 from, btVector3 to, btVector3 lo = {0, 0, 0}, btVector3 hi = {0, 0, 0}) {
    Record a(from, to), b(from, to);
    bullet.rayTest(from, to, a, lo, hi);
    ours.rayTest(from, to, b, lo, hi);
    ASSERT_EQ(a.seen, b.seen) << "from " << from.x() << " " << from.y() << " " << from.z() << " to " << to.x()
                              << " " << to.y() << " " << to.z();
    ++cast;
    if (!a.seen.empty()) ++found;
  }
  /// The proxies each walk hands over for the boxes that meet one.
  void ExpectBox(btVector3 lo, btVector3 hi) {
    Record a(lo, hi), b(lo, hi);
    bullet.aabbTest(lo, hi, a);
    ours.aabbTest(lo, hi, b);
    ASSERT_EQ(a.seen, b.seen);
    ++cast;
    if (!a.seen.empty()) ++found;
  }
  int cast = 0, found = 0;
};

// A long track of tiles (coplanar tops, shared edges) with props on it, some of which move and rest
// between steps, so that both trees are reshaped and boxes pass between them. Rays start on faces and
// edges, run along axes and across, are of no length, and sweep boxes; boxes are looked up too.
TEST(Broadphase, HandsOverWhatBulletsWalkDoesInItsOrder) {
  Twins t;
  std::mt19937 random(7);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  for (int i = 0; i < 120; ++i) {
    const float x = static_cast<float>(i % 6) * 4, z = static_cast<float>(i / 6) * 4;
    t.Add({x, -1, z}, {x + 4, 0, z + 4});
  }
  std::vector<btVector3> corners;
  for (int i = 0; i < 150; ++i) {
    btVector3 lo(uniform(-2, 26), uniform(0, 3), uniform(-2, 82));
    btVector3 hi = lo + btVector3(uniform(0.1f, 3), uniform(0.1f, 3), uniform(0.1f, 3));
    t.Add(lo, hi);
    corners.push_back(lo);
    corners.push_back(hi);
  }
  auto point = [&] {
    if (random() % 3 == 0) return corners[random() % corners.size()];
    return btVector3(uniform(-5, 30), uniform(-3, 6), uniform(-5, 85));
  };
  for (int round = 0; round < 30; ++round) {
    for (int i = 0; i < 200; ++i) {
      const btVector3 from = point();
      switch (random() % 7) {
        case 6:
          t.ExpectBox(from, from + btVector3(uniform(0, 4), uniform(0, 4), uniform(0, 4)));
          break;
        case 0:
          t.Expect(from, from - btVector3(0, uniform(0.5f, 8), 0));
          break;
        case 1:
          t.Expect(from, from);
          break;
        case 2: {
          btVector3 to = from;
          to[static_cast<int>(random() % 3)] += uniform(-20, 20);
          t.Expect(from, to);
          break;
        }
        case 3: {
          const btVector3 half(uniform(0.1f, 1), uniform(0.1f, 1), uniform(0.1f, 1));
          t.Expect(from, point(), -half, half);
          break;
        }
        default:
          t.Expect(from, point());
      }
    }
    // Props move by a little (within their boxes' margins), by a lot, or rest.
    for (std::size_t i = 120; i < t.bulletProxies.size(); i += 1 + random() % 4) {
      btVector3 shift(uniform(-1, 1), uniform(-0.2f, 0.2f), uniform(-1, 1));
      if (random() % 5 == 0) shift *= 20;
      const btBroadphaseProxy* p = t.bulletProxies[i];
      t.Move(i, p->m_aabbMin + shift, p->m_aabbMax + shift);
    }
    t.Step();
  }
  // Many casts met something, so the order was held to.
  EXPECT_GT(t.found, t.cast / 3);
}

}  // namespace
}  // namespace corvane::detail
