#pragma once

#include "engine/math/maths.h"
#include "engine/scene/engine.h"

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

namespace corvane {

class Collider;
class Joint;
class Rigidbody;
class Rigidbody2D;

namespace detail {
class World3D;
class World2D;
}  // namespace detail

enum class BodyType { Dynamic, Kinematic, Static };

/// How AddForce changes a body: forces and accelerations act over the step, impulses and velocity
/// changes at once. Accelerations and velocity changes ignore the mass.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

/// Axes along which a body may not move or about which it may not turn; combine with |.
enum Constraint : unsigned {
  kFreezeNone = 0,
  kFreezePositionX = 1u << 0,
  kFreezePositionY = 1u << 1,
  kFreezePositionZ = 1u << 2,
  kFreezeRotationX = 1u << 3,
  kFreezeRotationY = 1u << 4,
  kFreezeRotationZ = 1u << 5,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

/// Surface of a collider. Two surfaces meet with the larger bounciness and the geometric mean of the
/// frictions. A bounciness of 1 gives a lossless bounce at any speed.
struct PhysicsMaterial {
  float bounciness = 0;
  float friction = 0.6f;
  friend bool operator==(const PhysicsMaterial&, const PhysicsMaterial&) = default;
};

struct ContactPoint {
  Vec3 point{0};
  Vec3 normal{0};  // from the other collider toward this one
  float separation = 0;
};

/// A solid contact as one of the two objects sees it.
struct Collision {
  Collider* collider = nullptr;  // the other collider
  std::vector<ContactPoint> contacts;
  Vec3 normal{0};  // from the other collider toward this one
  /// This body's velocity minus the other's, as they met.
  Vec3 relativeVelocity{0};

  Collider& GetCollider() const { return *collider; }
  Object& GetObject() const;
  Rigidbody* GetRigidbody() const;
  Rigidbody2D* GetRigidbody2D() const;
};

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point{0};
  Vec3 normal{0};
  float distance = 0;
  Object& GetObject() const;
};

inline constexpr int kLayerCount = 32;
inline constexpr std::uint32_t kAllLayers = 0xffffffffu;
inline constexpr std::uint32_t LayerBit(int layer) { return 1u << static_cast<unsigned>(layer); }
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// The physics of the engine: a 3D world and a 2D world, stepped at the engine's fixed 0.02 s. Bodies
/// and colliders are components; the worlds exist once the first of their kind is enabled. Before a
/// step, objects moved by their transforms carry their bodies along; after it, dynamic bodies move their
/// transforms. Contacts (enter, stay, exit; solid and trigger) are delivered to both objects after the
/// step, exits first, then the others in a fixed order. Triggers meet any collider on a layer they
/// collide with, also other triggers and colliders with no body, and fast movers are swept so that
/// they cannot pass through a thin trigger between two steps.
class Physics : public System {
 public:
  /// The engine's physics, made on first use.
  static Physics& Of(Engine& engine);

  explicit Physics(Engine& engine);
  ~Physics() override;
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  Engine& GetEngine() const { return *engine_; }

  // Settings belong to the scene that was active when they were made: they return to their defaults
  // when it goes, so that one game's gravity never reaches the next.
  Vec3 Gravity() const { return gravity_; }
  void SetGravity(Vec3 gravity);
  Vec2 Gravity2D() const { return gravity2D_; }
  void SetGravity2D(Vec2 gravity);

  // The collision matrix: which layers meet. All pairs meet by default.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool LayersCollide(int a, int b) const;
  /// Whether ray casts and overlap tests report triggers.
  bool queriesHitTriggers = true;

