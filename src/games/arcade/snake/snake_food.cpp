/*
 * Fills the field with food and bombs and works out what the snake's head touches. Spawn points
 * are drawn at random from a list and removed as they are used, so a point isn't drawn twice until
 * the list is refilled. The makers given to the controller build the items, and GameOverCall
 * clears them before RestartGame lays out the next life. On the head, the detector compares hit
 * boxes each frame and passes a new contact to OnContact, which sorts it by tag.
 */
#include "games/arcade/snake/snake_food.h"

#include "engine/scene/engine.h"
#include "games/arcade/snake/snake_body.h"
#include "minigame/hud_band.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

void Shuffle(std::vector<Vec3>& points, Random& random) {
  // A Fisher-Yates shuffle from the end; Range leaves out its upper bound, so i + 1 lets an entry
  // stay in place.
  for (int i = static_cast<int>(points.size()) - 1; i > 0; --i)
    std::swap(points[static_cast<size_t>(i)], points[static_cast<size_t>(random.Range(0, i + 1))]);
}

// The list must not be empty; the spawn methods refill it or return first.
Vec3 TakeRandom(std::vector<Vec3>& points, Random& random) {
  const size_t index = static_cast<size_t>(random.Range(0, static_cast<int>(points.size())));
  const Vec3 point = points[index];
  points.erase(points.begin() + static_cast<long>(index));
  return point;
}

/// A random point whose item stays clear of the HUD's score and clock; the points passed over are used up.
Vec3 TakeClearOfHud(std::vector<Vec3>& points, Engine& engine) {
  const Vec3 half{SnakeFoodController::kItemHalfSize, SnakeFoodController::kItemHalfSize, 0};
  Vec3 point = TakeRandom(points, engine.GetRandom());
  // The last point left is used even when it reaches the HUD.
  while (hud_band::Reaches(engine, Bounds{point - half, point + half}) && !points.empty())
    point = TakeRandom(points, engine.GetRandom());
  return point;
}

}  // namespace

bool SnakeHitBox::Overlaps(const Object& self, const Object& other, Vec2 otherSize) const {
  const Vec3 a = self.GetTransform().Position(), b = other.GetTransform().Position();
  // Doubling the distance saves halving both sizes: a 0.5 head and a 0.8 item overlap while their
  // centres are less than 0.65 apart on both axes. Edges that just meet don't count.
  return std::fabs(a.x - b.x) * 2 < size.x + otherSize.x && std::fabs(a.y - b.y) * 2 < size.y + otherSize.y;
}

void SnakeFoodController::Amounts(int level, int& bombsMin, int& bombsMax, int& foodMin, int& foodMax) {
  if (level <= 0) {
    bombsMin = bombsMax = 1;
    foodMin = 1, foodMax = 3;
  } else if (level == 1) {
    bombsMin = 2, bombsMax = 3, foodMin = 2, foodMax = 3;
  } else if (level <= 4) {
    bombsMin = 2, bombsMax = 4, foodMin = 2, foodMax = 3;
  } else {
    bombsMin = 3, bombsMax = 4, foodMin = foodMax = 3;
  }
}

void SnakeFoodController::Start() {
  if (started_) return;
  started_ = true;
  collectableTypeList_ = spawanPos;
  foodTypeList_ = foodSpawanPos;
  Shuffle(collectableTypeList_, GetEngine().GetRandom());
  Shuffle(foodTypeList_, GetEngine().GetRandom());
  GeenerateCollectables();
}

void SnakeFoodController::GeenerateCollectables() {
  int bombsMin, bombsMax, foodMin, foodMax;
  Amounts(levelNo, bombsMin, bombsMax, foodMin, foodMax);
  Random& random = GetEngine().GetRandom();
  // The upper bound is left out, hence the + 1: level 1 draws Range(2, 4), so 2 or 3 bombs.
  const int bombs = random.Range(bombsMin, bombsMax + 1);
  const int food = random.Range(foodMin, foodMax + 1);
  for (int i = 0; i < food; ++i) SpawnFood();
  for (int i = 0; i < bombs; ++i) SpawnBomb();
}

void SnakeFoodController::SpawnFood() {
  if (foodTypeList_.empty()) foodTypeList_ = blockType != 0 ? secondFoodSpawanPos : foodSpawanPos;
  if (foodTypeList_.empty() || !makeFood) return;
  const Vec3 at = TakeClearOfHud(foodTypeList_, GetEngine());
  spawanObjList_.push_back(makeFood(GetEngine().GetRandom().Range(0, 2), at).GetHandle());
}

void SnakeFoodController::SpawnBomb() {
  if (collectableTypeList_.empty()) collectableTypeList_ = blockType != 0 ? secondSpawanPos : spawanPos;
  if (collectableTypeList_.empty() || !makeBomb) return;
  const Vec3 at = TakeClearOfHud(collectableTypeList_, GetEngine());
  spawanObjList_.push_back(makeBomb(at).GetHandle());
}

// blockType and levelNo must be set beforehand, since they pick the point lists and the amounts.
void SnakeFoodController::RestartGame() {
  collectableTypeList_ = blockType != 0 ? secondSpawanPos : spawanPos;
  foodTypeList_ = blockType != 0 ? secondFoodSpawanPos : foodSpawanPos;
  Shuffle(collectableTypeList_, GetEngine().GetRandom());
  Shuffle(foodTypeList_, GetEngine().GetRandom());
  GeenerateCollectables();
}

void SnakeFoodController::GameOverCall() {
  for (const Handle<Object>& item : spawanObjList_)
    if (Object* o = item.Get()) {
      o->SetActive(false);
      o->Destroy();
    }
  collectableTypeList_.clear();
  spawanObjList_.clear();
}

void SnakeCollissionDetector::LateUpdate() {
  auto* mine = GetObject().Get<SnakeHitBox>();
  if (!mine || !mine->enabled) return;
  std::vector<int> now;
  for (SnakeHitBox* box : GetScene().FindComponents<SnakeHitBox>()) {
    Object& other = box->GetObject();
    if (&other == &GetObject() || !box->enabled || !mine->Overlaps(GetObject(), other, box->size)) continue;
    now.push_back(other.Id());
    // An id already in touching_ was in contact at the last pass, so staying on an item reports it
    // once; leaving and coming back reports it again.
    if (std::find(touching_.begin(), touching_.end(), other.Id()) == touching_.end()) {
      OnContact(other);
      // OnContact switches off the head's box on a solid block, and the remaining boxes are then
      // skipped.
      if (!mine->enabled) break;
    }
  }
  touching_ = std::move(now);
}

void SnakeCollissionDetector::OnContact(Object& other) {
  if (!body) return;
  if (other.HasTag(snake_tags::kBullet)) {
    body->Dead();
  } else if (other.HasTag(snake_tags::kBomb)) {
    if (play) play("Blast");
    other.SetActive(false);
    if (explode) explode(other.GetTransform().Position());
    Invoke("bomb", kBombDelaySeconds, [this] {
      if (body) body->Dead();
    });
  } else if (other.HasTag(snake_tags::kBlock)) {
    if (auto* mine = GetObject().Get<SnakeHitBox>()) mine->enabled = false;
    body->Dead();
  } else if (other.HasTag(snake_tags::kFood)) {
    if (play) play("Coin");
    other.SetActive(false);
    body->Eat();
  }
}

}  // namespace corvane
