#pragma once

#include "engine/base/event.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components.h"
#include "engine/scene/object.h"
#include "engine/task/task.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace corvane {

class MiniGameController;

/// The big fruits that some levels put on the field between the tosses.
enum class BigFruitType { Watermelon = 0, Woodenlog = 1, Pumpkin = 2, Rock2 = 3 };

namespace slicing_tags {
inline constexpr const char* kBlade = "Blade";
inline constexpr const char* kGround = "Ground";
inline constexpr const char* kCollectable = "Collactable";
}  // namespace slicing_tags

/// One level: how often things are tossed, how many fruits win it and how long it lasts.
struct VovedUvazoLevelData {
  float SpawnDelay = 1;
  int BombRepeatRate = 10;
  int ComboRate = 0;
  float SwordSize = 1;
  float Time = 30;
  int TargetFruits = 10;
  bool IsBigFruitLevel = false;
  std::vector<BigFruitType> BigFruitList;
  int BigFruitRate = 10;
};

/// The twenty levels of the game, level 1 first.
const std::vector<VovedUvazoLevelData>& VovedUvazoLevels();

/// What the spawner asks for one toss: its spawn point and its angle, drawn as the field allows.
struct Toss {
  int point = 0;
  int angle = 0;
};
/// The angle range of a spawn point, both ends included; the outer points lean inwards.
std::pair<int, int> SpawnAngleRange(int point);

/// Pooled objects that are tossed up and come back once they reach the ground.
class VovedUvazoTossed : public Component {
 public:
  float startForce = 15;
  bool IsTossed = false;
  Rigidbody* body = nullptr;
  std::function<void(Object&)> returned;

  void Toss();
  /// Back to the pool: still, hidden and no longer in the air.
  void Return();

 protected:
  void Awake() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  virtual void Sliced(Collider& blade) = 0;
};

/// A fruit: sliced by a moving blade, into two halves that fly apart.
class VovedUvazoFruit : public VovedUvazoTossed {
 public:
  int FruitScore = 20;
  /// The template of the two halves and their juice, made where the fruit was cut.
  std::string slicedBundle, slicedName;
  std::function<void(int score, Vec3 where)> sliced;

 protected:
  void Sliced(Collider& blade) override;
};

/// A bomb: a blade that touches it stops play until the board is twisted.
class VovedUvazoBomb : public VovedUvazoTossed {
 public:
  std::function<void(Vec3 where)> sliced;

 protected:
  void Sliced(Collider& blade) override;
};

/// Destroys its object after a while: cut halves, popped slices, spent big fruits.
class DestroyAfter : public Component {
 public:
  static void On(Object& object, double seconds);
  bool WantsSteps() const override { return false; }
};

/// A big fruit: its slices come away one by one, each after `CutCount` strokes.
class VovedUvazoBigFruit : public Component {
 public:
  std::vector<Object*> FruitSlices;
  float StartForce = 3;
  int CutCount = 1;
  BigFruitType type = BigFruitType::Watermelon;
  bool WantsSteps() const override { return false; }
};

/// A wobble that a stroke starts on the big fruit: the "Sliced" trigger of its animation.
class BigFruitWobble : public Component {
 public:
  void SetTrigger(const std::string& name);
  int Triggers() const { return triggers_; }
  void Update() override;

 private:
  float t_ = -1;
  int triggers_ = 0;
};

/// Puts a big fruit on the field and counts the blade's strokes through its trigger.
class VovedUvazoBigFruitController : public Component {
 public:
  std::array<std::string, 4> bigFruits;  // template names, by BigFruitType
  std::string bundle;
  std::vector<Vec3> RandomPositions;
  BigFruitWobble* BigFruitAnimator = nullptr;
  Object* AnimatorParent = nullptr;
  Object* BigFruitParent = nullptr;
  Collider* trigger = nullptr;

  int _slicerCount = 0;
  int _numberOfSlices = 0;
  bool _swordEnterd = false;
  Handle<Object> _currentActiveBigFruit;
  std::function<void()> _sliced;
  std::function<void()> _completedSlicing;

  void ShowBigFruit(const std::vector<BigFruitType>& list);
  void DestroyBigFruit();
  VovedUvazoBigFruit* Current() const;
  /// A blade stroke begins when the blade comes in, and ends when anything leaves.
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void PopSlice();
};

/// The blade: follows the board's tilt across the field, and cuts only while it moves.
class VovedUvazoBlade : public Component {
 public:
  static constexpr float kCutSpeed = 0.01f;  // units a frame
  static constexpr float kHalfWidth = 10, kHalfHeight = 5;

