#pragma once

#include "engine/render/components.h"
#include "engine/scene/object.h"

#include <functional>
#include <string>
#include <vector>

namespace corvane {

class SnakeController;

namespace snake_tags {
inline constexpr const char* kFood = "Coin";
inline constexpr const char* kBomb = "Hole";
inline constexpr const char* kBlock = "CSCoin";
inline constexpr const char* kBullet = "SIBullet";
}  // namespace snake_tags

/// The area of a thing that the snake's head can touch, in world units around its position.
class SnakeHitBox : public Copyable<SnakeHitBox> {
 public:
  Vec2 size{1, 1};
  bool enabled = true;
  bool WantsSteps() const override { return false; }
  bool Overlaps(const Object& self, const Object& other, Vec2 otherSize) const;
};

/// Places food and bombs on the environment's spawn points: a number by level at the start of each
/// life, and a new food item in place of each one eaten.
class SnakeFoodController : public Component {
 public:
  static constexpr float kItemHalfSize = 1.15f;  // half the side of a bomb's warning glow at its widest swell
  std::vector<Vec3> spawanPos, foodSpawanPos;    // the first sets
  std::vector<Vec3> secondSpawanPos, secondFoodSpawanPos;  // the second sets, for layouts of kind 1
  int levelNo = 0;
  int blockType = 0;
  /// Makes a food item (0 or 1) or a bomb at a point; the environment supplies them.
  std::function<Object&(int kind, Vec3 at)> makeFood;
  std::function<Object&(Vec3 at)> makeBomb;

  void GeenerateCollectables();
  void SpawnFood();
  void SpawnBomb();
  void RestartGame();
  void GameOverCall();
  const std::vector<Handle<Object>>& Spawned() const { return spawanObjList_; }

  /// The amounts of a life at a level: bombs and food items, as random ranges.
  static void Amounts(int level, int& bombsMin, int& bombsMax, int& foodMin, int& foodMax);

 protected:
  void Start() override;

 private:
  std::vector<Vec3> collectableTypeList_, foodTypeList_;
  std::vector<Handle<Object>> spawanObjList_;
  bool started_ = false;
};

/// The head's contact sorter: food is eaten, a bomb explodes and kills a tenth of a second later,
/// anything solid kills at once.
class SnakeCollissionDetector : public Component {
 public:
  static constexpr double kBombDelaySeconds = 0.1;
  SnakeController* body = nullptr;
  /// Makes the explosion where a bomb went off.
  std::function<void(Vec3)> explode;
  /// Plays a sound by name.
  std::function<void(const std::string&)> play;

  void OnContact(Object& other);

 protected:
  void LateUpdate() override;

 private:
  std::vector<int> touching_;
};

}  // namespace corvane
