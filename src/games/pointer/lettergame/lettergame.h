#pragma once

#include "core/scene_controller_base.h"
#include "engine/animation/animator.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components.h"
#include "minigame/registry.h"
#include "minigame/run_controller.h"
#include "minigame/tilt_aim.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace corvane {

namespace letter_tags {
/// Falling letter tiles.
inline constexpr const char* kTile = "Player";
}  // namespace letter_tags

/// One level's values (and those of challenge runs).
struct HangmanLevelData {
  int PercentageOfSimilarLetters = 50;
  int PercentageOfWrongLetters = 50;
  float SpawnDelay = 1.5f;
  float WordSpeed = 1;
  int NumberOfWords = 0;
  int LetterRepetitionRate = 1;
};

/// The word lists: one JSON object of word -> hint per level, and one for challenge runs.
const std::vector<std::string>& LetterWordLists();
const std::string& LetterChallengeWords();
const std::vector<HangmanLevelData>& LetterLevels();
const HangmanLevelData& LetterChallengeLevel();

/// Reports what happened, for the look and the sound; the rules never wait on it.
using LetterEvent = std::function<void(const std::string& event, Vec3 at)>;

// ---- Word lists and the used-words record --------------------------------------------------------------

/// Loads a level's words in document order and draws a word not used yet.
class HangmanWordController : public Component {
 public:
  std::vector<std::string> TextAssets;
  std::string ChallengeTextAsset;
  std::map<std::string, std::string> wordDictionary;
  std::vector<int> SavedList, SavedListChallenge;
  std::vector<std::string> CurrentList;
  int _saveRandomIndex = 0;
  std::function<void(const std::string&, const std::string&)> _processWord;
  std::function<void(const std::vector<int>&)> _saveSavedList;
  bool _isChallengeGame = false;

  void Init(std::vector<int> savedList,
            std::function<void(const std::string&, const std::string&)> processWord,
            std::function<void(const std::vector<int>&)> saveSavedList);
  void AssignSavedList(std::vector<int> savedList) { SavedList = std::move(savedList); }
  void LoadTextAssets(int currentLevel, bool isChallengeGame);
  void RandomSelectAWord();
  void WordCompletedSaveSaveList();
  void LevelCompleteSaveSaveList();
  void ClearSaveArray() { SavedList.clear(); }
  void clearSaveChallengeList() { SavedListChallenge.clear(); }
  int GetTextAssetsCount() const { return static_cast<int>(TextAssets.size()); }
  bool WantsSteps() const override { return false; }
};

// ---- Letter tiles ---------------------------------------------------------------------------------------

/// One falling letter tile: falls, pauses while held, flies to its box or the bin, returns to the pool.
class HangmanLetterController : public Component {
 public:
  std::string _value;
  std::function<void(int)> _returnToPool;
  std::function<void(const std::string&, bool)> _movementCompleted;
  bool _isMoving = false, _isWordSelectionCompleted = false, IsActive = false;
  Vec2 _binPosition{0};
  Rigidbody2D* Rigidbody = nullptr;
  float Speed = 1;
  SpriteRenderer* _letterBoxSprite = nullptr;
  std::string BoxSprites[2];
  WorldText* LetterText = nullptr;
  int _canvasOrder = 12, _spriteOrder = 11;
  bool _isMovementToBin = false;
  int IdNumber = 0;

  void Init(int id, std::function<void(int)> returnToPool,
            std::function<void(const std::string&, bool)> movementCompleted);
  void Activate(Vec2 spawnPosition, const std::string& value, const std::string& letterText, float angle);
  void PauseMovement();
  void ResumeMovement();
  void MoveSelectionCompleted(Vec2 destination, bool isMovementToBin);
  void Deactivate();
  void ReturnToPool();
  const std::string& GetValue() const { return _value; }
  bool IsMoving() const { return _isMoving; }
  bool IsFlying() const { return _isWordSelectionCompleted; }

  void FixedUpdate() override;

 private:
  void SetOrders(int canvas, int sprite);
  void SetTrigger(bool on);
};

/// A trigger strip below the view: a tile that falls into it goes back to the pool.
class HangmanBottomBoundaryController : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
  bool WantsSteps() const override { return false; }
};

