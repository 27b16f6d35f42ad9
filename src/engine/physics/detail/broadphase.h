#pragma once

// The 3D world's broad phase. Only the physics sources (and their tests) include this header, since
// Bullet's headers must not reach the rest of the engine.

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace corvane::detail {

/// The broad phase, with its walks of a ray (or of a swept box) and of a box through its two trees made
/// cheaper and kept as they were. Bullet's walk works out where the ray enters and leaves each node it looks
/// at, and the kart race's casts and sweeps look at about eighty nodes each, mostly far beside them or around
/// them. Here a node is first held against the box round the whole ray: one that lies clear of that box
/// is passed over, and one that holds the ray's start is gone into, in both cases by more than any
/// rounding of Bullet's own test could make up, so that its test would have decided the same; only the
/// nodes in between take that test. The nodes are walked in Bullet's order, so the bodies handed to the
/// callback are the ones Bullet's walk hands it, in the same order: the hits, and which of two at one
/// distance comes first, stay as they were, and so do the vehicles riding on them.
struct Broadphase : btDbvtBroadphase {
  void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& callback,
               const btVector3& aabbMin, const btVector3& aabbMax) override {
    Ray ray;
    ray.from = rayFrom;
    ray.inverse = callback.m_rayDirectionInverse;
    ray.signs = callback.m_signs;
    ray.lambdaMax = callback.m_lambda_max;
    ray.aabbMin = aabbMin;
    ray.aabbMax = aabbMax;
    btScalar scale = ray.lambdaMax < 0 ? -ray.lambdaMax : ray.lambdaMax;
    for (int i = 0; i < 3; ++i)
      scale +=
          std::max({std::abs(rayFrom[i]), std::abs(rayTo[i]), std::abs(aabbMin[i]), std::abs(aabbMax[i])});
    // Bullet's test is off by a few units in the last place of these magnitudes at most.
    const btScalar margin = btScalar(1e-4) + scale * btScalar(1e-5);
    for (int i = 0; i < 3; ++i) {
      const btScalar lo = std::min(rayFrom[i], rayTo[i]), hi = std::max(rayFrom[i], rayTo[i]);
      ray.clearAbove[i] = hi + aabbMax[i] + margin;
      ray.clearBelow[i] = lo + aabbMin[i] - margin;
      ray.holdsBelow[i] = rayFrom[i] + aabbMax[i] - margin;
      ray.holdsAbove[i] = rayFrom[i] + aabbMin[i] + margin;
    }
    Walk(m_sets[0].m_root, ray, callback);
    Walk(m_sets[1].m_root, ray, callback);
  }

  /// The bodies whose boxes meet a box (a trigger's contact test), by Bullet's own test of two boxes
  /// and in the order of Bullet's walk, on a stack kept from one call to the next.
  void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                btBroadphaseAabbCallback& callback) override {
    const btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    Collect(m_sets[0].m_root, box, callback);
    Collect(m_sets[1].m_root, box, callback);
  }

 private:
  struct Ray {
    btVector3 from, inverse, aabbMin, aabbMax;
    const unsigned* signs = nullptr;
    btScalar lambdaMax = 0;
    // A node lies clear of the ray where its box starts above `clearAbove` or ends below `clearBelow`
    // along an axis. It holds the ray's start where it starts below `holdsBelow` and ends above
    // `holdsAbove` along every axis, and a ray that starts inside a box is always taken into it.
    btScalar clearAbove[3], clearBelow[3], holdsBelow[3], holdsAbove[3];
  };

  /// Whether Bullet's walk goes into a node (or hands over a leaf). Asked of every node the walk looks
  /// at, so it is written out axis by axis, and most nodes are decided by the first few comparisons.
  [[gnu::always_inline]] static bool Meets(const btDbvtNode& node, const Ray& ray) {
    const btVector3& mi = node.volume.Mins();
    const btVector3& mx = node.volume.Maxs();
    if (mi.x() > ray.clearAbove[0] || mx.x() < ray.clearBelow[0] || mi.z() > ray.clearAbove[2] ||
        mx.z() < ray.clearBelow[2] || mi.y() > ray.clearAbove[1] || mx.y() < ray.clearBelow[1])
      return false;
    if (mi.x() < ray.holdsBelow[0] && mx.x() > ray.holdsAbove[0] && mi.z() < ray.holdsBelow[2] &&
        mx.z() > ray.holdsAbove[2] && mi.y() < ray.holdsBelow[1] && mx.y() > ray.holdsAbove[1])
      return true;
    return Crosses(mi, mx, ray);
  }

  /// Bullet's own test of a node, for the few that lie neither clear of the ray nor round its start.
  static bool Crosses(const btVector3& mi, const btVector3& mx, const Ray& ray) {
    btVector3 bounds[2] = {mi - ray.aabbMax, mx - ray.aabbMin};
    btScalar tmin = 1;
    return btRayAabb2(ray.from, ray.inverse, ray.signs, bounds, tmin, 0, ray.lambdaMax);
  }

  void Walk(const btDbvtNode* root, const Ray& ray, btBroadphaseRayCallback& callback) {
    Descend(root, callback, [&ray](const btDbvtNode& node) { return Meets(node, ray); });
  }

  void Collect(const btDbvtNode* root, const btDbvtVolume& box, btBroadphaseAabbCallback& callback) {
    Descend(root, callback, [&box](const btDbvtNode& node) { return Intersect(node.volume, box); });
  }

  /// Hands `callback` every leaf under `root` that `enters` lets through, in Bullet's order: the last
  /// node stacked is taken first, and a node's two children are stacked in order.
  template <class Enters>
  void Descend(const btDbvtNode* root, btBroadphaseAabbCallback& callback, Enters enters) {
    if (!root || !enters(*root)) return;
    if (stack_.size() < kStack) stack_.resize(kStack);
    const btDbvtNode** stack = stack_.data();
    std::size_t depth = 0;
    stack[depth++] = root;
    while (depth > 0) {
      const btDbvtNode* node = stack[--depth];
      if (node->isleaf()) {
        callback.process(static_cast<const btBroadphaseProxy*>(node->data));
        continue;
      }
      if (depth + 2 > stack_.size()) {
        stack_.resize(stack_.size() * 2);
        stack = stack_.data();
      }
      if (enters(*node->childs[0])) stack[depth++] = node->childs[0];
      if (enters(*node->childs[1])) stack[depth++] = node->childs[1];
    }
  }

  static constexpr std::size_t kStack = 128;
  std::vector<const btDbvtNode*> stack_;
};

}  // namespace corvane::detail