  // 3D queries. Directions need not be unit length. Hits come nearest first.
  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                    std::uint32_t layerMask = kAllLayers);
  std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                     std::uint32_t layerMask = kAllLayers);
  /// RaycastAll against the bodies where the last step or query left them: transforms moved and shapes
  /// changed since are not brought in first, so that it costs no pass over the world. For what only
  /// draws and may be a frame behind, such as the ground under a shadow.
  std::vector<RaycastHit> RaycastAllAsStepped(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                              std::uint32_t layerMask = kAllLayers);
  /// Raycast against the bodies where the last step or query left them, tested as Raycast tests them:
  /// for a rule that casts only at what stands still between steps (a wheel at the ground under it),
  /// where the pass over the world's shapes and poses that the first query of a frame makes would find
  /// nothing moved.
  std::optional<RaycastHit> RaycastAsStepped(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                             std::uint32_t layerMask = kAllLayers);
  std::vector<Collider*> OverlapSphere(Vec3 center, float radius, std::uint32_t layerMask = kAllLayers);
  std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation = Quat(1, 0, 0, 0),
                                    std::uint32_t layerMask = kAllLayers);

  // 2D queries in the x-y plane; the hits' z is 0.
  std::optional<RaycastHit> Raycast2D(Vec2 origin, Vec2 direction, float maxDistance = kInfinity,
                                      std::uint32_t layerMask = kAllLayers);
  std::vector<RaycastHit> RaycastAll2D(Vec2 origin, Vec2 direction, float maxDistance = kInfinity,
                                       std::uint32_t layerMask = kAllLayers);
  std::vector<Collider*> OverlapCircle2D(Vec2 center, float radius, std::uint32_t layerMask = kAllLayers);
  std::vector<Collider*> OverlapBox2D(Vec2 center, Vec2 size, float angleDegrees = 0,
                                      std::uint32_t layerMask = kAllLayers);
  std::vector<Collider*> OverlapPoint2D(Vec2 point, std::uint32_t layerMask = kAllLayers);

  /// Brings bodies in line with transforms moved since the last step (queries do it themselves).
  void SyncTransforms();

  void FixedStep(float dt) override;
  void AfterFixedStep() override;
  void SceneUnloading(Scene& scene) override;

  // Used by the components.
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);
  void Register(Rigidbody2D& body);
  void Unregister(Rigidbody2D& body);
  void Register(Joint& joint);
  void Unregister(Joint& joint);
  detail::World3D& World3D();
  detail::World2D& World2D();
  /// The enabled body on the object or nearest above it.
  Rigidbody* BodyAbove3D(const Object& object) const;
  Rigidbody2D* BodyAbove2D(const Object& object) const;

  /// One contact found by a world in a step, for the pair (a, b). Normals point from b toward a.
  struct Found {
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    std::vector<ContactPoint> points;
    Vec3 relativeVelocity{0};  // a's minus b's
  };

 private:
  struct Pair;
  struct Delivery;

  void Track(std::vector<Found>& found);
  void EndPairsOf(Collider& collider);
  void Deliver(Delivery& delivery);
  void SettingsChanged();

  Engine* engine_;
  static constexpr Vec3 kDefaultGravity{0, -9.81f, 0};
  Vec3 gravity_ = kDefaultGravity;
  Vec2 gravity2D_{kDefaultGravity};
  std::array<std::uint32_t, kLayerCount> matrix_;
  std::unique_ptr<detail::World3D> world3D_;
  std::unique_ptr<detail::World2D> world2D_;
  std::map<int, Collider*> colliders_;  // by serial, so that every pass runs in the same order
  std::unordered_map<const Object*, Rigidbody*> bodies3D_;  // enabled bodies by their objects
  std::unordered_map<const Object*, Rigidbody2D*> bodies2D_;
  int lastSerial_ = 0;
  std::int64_t step_ = 0;
  std::map<std::pair<int, int>, Pair> pairs_;
  std::vector<Delivery> pending_;
  std::set<const Scene*> unloading_;
  const Scene* settingsOwner_ = nullptr;
};

/// While it lives, ray casts and overlap tests leave triggers out, as `queriesHitTriggers = false` does:
/// they are not even tested, which spares a cast that would skip them anyway (a wheel's on a road full
/// of pickups) most of its work. The setting comes back when it goes.
class SolidQueries {
 public:
  explicit SolidQueries(Physics& physics) : physics_(physics), before_(physics.queriesHitTriggers) {
    physics.queriesHitTriggers = false;
  }
  ~SolidQueries() { physics_.queriesHitTriggers = before_; }
  SolidQueries(const SolidQueries&) = delete;
  SolidQueries& operator=(const SolidQueries&) = delete;

 private:
  Physics& physics_;
  bool before_;
};

}  // namespace corvane