/// Drops the tiles of a word: which letter, where and how often.
class HangmanLetterSpawnController : public Component {
 public:
  static constexpr const char* kAlphabets = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  static constexpr int kRepeateIndex = 2;

  std::vector<Vec2> SpawnPoints;
  std::function<Object*(Object* parent)> makeTile;
  Object* LetterSpawnParent = nullptr;
  std::vector<HangmanLetterController*> _poolLetters, _ActiveLetters;
  float SpawningDelay = 1.5f;
  bool _isSpawning = false;
  int PoolLength = 8;
  int _indexCount = 0;
  std::vector<char> _alphabetList, _wordList, _wordList2;
  std::function<void(const std::string&, int)> _scrollTextUpdate;
  std::function<void(const std::string&)> _completeMovementToPlaneBox;
  std::string _word;
  int _percentageOfSimilarWords = 0, _repetitionCount = 0, _repetitionRate = 0, _wrongLetterCount = 0;
  std::vector<int> _spawnPointRemovedIndex;
  int _idNumbers = 0;
  float letterSpeed = 1;
  int Dropped() const { return dropped_; }

  void Init(std::function<void(const std::string&, int)> scrollTextUpdate,
            std::function<void(const std::string&)> completedMovementToBox);
  void createPool();
  void startSpawning(const std::string& word, int percentageOfSimilarWords, int repetitionRate);
  void StopSpawning();
  void SetLetterSpeed(float speed);
  void SetSpawningDelay(float delay) { SpawningDelay = delay; }
  void ResetWrongLetterCount() { _wrongLetterCount = 0; }
  bool IsLetterPresentInWordList(const std::string& letter) const;
  void RemoveLetterFromWordList(const std::string& letter);
  void RemoveLetterFromAlphabetList(const std::string& letter);
  /// Drops one tile now.
  void DropOne();
  bool WantsSteps() const override { return false; }

 private:
  HangmanLetterController* MakeTile(int id);
  void Returned(int id);
  void FlightEnded(const std::string& letter, bool toBin);
  Task Dropping();
  int dropped_ = 0;
};

// ---- Target and checker ----------------------------------------------------------------------------------

/// The pointer that picks letters: tilt steers it; resting on a falling tile holds it and fills the ring.
class HangmanTargetController : public Component {
 public:
  static constexpr float kInset = 0.7f;

  TiltAim* aim = nullptr;
  FillRing* ProgressBar = nullptr;
  CircleCollider2D* _targetCollider = nullptr;
  std::function<void(const std::string&)> _gotALetter;
  bool _isPlaying = false;
  float ProgressTimeInterval = 0.8f;
  float ProgressTime = 0;
  bool _isTimerActive = false;
  Handle<HangmanLetterController> _currentSelectedLetter;
  LetterEvent onEvent;

  void Init(std::function<void(const std::string&)> gotALetter);
  void MoveToSelectedPosition(Vec2 destination, bool isMovementToBin);
  void stopTargetController();
  void ReturnTheCurrentSelected();
  /// Ends a running hold without a pick: the tile it held has gone with the word.
  void CancelHold();
  float Fill() const { return ProgressBar ? ProgressBar->Fill() : 0; }
  Vec2 Position() const { return aim ? aim->Position() : Vec2{0}; }

  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

/// Compares picked letters with the word and tells when it is complete.
class HangmanWordCheckerController : public Component {
 public:
  std::vector<std::string> _word, _wordContainer;
  int _completedWordCount = 0;
  std::function<void(bool, const std::string&)> _wordMatchSuccess;
  std::function<void(int)> _completedWord;
  std::function<void()> _oneLetterRemaining;

  void Init(std::function<void(bool, const std::string&)> wordMatchSuccess,
            std::function<void(int)> completedWord, std::function<void()> oneLetterRemaining);
  void SetWord(const std::string& word);
  void CheckTheWord(const std::string& letter);
  void checkForWin(const std::string& letter);
  void WinThisWord();
  void ResetCompletedWordCount() { _completedWordCount = 0; }
  void LoadAndSetCompletedWordCount(int value) { _completedWordCount = value; }
  bool WantsSteps() const override { return false; }
};

// ---- Word row and HUD parts
// --------------------------------------------------------------------------------

/// One box of the word row.
class HangmanPlanePanelController : public Component {
 public:
  WorldText* LetterText = nullptr;
  void setText(const std::string& text);
  bool WantsSteps() const override { return false; }
};

/// The word row: a box per character, laid out side by side about the row's origin; their world positions
/// are where right tiles fly. It rises on a win.
class HangmanWordOnScreenController : public Component {
 public:
  static constexpr float kBoxPitch = 1.05f;
  static constexpr float kBlankPitch = 0.6f;

