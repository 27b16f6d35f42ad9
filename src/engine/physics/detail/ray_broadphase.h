#pragma once

// The 3D world's broad phase. Only the physics sources (and their tests) include this header, since
// Bullet's headers must not reach the rest of the engine.

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace corvane::detail {

/// The broad phase, with its walk of a ray (or of a swept box) through its two trees made cheaper and
/// kept as it was. Bullet's walk works out where the ray enters and leaves each node it looks at, and
/// the kart race's casts and sweeps look at about eighty nodes each, mostly far beside them or around
/// them. Here a node is first held against the box round the whole ray: one that lies clear of that box
/// is passed over, and one that holds the ray's start is gone into, in both cases by more than any
/// rounding of Bullet's own test could make up, so that its test would have decided the same; only the
/// nodes in between take that test. The nodes are walked in Bullet's order, so the bodies handed to the
/// callback are the ones Bullet's walk hands it, in the same order: the hits, and which of two at one
/// distance comes first, stay as they were, and so do the vehicles riding on them.
struct RayBroadphase : btDbvtBroadphase {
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
      scale += std::max({std::abs(rayFrom[i]), std::abs(rayTo[i]), std::abs(aabbMin[i]), std::abs(aabbMax[i])});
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

  /// Whether Bullet's walk goes into a node (or hands over a leaf).
  static bool Meets(const btDbvtNode& node, const Ray& ray) {
    const btVector3& mi = node.volume.Mins();
    const btVector3& mx = node.volume.Maxs();
    bool holds = true;
    for (int i = 0; i < 3; ++i) {
      if (mi[i] > ray.clearAbove[i] || mx[i] < ray.clearBelow[i]) return false;
      holds = holds && mi[i] < ray.holdsBelow[i] && mx[i] > ray.holdsAbove[i];
    }
    if (holds) return true;
    btVector3 bounds[2] = {mi - ray.aabbMax, mx - ray.aabbMin};
    btScalar tmin = 1;
    return btRayAabb2(ray.from, ray.inverse, ray.signs, bounds, tmin, 0, ray.lambdaMax);
  }

  void Walk(const btDbvtNode* root, const Ray& ray, btBroadphaseRayCallback& callback) {
    if (!root || !Meets(*root, ray)) return;
    // Bullet's walk takes the last node stacked first, and stacks a node's two children in order.
    stack_.clear();
    stack_.push_back(root);
    while (!stack_.empty()) {
      const btDbvtNode* node = stack_.back();
      stack_.pop_back();
      if (node->isleaf()) {
        callback.process(static_cast<const btBroadphaseProxy*>(node->data));
        continue;
      }
      for (const btDbvtNode* child : node->childs)
        if (Meets(*child, ray)) stack_.push_back(child);
    }
  }

  std::vector<const btDbvtNode*> stack_;
};

}  // namespace corvane::detail