  float PlayerSpeed = 0.3f;
  float _gyroMax = 0.005f;
  float _velocity = 1.2f;
  Object* SwordModel = nullptr;
  Rigidbody* rb = nullptr;
  Collider* circleCollider = nullptr;
  bool _isPlaying = false;
  bool isCutting = false;
  float currentXPos = 0, currentYPos = 0;
  Vec2 Direction{0};
  Vec2 previousPosition{0};
  Vec3 lastPosition{0};
  float _speed = 0;

  void StopGame();
  void StartGame() { _isPlaying = true; }
  void Init() { _isPlaying = false; }

 protected:
  void Start() override;
  void Update() override;
};

/// The two bursts, made once and moved to where they are needed.
class VovedUvazoParticleController : public Component {
 public:
  std::function<Object&(Object&parent)> makeJunkFood, makeBall;
  void Init();
  void PlayJunkFoodParticle(Vec3 where);
  void PlayBallParticle(Vec3 where);
  bool WantsSteps() const override { return false; }

 private:
  void Play(Object* burst, Vec3 where);
  Object* junkFood_ = nullptr;
  Object* ball_ = nullptr;
};

/// Hides whatever collectable falls against it.
class VovedUvazoBottomBoundaryController : public Component {
 protected:
  void OnTriggerEnter(Collider& other) override;
  bool WantsSteps() const override { return false; }
};

/// Tosses fruits and bombs from the spawn points, keeps the pools and counts what is sliced.
class VovedUvazoFruitSpawner : public Component {
 public:
  struct Template {
    std::string bundle, name;
  };
  /// Below this height anything in the air has left the field and goes back to its pool.
  static constexpr float kFieldFloor = -16;

  std::vector<Template> fruitTemplates, bombTemplates;
  std::vector<Vec3> spawnPoints;
  Object* FruitParent = nullptr;
  Object* BombParent = nullptr;
  int SizeOfFruitPool = 40;
  int SizeOfBombPool = 5;
  VovedUvazoBigFruitController* BigFruitController = nullptr;

  std::vector<VovedUvazoFruit*> FruitPool;
  std::vector<VovedUvazoBomb*> BombPool;
  bool IsSpawning = false;

  void Init(std::function<void(int, Vec3, int)> reportScore, std::function<void(Vec3)> slizedABomb,
            std::function<void()> levelCompleted, std::function<void()> levelFailed,
            std::function<void(float)> setSwordSize);
  void SetLevelData(float spawnDelay, int bombRepeateRate, int comboRate, float swordSize, float time,
                    int targetFruitCount, bool isBigFruitLevel, const std::vector<BigFruitType>& bigFruitList,
                    int bigFruitRate);
  void StartSpawningNewLevel();
  void StartSpawning();
  void StopSpawning();
  void GameOverCheck();

  int SpawnCount() const { return _spawnCounter; }
  int SlicedCount() const { return _slicedFruitCount; }
  /// Everything tossed so far this level, in order: true for a bomb.
  const std::vector<bool>& Tosses() const { return tosses_; }
  std::vector<VovedUvazoTossed*> InAir() const;

 private:
  Task Spawning();
  Toss DrawToss();
  template <class T>
  T* TakeFromPool(std::vector<T*>& pool);
  void Place(VovedUvazoTossed& object, const Toss& toss);
  void FruitSliced(int score, Vec3 where);
  void BigFruitSliced();
  void BigFruitCompleted();
  void Complete();
  template <class T>
  void BuildPool(std::vector<T*>& pool, const std::vector<Template>& templates, Object* parent, int size);

  std::function<void(int, Vec3, int)> _reportScore;
  std::function<void(Vec3)> _slizedABomb;
  std::function<void()> _levelCompleted, _levelFailed;
  std::function<void(float)> _setSwordSize;
  TaskId spawning_;
  int _spawnCounter = 0, _bombSpawnCounter = 0, _slicedFruitCount = 0, _targetFruitCount = 0;
  float _spawnDelay = 1;
  int _bombRepeatRate = 10, _comboRate = 0, _bigFruitRate = 10;
  float _timeDuration = 0;
  bool _isBigFruitLevel = false;
  std::vector<BigFruitType> _bigFruitList;
  std::vector<VovedUvazoTossed*> all_;
  std::vector<bool> tosses_;
  bool levelOver_ = false;
};

}  // namespace corvane