  int CurrentNameCount = 0;
  std::function<void(Object&box)> dressBox, dressBlank;
  /// Told when a box shows its letter, for the look.
  std::function<void(Object& box)> onShown;
  WorldText* Type = nullptr;
  Object* WordTypeObj = nullptr;
  std::string HintWord;
  std::string _word;
  std::vector<Object*> _planBoxArrangement;
  Vec3 AnimationTopPosition{0}, AnimationResetPosition{0};
  float AnimationSpeed = 3;
  std::function<void()> _reachedAnimationPosition;
  float _delay = 0;
  bool _isMoveAnimationParent = false;
  Vec3 BinPoision{0};

  void Init() {}
  void Arrange(const std::string& word, const std::string& hint);
  void ShowLetter(const std::string& letter);
  Vec3 GetPlanBoxPosition(const std::string& letter) const;
  void ClearAll();
  void MoveToAnimationPosiiton(float delay, std::function<void()> reachedAnimationPosition);
  void ResetThePosition();
  void DisableWordType();
  void FixedUpdate() override;

 private:
  void LayOut();
};

/// The wrong-letter counter.
class HangmanScrollTextController : public Component {
 public:
  WorldText* ScrollText = nullptr;
  std::vector<std::string> _currentStringList;
  void SetWrongWordCount(int currentNumber, int maxNumber);
  void ResetScrollText();
  void DisableBin();
  bool WantsSteps() const override { return false; }
};

/// The level label.
class HangmanAdditionalUI : public Component {
 public:
  WorldText* Level = nullptr;
  void SetLevel(int playerLevel);
  bool WantsSteps() const override { return false; }
};

/// The developers' panel: its figures are written every run, but it is never shown.
class HangmanTestPanelController : public Component {
 public:
  std::function<void()> _win, _fail;
  std::string ToatlWords, RemainingWords, CurrentLevel, MaxNumberOfWords, WrongWord;
  void Init(std::function<void()> win, std::function<void()> fail);
  void SetTotalWords(std::string t) { ToatlWords = std::move(t); }
  void SetRemainingWords(std::string t) { RemainingWords = std::move(t); }
  void SetCurrentLevel(std::string t) { CurrentLevel = std::move(t); }
  void SetMaXNumberOfWords(std::string t) { MaxNumberOfWords = std::move(t); }
  void SetWrongWordCount(int current, int max);
  void Delete();
  bool WantsSteps() const override { return false; }
};

// ---- The characters
// ----------------------------------------------------------------------------------------

/// The boat's bob on the swell (by the fixed clock).
class FloatController : public Component {
 public:
  float degreesPerSecond = 15, amplitude = 0.5f, frequency = 1;
  Vec3 posOffset{0}, tempPos{0};
  void Start() override;
  void Update() override;
};

class HangmanGameController;

/// The soldier, the pirate, the shark and the boat: where they stand and how they move between poses.
class HangmanAnimationController : public Component {
 public:
  Animator* PirateController = nullptr;
  Animator* SoliderController = nullptr;
  Animator* SharkController = nullptr;
  HangmanGameController* hangmanGameController = nullptr;
  Object* Boat = nullptr;
  Object* BoatCharacter = nullptr;
  Object* Solider = nullptr;
  Object* SharkEndPoint = nullptr;
  Object* Shark = nullptr;
  float SoliderMaxPos = 2.5f;
  bool isActive = false, isWon = false, isLost = false;
  bool _isBoatMoved = false, _isBoatRetreat = false, _isBoatAtTakePosition = false;
  Vec3 WinCharacterpos{0}, LossCharacterpos{0}, pos{0}, Boatpos{0};
  bool _isJumped = false;
  Vec3 InitialBoatPosition{0}, TakingBoatPosition{0};
  float speed = 2;
  float lerpTime = 0, lerpTimeWin = 0, lerpTimeBoat = 0, lerpTimeShark = 0;
  bool _moveShark = false;
  bool sailing = false;
  Vec3 BoatSoliderPosition{0.3f, 1.32f, 1.35f};
  Vec3 BoatPosition{-4, -6, -5};
  Vec3 SoliderPosition{3.66f, -3.06f, -5.85f};
  Vec3 SharkIntialPosition{13, -6.4f, -1.87f};
  Vec3 SharkEndPosition{0};
  Vec3 SharkMaxPosition{-1, -6.4f, -1.87f};
  float MaxDistanceBoatAndShark = 0;

  void PlaySoliderWalk();
  void PlaySharkAnimation();
  void PlayLossAnimation();
  void PlayWin() { _isJumped = true; }
  void ResetBoatAndCharacter();
  void RestSolider();
  void MoveBoatToTakePosition();
  void RetreatTheBoat();
  void ShowShark() {}
  void PlayPirate() {}

  void Start() override;
  void Update() override;

 private:
  Task StopAnimation();
};

// ---- The scene controller
// ----------------------------------------------------------------------------------

/// Runs the letter game: the used-words record, the level's values, each word to its win or loss.
class HangmanGameController : public SceneControllerBase {
 public:
  static constexpr int kPointsPerLetter = 30;
  static constexpr double kWinWait = 2.5;
  static constexpr double kNextWordWait = 2;
  static constexpr double kLossDelay = 2;
  static constexpr double kResetToWord = 0.8;

  HangmanWordController* WordController = nullptr;
  HangmanWordOnScreenController* WordOnScrennController = nullptr;
  HangmanLetterSpawnController* SpawnController = nullptr;
  HangmanWordCheckerController* WordCheckerController = nullptr;
  HangmanTargetController* TargetController = nullptr;
  int WordLength = 0;
  int MaxWrongWordLength = 0;
  int CurrentWrongWordLength = 0;
  MiniGameController* miniGameController = nullptr;
  HangmanAdditionalUI* AdditionalUI = nullptr;
  HangmanScrollTextController* ScrollTextController = nullptr;
  HangmanTestPanelController* TestPanelController = nullptr;
  HangmanAnimationController* hangmanAnimationController = nullptr;
  std::vector<HangmanLevelData> LevelData;
  HangmanLevelData ChallengeLevelData;
  int _percentageOfSimilarLetters = 0, _percentageOfWrongLetters = 0, _repetitionRate = 0;
  int PlayerLevel = 1;
  int _wordCount = 0;
  float _spawnDelay = 1.5f, _wordSpeed = 1;
  std::string _saveString;
  int _wrongCount = 5;
  bool _isDoubleTapPanelActive = false;
  std::vector<int> SavedList;
  bool IsChallengeGame = false;
  /// The word in play and its hint (the hint shows; the word is never shown).
  std::string currentWord, currentHint;
  int WordsWon() const { return wordsWon_; }
  int WordsLost() const { return wordsLost_; }
  LetterEvent onEvent;

  void OnSceneReady() override;
  void Update() override;

  void LoadSavedList();
  void AfterLoad();
  void FetchLevelData();
  void setLevelValues();
  void startGame();
  int calculateWrongCount(const std::string& word);
  void stopGame();
  void SaveSavedList(const std::vector<int>& list);
  void registerEvents();
  void selectNewWordAfterFailure(double delay);

 private:
  void WordChosen(const std::string& word, const std::string& hint);
  void LetterPicked(bool isMatching, const std::string& letter);
  void RightLetterArrived(const std::string& letter);
  void WrongLetterArrived(const std::string& letter, int count);
  void WordWon(int count);
  void RestartMenuOpened();
  Task Failure(double delay);
  void Emit(const std::string& event, Vec3 at) const {
    if (onEvent) onEvent(event, at);
  }
  int wordsWon_ = 0, wordsLost_ = 0;
};

/// Number of distinct characters of a word, spaces left out.
int DistinctLetters(const std::string& word);
/// The word's wrong-letter budget.
int WrongLetterBudget(const std::string& word, int percentageOfWrongLetters);

/// Game 26: its scene, world and scripted player.
[[gnu::cold]] void RegisterLetterGame(Engine& engine, GameRegistry& registry);
void BuildLetterGameScene(Scene& scene);

}  // namespace corvane
