/*
 * Runs a falling-letter hangman game: tiles drop from a pool, a target holds one until its timer
 * fills, and the letter then flies either to its box in the word row or to the bin.
 * HangmanGameController loads the saved progress, gives the word list, spawner, checker and target
 * their callbacks, and only then draws the first word. A picked letter goes from target to checker
 * and back to the controller, which starts the flight; the win or loss is decided when the tile
 * lands, not when it is picked. Both outcomes stop the spawner, wait out an animation and call
 * startGame again.
 */
#include "games/pointer/lettergame/lettergame.h"

#include "core/audio.h"
#include "core/game_state.h"
#include "core/save_system.h"
#include "engine/base/log.h"
#include "engine/math/maths.h"
#include "engine/scene/engine.h"
#include "minigame/game_sounds.h"
#include "minigame/services.h"
#include "records/json.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace corvane {

namespace {

std::string Upper(std::string text) {
  // toupper is undefined for negative values other than EOF, and a plain char may be signed, so
  // the byte goes through unsigned char first.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Without a RunServices service the run counts as a normal one, so the saved level and word list
// apply.
bool IsChallengeRun(const Component& from) {
  RunServices* services = from.GetEngine().GetService<RunServices>();
  return services && services->Run().CurrentChallegeType == ChallengeType::MultiPlayer;
}

void PlaySound(const Component& from, const char* name) { GameSounds::Play(from, name); }

}  // namespace

// Repeats and spaces do not count: "SEE SAW" gives 4 (S, E, A, W). The result becomes WordLength,
// which sets both the soldier's step per letter and the score of a won word.
int DistinctLetters(const std::string& word) {
  std::set<char> seen;
  for (char c : word)
    if (c != ' ') seen.insert(c);
  return static_cast<int>(seen.size());
}

// Unlike DistinctLetters this counts repeated letters. Under 4 letters the budget is twice the
// length and the percentage is ignored, so 3 letters give 6. From 4 letters on the percentage
// scales that double length: 7 letters at 50 give 7, while 8 letters at 75 give 12, which the cap
// cuts to 10. The fraction is dropped, and a word without letters gives 0.
int WrongLetterBudget(const std::string& word, int percentageOfWrongLetters) {
  const int n = static_cast<int>(std::count_if(word.begin(), word.end(), [](char c) { return c != ' '; }));
  int b = 2 * n;
  if (n >= 4)
    b = static_cast<int>(static_cast<float>(percentageOfWrongLetters) / 100.0f * 2.0f *
                         static_cast<float>(n));
  return std::min(b, 10);
}

// ---- Word lists ------------------------------------------------------------------------------------------

void HangmanWordController::Init(std::vector<int> savedList,
                                 std::function<void(const std::string&, const std::string&)> processWord,
                                 std::function<void(const std::vector<int>&)> saveSavedList) {
  SavedList = std::move(savedList);
  _processWord = std::move(processWord);
  _saveSavedList = std::move(saveSavedList);
}

// Levels count from 1 and are clamped to the lists there are: with 3 lists, level 5 reads the
// third. A challenge, or a game without level lists, reads ChallengeTextAsset instead. Both
// containers are emptied before parsing, so a text that is no JSON object leaves no words, and
// RandomSelectAWord then does nothing.
void HangmanWordController::LoadTextAssets(int currentLevel, bool isChallengeGame) {
  _isChallengeGame = isChallengeGame;
  const int n = GetTextAssetsCount();
  const std::string& text = isChallengeGame || n == 0
                                ? ChallengeTextAsset
                                : TextAssets[static_cast<size_t>(std::clamp(currentLevel, 1, n) - 1)];
  wordDictionary.clear();
  CurrentList.clear();
  // The order of the members is the words' indexes, which the record keeps.
  const Json list = ParseJson(text);
  if (!list.is_object()) {
    LogError("a letter game word list is not a JSON object");
    return;
  }
  for (const auto& [word, hint] : list.items()) {
    // A hint that is not a string becomes an empty one; the word itself stays playable.
    wordDictionary[word] = hint.is_string() ? hint.get<std::string>() : std::string();
    CurrentList.push_back(word);
  }
}

// Draws a word whose index is not in the used list and hands it to _processWord before returning.
// The index is only remembered here; WordCompletedSaveSaveList adds it to the used list once the
// word is won, so a lost word can be drawn again.
void HangmanWordController::RandomSelectAWord() {
  if (CurrentList.empty()) return;
  // A reference, so that clearing the list below starts the real one afresh and not a copy.
  std::vector<int>& used = _isChallengeGame ? SavedListChallenge : SavedList;
  const int count = static_cast<int>(CurrentList.size());
  Random& random = GetEngine().GetRandom();
  int index = 0;
  if (static_cast<int>(used.size()) < count) {
    // Stale indexes (a shortened list) keep their place but are never drawn; one free index is always
    // left, since the list is longer than the used ones.
    std::vector<int> free;
    for (int i = 0; i < count; ++i)
      if (std::find(used.begin(), used.end(), i) == used.end()) free.push_back(i);
    if (free.empty()) {
      used.clear();
      index = random.Range(0, count);
    } else {
      // Draws again until the index is unused. The loop ends because the list of free indexes has
      // just been found non-empty.
      do index = random.Range(0, count);
      while (std::find(used.begin(), used.end(), index) != used.end());
    }
  } else {
    // As many indexes are used as there are words, so the round starts over with the whole list
    // open.
    used.clear();
    index = random.Range(0, count);
  }
  _saveRandomIndex = index;
  const std::string& word = CurrentList[static_cast<size_t>(index)];
  if (_processWord) _processWord(word, wordDictionary[word]);
}

// Must run before the next draw overwrites _saveRandomIndex. A challenge keeps its used words in
// memory only; a normal game also passes the grown list on to be saved.
void HangmanWordController::WordCompletedSaveSaveList() {
  if (_isChallengeGame) {
    SavedListChallenge.push_back(_saveRandomIndex);
    return;
  }
  SavedList.push_back(_saveRandomIndex);
  if (_saveSavedList) _saveSavedList(SavedList);
}

// Saves the list as it stands, without adding an index. The win sequence calls it after raising
// the level, so that the record gets the new level together with the list.
void HangmanWordController::LevelCompleteSaveSaveList() {
  if (_saveSavedList) _saveSavedList(SavedList);
}

// ---- Tiles ------------------------------------------------------------------------------------------------

void HangmanLetterController::Init(int id, std::function<void(int)> returnToPool,
                                   std::function<void(const std::string&, bool)> movementCompleted) {
  IdNumber = id;
  _returnToPool = std::move(returnToPool);
  _movementCompleted = std::move(movementCompleted);
  IsActive = true;
  Rigidbody = GetObject().Get<Rigidbody2D>();
  if (!_letterBoxSprite) _letterBoxSprite = GetObject().Get<SpriteRenderer>();
  // Comes last because it needs the body and sprite found above: it stops the tile and hides it
  // until the spawner activates it.
  Deactivate();
}

void HangmanLetterController::SetOrders(int canvas, int sprite) {
  if (LetterText) LetterText->sortingOrder = canvas;
  if (_letterBoxSprite) _letterBoxSprite->sortingOrder = sprite;
}

void HangmanLetterController::SetTrigger(bool on) {
  if (auto* box = GetObject().Get<BoxCollider2D>()) box->SetEnabled(on);
}

// Puts a pooled tile back into play. What the last use left behind is overwritten here: the
// trigger, the position and angle, the letter, the box picture and both movement flags. The fall
// itself begins with the next FixedUpdate, which reads _isMoving.
void HangmanLetterController::Activate(Vec2 spawnPosition, const std::string& value,
                                       const std::string& letterText, float angle) {
  GetObject().SetActive(true);
  SetTrigger(true);
  GetTransform().SetPosition({spawnPosition.x, spawnPosition.y, -8});
  GetTransform().SetEuler({0, 0, angle});
  _value = value;
  if (LetterText) LetterText->text = letterText;
  if (_letterBoxSprite) _letterBoxSprite->texture = BoxSprites[0];
  _isMoving = true;
  _isWordSelectionCompleted = false;
}

// Freezes the tile while the target holds it. With _isMoving false the bottom boundary ignores it
// and the target will not catch it a second time.
void HangmanLetterController::PauseMovement() {
  if (_letterBoxSprite) _letterBoxSprite->texture = BoxSprites[1];
  if (Rigidbody) Rigidbody->SetVelocity({0, 0});
  _isMoving = false;
  // The current orders are stored before SetOrders raises the tile above others, since
  // ResumeMovement and Deactivate restore them. Pausing a tile that is already paused would store
  // the raised values 20 and 19 instead; the target avoids this by catching only moving tiles.
  if (LetterText) _canvasOrder = LetterText->sortingOrder;
  if (_letterBoxSprite) _spriteOrder = _letterBoxSprite->sortingOrder;
  SetOrders(20, 19);
}

void HangmanLetterController::ResumeMovement() {
  if (_letterBoxSprite) _letterBoxSprite->texture = BoxSprites[0];
  _isMoving = true;
  SetOrders(_canvasOrder, _spriteOrder);
}

// Starts the flight to a box or the bin, which FixedUpdate then carries out. The trigger is off on
// the way, so that the tile does not set off the target or the bottom boundary as it passes them.
void HangmanLetterController::MoveSelectionCompleted(Vec2 destination, bool isMovementToBin) {
  SetTrigger(false);
  _binPosition = destination;
  _isMovementToBin = isMovementToBin;
  _isMoving = false;
  _isWordSelectionCompleted = true;
  if (Rigidbody) Rigidbody->SetVelocity({0, 0});
  if (_letterBoxSprite) _letterBoxSprite->texture = BoxSprites[0];
  SetOrders(20, 19);
}

// Ends a fall, a hold or a flight without reporting it: a tile deactivated in mid-flight never
// calls _movementCompleted, so its letter is neither shown nor counted as wrong.
void HangmanLetterController::Deactivate() {
  _isMoving = false;
  _isWordSelectionCompleted = false;
  if (Rigidbody) Rigidbody->SetVelocity({0, 0});
  SetOrders(_canvasOrder, _spriteOrder);
  GetObject().SetActive(false);
}

void HangmanLetterController::ReturnToPool() {
  Deactivate();
  if (_returnToPool) _returnToPool(IdNumber);
}

// A tile is in one of three states: falling at Speed, flying to _binPosition, or, with both flags
// false, standing still.
void HangmanLetterController::FixedUpdate() {
  if (_isMoving) {
    if (Rigidbody) Rigidbody->SetVelocity({0, -Speed});
    return;
  }
  if (!_isWordSelectionCompleted) return;
  const Vec3 at = GetTransform().Position();
  const Vec2 here{at.x, at.y};
  const Vec2 d = _binPosition - here;
  // Compares the squared distance, so arrival means closer than about 0.14 units (the root of
  // 0.02).
  if (glm::dot(d, d) < 0.02f) {
    SetTrigger(true);
    _isWordSelectionCompleted = false;
    // The pool takes the tile back before the word hears of it: the word's answer may start another.
    const std::string value = _value;
    const bool toBin = _isMovementToBin;
    auto done = _movementCompleted;
    ReturnToPool();
    if (done) done(value, toBin);
    return;
  }
  // Flights go five times as fast as the fall: at Speed 2 and a fixed step of 0.02 s the tile
  // moves 0.2 units per step. MoveTowards does not go past its target, and z stays as it was.
  const Vec2 next = math::MoveTowards(here, _binPosition, Speed * 5 * GetEngine().FixedDeltaTime());
  GetTransform().SetPosition({next.x, next.y, at.z});
}

// Recycles tiles that fall out of the playing area. Held tiles have IsMoving false and are left to
// the target.
void HangmanBottomBoundaryController::OnTriggerEnter(Collider& other) {
  auto* tile = other.GetObject().Get<HangmanLetterController>();
  if (tile && tile->IsMoving()) tile->ReturnToPool();
}

// ---- Spawner ----------------------------------------------------------------------------------------------

void HangmanLetterSpawnController::Init(std::function<void(const std::string&, int)> scrollTextUpdate,
                                        std::function<void(const std::string&)> completedMovementToBox) {
  _scrollTextUpdate = std::move(scrollTextUpdate);
  _completeMovementToPlaneBox = std::move(completedMovementToBox);
  createPool();
}

// Builds one tile and ties it to this spawner; returns null when there is no factory or the object
// it makes has no letter controller. The callbacks hold a handle and test it on each call, so a
// tile that outlives the spawner does not reach into a dead object.
HangmanLetterController* HangmanLetterSpawnController::MakeTile(int id) {
  Object* o = makeTile ? makeTile(LetterSpawnParent) : nullptr;
  auto* tile = o ? o->Get<HangmanLetterController>() : nullptr;
  if (!tile) return nullptr;
  if (!SpawnPoints.empty()) o->GetTransform().SetPosition({SpawnPoints[0].x, SpawnPoints[0].y, -8});
  tile->Speed = letterSpeed;
  auto self = GetHandle<HangmanLetterSpawnController>();
  tile->Init(
      id,
      [self](int n) {
        if (auto* s = self.Get()) s->Returned(n);
      },
      [self](const std::string& letter, bool toBin) {
        if (auto* s = self.Get()) s->FlightEnded(letter, toBin);
      });
  return tile;
}

// Tiles that cannot be made are skipped, but later ids still start at PoolLength, so they cannot
// clash with those given here. Returned finds tiles by id, so ids must stay unique; a second call
// would hand out the same ones again.
void HangmanLetterSpawnController::createPool() {
  for (int i = 0; i < PoolLength; ++i)
    if (auto* tile = MakeTile(i)) _poolLetters.push_back(tile);
  _idNumbers = PoolLength;
}

// Sets up three letter lists that shrink at different moments. _wordList holds the word's distinct
// letters and loses one when it is picked; _wordList2 starts as the same list but loses one only
// when its tile lands; _alphabetList holds the letters outside the word and loses each wrong one
// picked. For "SEE SAW" the first two start as S, E, A, W.
void HangmanLetterSpawnController::startSpawning(const std::string& word, int percentageOfSimilarWords,
                                                 int repetitionRate) {
  _word = Upper(word);
  _indexCount = 0;
  _repetitionCount = 0;
  _repetitionRate = repetitionRate;
  _isSpawning = true;
  _percentageOfSimilarWords = percentageOfSimilarWords;
  _wordList.clear();
  for (char c : _word)
    if (c != ' ' && std::find(_wordList.begin(), _wordList.end(), c) == _wordList.end())
      _wordList.push_back(c);
  _alphabetList.clear();
  for (const char* a = kAlphabets; *a; ++a)
    if (std::find(_wordList.begin(), _wordList.end(), *a) == _wordList.end()) _alphabetList.push_back(*a);
  _wordList2 = _wordList;
  // The old task must end first, or two tasks would drop tiles side by side.
  StopTask("SpawnWords");
  StartTask(Dropping(), "SpawnWords");
  _spawnPointRemovedIndex.clear();
}

Task HangmanLetterSpawnController::Dropping() {
  while (_isSpawning) {
    DropOne();
    co_await Seconds(SpawningDelay);
  }
}

// Releases one tile: takes it from the pool, chooses a right or a wrong letter, then chooses a
// start point not used lately.
void HangmanLetterSpawnController::DropOne() {
  HangmanLetterController* tile = nullptr;
  if (!_poolLetters.empty()) {
    // Tiles are taken from the front and Returned adds them at the back, so the one that has
    // waited longest goes first. An empty pool grows by a new tile rather than skipping the drop.
    tile = _poolLetters.front();
    _poolLetters.erase(_poolLetters.begin());
  } else {
    tile = MakeTile(_idNumbers++);
  }
  if (!tile) return;
  _ActiveLetters.push_back(tile);
  Random& random = GetEngine().GetRandom();
  const float r = random.Value();
  char letter = 'A';
  // With a percentage of 40, a draw of 0.3 gives a letter still to be picked from the word and 0.7
  // a wrong one. Once _wordList is empty the percentage no longer matters and the other branch is
  // taken.
  if (r <= static_cast<float>(_percentageOfSimilarWords) / 100.0f && !_wordList.empty()) {
    letter = _wordList[static_cast<size_t>(random.Range(0, static_cast<int>(_wordList.size())))];
  } else {
    if (_alphabetList.empty()) {
      // Every wrong letter has been picked: offer the letters outside the word again, or, when the
      // word holds every letter, one of its own.
      for (const char* a = kAlphabets; *a; ++a)
        if (_word.find(*a) == std::string::npos) _alphabetList.push_back(*a);
    }
    // Falls through in order: a wrong letter, a letter of the word that has not landed yet, the
    // word's first character, and for an empty word the 'A' set above.
    if (!_alphabetList.empty())
      letter = _alphabetList[static_cast<size_t>(random.Range(0, static_cast<int>(_alphabetList.size())))];
    else if (!_wordList2.empty())
      letter = _wordList2[static_cast<size_t>(random.Range(0, static_cast<int>(_wordList2.size())))];
    else if (!_word.empty())
      letter = _word[0];
  }
  int point = 0;
  const int points = static_cast<int>(SpawnPoints.size());
  if (points > 0) {
    // The list of recent points holds distinct indexes, so as long as it is shorter than the
    // number of points the loop below has a free one to find. With 3 points and all 3 in the list
    // it would never end, hence the clearing.
    if (static_cast<int>(_spawnPointRemovedIndex.size()) >= points) _spawnPointRemovedIndex.clear();
    do point = random.Range(0, points);
    while (std::find(_spawnPointRemovedIndex.begin(), _spawnPointRemovedIndex.end(), point) !=
           _spawnPointRemovedIndex.end());
    _spawnPointRemovedIndex.push_back(point);
    // Only the last kRepeateIndex points stay barred; the oldest is released first.
    if (static_cast<int>(_spawnPointRemovedIndex.size()) > kRepeateIndex)
      _spawnPointRemovedIndex.erase(_spawnPointRemovedIndex.begin());
  }
  const float angle = random.Range(0, 2) == 0 ? 45.0f : -45.0f;
  const std::string value(1, letter);
  // A tile may have been pooled with an older speed, so it takes the current one before it falls.
  tile->Speed = letterSpeed;
  tile->Activate(points > 0 ? SpawnPoints[static_cast<size_t>(point)] : Vec2{0}, value, Upper(value), angle);
  ++dropped_;
}

// A tile not among the active ones is ignored, so returning the same tile twice does not put it
// into the pool twice. It is copied to the pool before the erase, which makes the iterator
// invalid.
void HangmanLetterSpawnController::Returned(int id) {
  auto it = std::find_if(_ActiveLetters.begin(), _ActiveLetters.end(),
                         [id](HangmanLetterController* t) { return t->IdNumber == id; });
  if (it == _ActiveLetters.end()) return;
  _poolLetters.push_back(*it);
  _ActiveLetters.erase(it);
}

// Runs when a flight ends, after the tile is already back in the pool. The wrong-letter count
// therefore goes up on landing in the bin, not on picking, and the count passed on includes this
// letter.
void HangmanLetterSpawnController::FlightEnded(const std::string& letter, bool toBin) {
  if (!toBin) {
    if (!letter.empty()) std::erase(_wordList2, letter[0]);
    if (_completeMovementToPlaneBox) _completeMovementToPlaneBox(letter);
  } else {
    _wrongLetterCount += 1;
    if (_scrollTextUpdate) _scrollTextUpdate(letter, _wrongLetterCount);
  }
}

// The loop has no step of its own: ReturnToPool calls Returned, which takes the tile out of
// _ActiveLetters, and so the list runs empty. Anyone changing that callback must keep the removal.
void HangmanLetterSpawnController::StopSpawning() {
  _isSpawning = false;
  while (!_ActiveLetters.empty()) _ActiveLetters.front()->ReturnToPool();
  StopTask("SpawnWords");
}

// Reaches waiting and active tiles alike, so letters already falling change speed at their next
// fixed step. letterSpeed covers tiles made later.
void HangmanLetterSpawnController::SetLetterSpeed(float speed) {
  letterSpeed = speed;
  for (auto* t : _poolLetters) t->Speed = speed;
  for (auto* t : _ActiveLetters) t->Speed = speed;
}

// Looks at _wordList2, so a letter counts as present until its tile has landed, even though
// picking it has already taken it out of _wordList.
bool HangmanLetterSpawnController::IsLetterPresentInWordList(const std::string& letter) const {
  return !letter.empty() && std::find(_wordList2.begin(), _wordList2.end(), letter[0]) != _wordList2.end();
}

// Stops the spawner from choosing this letter as a right one again. Tiles already falling with the
// same letter can still be picked; they match, but the checker finds nothing left to fill in.
void HangmanLetterSpawnController::RemoveLetterFromWordList(const std::string& letter) {
  if (letter.empty()) return;
  if (auto it = std::find(_wordList.begin(), _wordList.end(), letter[0]); it != _wordList.end())
    _wordList.erase(it);
}

void HangmanLetterSpawnController::RemoveLetterFromAlphabetList(const std::string& letter) {
  if (letter.empty()) return;
  if (auto it = std::find(_alphabetList.begin(), _alphabetList.end(), letter[0]); it != _alphabetList.end())
    _alphabetList.erase(it);
}

// ---- Target
// ------------------------------------------------------------------------------------------------

void HangmanTargetController::Init(std::function<void(const std::string&)> gotALetter) {
  _gotALetter = std::move(gotALetter);
  if (aim) {
    aim->inset = {kInset, kInset, kInset, kInset};
    // Sets the pointer's first three values anew but carries over its position and limits, which
    // would otherwise be lost with the old object.
    aim->pointer = TiltPointer{1.2f, 0.005f, 0.2f, aim->pointer.position, aim->pointer.min, aim->pointer.max};
    aim->Start();
    aim->moving = true;
  }
  if (_targetCollider) _targetCollider->SetEnabled(true);
  _isPlaying = true;
}

// The tile is still known only through _currentSelectedLetter, so this has to run before that
// handle is cleared. If the tile is gone, nothing happens.
void HangmanTargetController::MoveToSelectedPosition(Vec2 destination, bool isMovementToBin) {
  if (auto* tile = _currentSelectedLetter.Get()) tile->MoveSelectionCompleted(destination, isMovementToBin);
}

void HangmanTargetController::stopTargetController() {
  _isPlaying = false;
  if (aim) aim->moving = false;
}

void HangmanTargetController::ReturnTheCurrentSelected() {
  if (auto* tile = _currentSelectedLetter.Get()) tile->ReturnToPool();
}

// Drops the hold without touching the tile. It is meant for when the tile has already gone back to
// the pool, as after StopSpawning.
void HangmanTargetController::CancelHold() {
  _isTimerActive = false;
  ProgressTime = 0;
  if (ProgressBar) ProgressBar->SetFill(0);
  _currentSelectedLetter = {};
}

// Times the hold. With an interval of 2 s the bar stands at 0.5 after one second, and at 1 the
// letter is handed over once.
void HangmanTargetController::Update() {
  if (!_isTimerActive) return;
  ProgressTime += GetEngine().DeltaTime();
  const float fill = math::Lerp(0.0f, 1.0f, ProgressTime / ProgressTimeInterval);
  if (ProgressBar) ProgressBar->SetFill(fill);
  if (fill < 1) return;
  ProgressTime = 0;
  if (ProgressBar) ProgressBar->SetFill(0);
  // The hold is closed before the callback runs, because the callback sends the tile off and
  // switches its collider off; OnTriggerExit ignores an exit that arrives after this.
  // _currentSelectedLetter stays set, since MoveToSelectedPosition needs it.
  _isTimerActive = false;
  auto* tile = _currentSelectedLetter.Get();
  if (tile && _gotALetter) _gotALetter(Upper(tile->GetValue()));
}

// Catches one tile at a time: while a hold is running, other tiles pass through. The IsMoving test
// also keeps out tiles that are held or flying.
void HangmanTargetController::OnTriggerEnter(Collider& other) {
  if (!other.GetObject().HasTag(letter_tags::kTile) || _isTimerActive || !_isPlaying) return;
  auto* tile = other.GetObject().Get<HangmanLetterController>();
  if (!tile || !tile->IsMoving()) return;
  _currentSelectedLetter = tile->GetHandle<HangmanLetterController>();
  tile->PauseMovement();
  _isTimerActive = true;
  ProgressTime = 0;
  PlaySound(*this, "PlankWalkerProgress");
  if (onEvent) onEvent("hold", tile->GetTransform().Position());
}

// Losing the tile before the bar is full cancels the pick and lets it fall on. Only the held tile
// can do this; another one leaving the collider has no effect.
void HangmanTargetController::OnTriggerExit(Collider& other) {
  if (!other.GetObject().HasTag(letter_tags::kTile) || !_isTimerActive) return;
  auto* tile = other.GetObject().Get<HangmanLetterController>();
  if (!tile || tile->IsMoving() || tile != _currentSelectedLetter.Get()) return;
  tile->ResumeMovement();
  _isTimerActive = false;
  ProgressTime = 0;
  if (ProgressBar) ProgressBar->SetFill(0);
  if (_targetCollider) {
    // With the collider off for 0.1 s, the tile just released is not caught again at once while it
    // is still at the edge.
    _targetCollider->SetEnabled(false);
    Invoke("TargetColliderOn", 0.1, [this] {
      if (_targetCollider) _targetCollider->SetEnabled(true);
    });
  }
  if (AudioController* audio = AudioController::Find()) audio->StopSound();
}

// ---- Checker
// -----------------------------------------------------------------------------------------------

void HangmanWordCheckerController::Init(std::function<void(bool, const std::string&)> wordMatchSuccess,
                                        std::function<void(int)> completedWord,
                                        std::function<void()> oneLetterRemaining) {
  _wordMatchSuccess = std::move(wordMatchSuccess);
  _completedWord = std::move(completedWord);
  _oneLetterRemaining = std::move(oneLetterRemaining);
}

// Splits the word into single upper-case letters without spaces, repeats included: "See saw" gives
// S, E, E, S, A, W. _word stays whole for matching picks, while _wordContainer loses letters as
// they land.
void HangmanWordCheckerController::SetWord(const std::string& word) {
  _word.clear();
  for (char c : word)
    if (c != ' ') _word.push_back(Upper(std::string(1, c)));
  _wordContainer = _word;
}

// Only answers whether the letter is in the word. It changes no state, so a letter already filled
// in still counts as a match.
void HangmanWordCheckerController::CheckTheWord(const std::string& letter) {
  const bool match = std::find(_word.begin(), _word.end(), letter) != _word.end();
  if (_wordMatchSuccess) _wordMatchSuccess(match, letter);
}

// Called when a right letter lands. The letter's repeats are removed together, and a letter
// already removed returns early, so a duplicate tile cannot complete the word twice.
void HangmanWordCheckerController::checkForWin(const std::string& letter) {
  if (std::find(_wordContainer.begin(), _wordContainer.end(), letter) == _wordContainer.end()) return;
  std::erase(_wordContainer, letter);
  // The size counts entries, repeats included. For "SEE", landing E first leaves one entry and
  // calls _oneLetterRemaining; landing S first leaves two and calls nothing.
  if (_wordContainer.size() == 1) {
    if (_oneLetterRemaining) _oneLetterRemaining();
  } else if (_wordContainer.empty()) {
    _completedWordCount += 1;
    if (_completedWord) _completedWord(_completedWordCount);
  }
}

// Completes the word at once through the same callback as a real win; the test panel uses it.
void HangmanWordCheckerController::WinThisWord() {
  _completedWordCount += 1;
  if (_completedWord) _completedWord(_completedWordCount);
}

// ---- Word row and HUD parts
// --------------------------------------------------------------------------------

void HangmanPlanePanelController::setText(const std::string& text) {
  if (LetterText) LetterText->text = text;
}

// Rebuilds the row with one child per character, spaces included, so that index i in
// _planBoxArrangement is always character i of _word. ShowLetter, GetPlanBoxPosition and LayOut
// depend on that match.
void HangmanWordOnScreenController::Arrange(const std::string& word, const std::string& hint) {
  GetTransform().SetLocalPosition(AnimationResetPosition);
  if (Type) Type->text = Upper(hint);
  if (WordTypeObj) WordTypeObj->SetActive(true);
  HintWord = word;
  _word = Upper(word);
  CurrentNameCount = static_cast<int>(_word.size());
  ClearAll();
  for (char c : _word) {
    Object& o = GetScene().Create(c == ' ' ? "Blank" : "PlanBox", &GetObject());
    if (c == ' ') {
      if (dressBlank) dressBlank(o);
    } else {
      auto& box = o.Add<HangmanPlanePanelController>();
      if (dressBox) dressBox(o);
      // Looked up only after dressBox has run, so that a text object added by that hook is found.
      box.LetterText = o.GetInChildren<WorldText>();
      box.setText("");
    }
    _planBoxArrangement.push_back(&o);
  }
  LayOut();
}

void HangmanWordOnScreenController::LayOut() {
  // The row's layout: boxes and blanks side by side, centred on the row's origin.
  float width = 0;
  for (char c : _word) width += c == ' ' ? kBlankPitch : kBoxPitch;
  // Starts at half the width to the left and places each child at the middle of its own pitch.
  // With pitches of, say, 1 for a box and 0.5 for a blank, "AB C" is 3.5 wide and its centres lie
  // at -1.25, -0.25, 0.5 and 1.25.
  float x = -width / 2;
  for (size_t i = 0; i < _planBoxArrangement.size(); ++i) {
    const float pitch = _word[i] == ' ' ? kBlankPitch : kBoxPitch;
    _planBoxArrangement[i]->GetTransform().SetLocalPosition({x + pitch / 2, 0, 0});
    x += pitch;
  }
}

// Fills every box with this letter, so one landed S uncovers both in "SEE SAW". The letter must be
// upper case, as _word is. After ClearAll the row is empty while _word still has text, which is
// why the loop checks both sizes.
void HangmanWordOnScreenController::ShowLetter(const std::string& letter) {
  for (size_t i = 0; i < _planBoxArrangement.size() && i < _word.size(); ++i)
    if (std::string(1, _word[i]) == letter)
      if (auto* box = _planBoxArrangement[i]->Get<HangmanPlanePanelController>()) {
        box->setText(Upper(letter));
        if (onShown) onShown(*_planBoxArrangement[i]);
      }
}

// Gives the first box with the letter, which is where the tile flies even when the letter repeats.
// Without a match it falls back to the first child, and for an empty row to the row's own
// position.
Vec3 HangmanWordOnScreenController::GetPlanBoxPosition(const std::string& letter) const {
  for (size_t i = 0; i < _planBoxArrangement.size() && i < _word.size(); ++i)
    if (std::string(1, _word[i]) == letter) return _planBoxArrangement[i]->GetTransform().Position();
  return _planBoxArrangement.empty() ? GetTransform().Position()
                                     : _planBoxArrangement[0]->GetTransform().Position();
}

void HangmanWordOnScreenController::ClearAll() {
  for (Object* o : _planBoxArrangement) o->Destroy();
  _planBoxArrangement.clear();
}

// Only records the request. FixedUpdate moves the row and calls reached once, delay seconds after
// it has arrived.
void HangmanWordOnScreenController::MoveToAnimationPosiiton(float delay, std::function<void()> reached) {
  _delay = delay;
  _reachedAnimationPosition = std::move(reached);
  _isMoveAnimationParent = true;
}

void HangmanWordOnScreenController::ResetThePosition() {
  GetTransform().SetLocalPosition(AnimationResetPosition);
}

void HangmanWordOnScreenController::DisableWordType() {
  if (WordTypeObj) WordTypeObj->SetActive(false);
}

void HangmanWordOnScreenController::FixedUpdate() {
  if (!_isMoveAnimationParent) return;
  const Vec3 at = GetTransform().LocalPosition();
  const Vec2 d{AnimationTopPosition.x - at.x, AnimationTopPosition.y - at.y};
  if (glm::dot(d, d) < 0.02f) {
    // Cleared before the delayed call is set up, otherwise the next fixed steps would schedule it
    // again.
    _isMoveAnimationParent = false;
    Invoke("ReachedTop", _delay, [this] {
      if (_reachedAnimationPosition) _reachedAnimationPosition();
    });
    return;
  }
  const Vec2 next = math::MoveTowards(Vec2{at.x, at.y}, Vec2{AnimationTopPosition.x, AnimationTopPosition.y},
                                      AnimationSpeed * GetEngine().FixedDeltaTime());
  GetTransform().SetLocalPosition({next.x, next.y, at.z});
}

void HangmanScrollTextController::SetWrongWordCount(int currentNumber, int maxNumber) {
  if (ScrollText) ScrollText->text = std::to_string(currentNumber) + " / " + std::to_string(maxNumber);
}

void HangmanScrollTextController::ResetScrollText() {
  _currentStringList.clear();
  if (ScrollText) ScrollText->text = "";
}

void HangmanScrollTextController::DisableBin() { GetObject().SetActive(false); }

void HangmanAdditionalUI::SetLevel(int playerLevel) {
  if (Level) Level->text = std::to_string(playerLevel);
}

void HangmanTestPanelController::Init(std::function<void()> win, std::function<void()> fail) {
  _win = std::move(win);
  _fail = std::move(fail);
}

void HangmanTestPanelController::SetWrongWordCount(int current, int max) {
  WrongWord = std::to_string(current) + " / " + std::to_string(max);
}

void HangmanTestPanelController::Delete() { SaveSystem::DeleteHangmanData(); }

// ---- Characters
// --------------------------------------------------------------------------------------------

void FloatController::Start() { posOffset = GetTransform().Position(); }

// Bobs around the position taken in Start. Each frame is worked out from that fixed point, so
// errors do not add up, but any other movement of the object is overwritten. One full swing takes
// 2 / frequency seconds: 4 s at 0.5.
void FloatController::Update() {
  tempPos = posOffset;
  tempPos.y += std::sin(static_cast<float>(GetEngine().FixedTime()) * math::kPi * frequency) * amplitude;
  GetTransform().SetPosition(tempPos);
}

namespace {
// maxStep is a distance per call, not a share of the way. The callers pass a value that grows from
// 0 towards 1, so the object speeds up until it reaches the target.
void MoveLocal(Object* o, Vec3 target, float maxStep) {
  if (!o) return;
  o->GetTransform().SetLocalPosition(math::MoveTowards(o->GetTransform().LocalPosition(), target, maxStep));
}
}  // namespace

void HangmanAnimationController::Start() {
  if (Boat) Boat->SetActive(false);
  // Measured before the shark is moved to its start position below, so the distance comes from
  // where the scene placed it. PlaySharkAnimation divides it among the wrong letters.
  if (Shark && SharkEndPoint)
    MaxDistanceBoatAndShark =
        glm::distance(Shark->GetTransform().Position(), SharkEndPoint->GetTransform().Position());
  WinCharacterpos = {0, -0.4f, 1.35f};
  if (BoatCharacter) {
    const Vec3 c = BoatCharacter->GetTransform().LocalPosition();
    LossCharacterpos = {6.15f, c.y - 2, c.z};
  }
  if (Boat) {
    // Also taken before the boat is moved: the boat sails to a point 50 units to the right of its
    // place in the scene.
    Boatpos = Boat->GetTransform().LocalPosition() + Vec3{50, 0, 0};
    Boat->GetTransform().SetLocalPosition(InitialBoatPosition);
  }
  if (Shark) Shark->GetTransform().SetLocalPosition(SharkIntialPosition);
}

// A new right letter during a walk restarts the timed part, so that an older task does not end the
// new walk early.
void HangmanAnimationController::PlaySoliderWalk() {
  if (SoliderController) SoliderController->SetBool("Jump", true);
  StopTask("StopAnimation");
  StartTask(StopAnimation(), "StopAnimation");
}

Task HangmanAnimationController::StopAnimation() {
  co_await Seconds(1);
  if (SoliderController) SoliderController->SetBool("Jump", false);
  // The way is split by the word's distinct letters: with a SoliderMaxPos of 12 and a WordLength
  // of 4, each step is 3 units. The lower limit of 1 prevents a division by zero before a word is
  // set.
  const int letters = hangmanGameController ? std::max(1, hangmanGameController->WordLength) : 1;
  if (Solider)
    pos = Solider->GetTransform().LocalPosition() + Vec3{SoliderMaxPos / static_cast<float>(letters), 0, 0};
  lerpTime = 0;
  // Update moves the soldier to pos while this is true, which is for the two seconds of the wait
  // that follows.
  isActive = true;
  co_await Seconds(2);
  isActive = false;
}

void HangmanAnimationController::PlaySharkAnimation() {
  if (PirateController) PirateController->SetBool("angry", true);
  if (!Shark) return;
  const int budget = hangmanGameController ? hangmanGameController->MaxWrongWordLength : 0;
  // With no budget the first wrong letter already loses the word: the shark takes its whole way at once.
  const float step =
      budget > 0 ? MaxDistanceBoatAndShark / static_cast<float>(budget) : MaxDistanceBoatAndShark;
  // The shark moves towards smaller x, starting from where it is now. With a distance of 10 and a
  // budget of 5, one wrong letter brings it 2 units closer.
  SharkEndPosition = {Shark->GetTransform().LocalPosition().x - step, -6.4f, -1.87f};
  _moveShark = true;
}

void HangmanAnimationController::PlayLossAnimation() {
  if (SharkController) SharkController->SetBool("jump", true);
  if (Shark && SharkEndPoint) {
    // Replaces the target of a shark that is still moving, so Update now takes it to the end point
    // instead of one step further.
    SharkEndPosition = {SharkEndPoint->GetTransform().LocalPosition().x, -6.4f, -1.87f};
    MoveLocal(Shark, SharkEndPosition, lerpTimeShark);
  }
  if (Solider) {
    const Vec3 s = Solider->GetTransform().LocalPosition();
    pos = {s.x + SoliderMaxPos, s.y - 2, -0.25f};
  }
  if (SoliderController) SoliderController->SetBool("Jump", true);
  isLost = true;
}

// Puts the scene back for the next word, after a win as after a loss. The sailing and shark flags
// are cleared along with the positions, otherwise Update would keep pulling both towards their old
// targets.
void HangmanAnimationController::ResetBoatAndCharacter() {
  if (SoliderController) SoliderController->SetBool("Jump", false);
  if (SharkController) {
    SharkController->SetBool("jump", false);
    SharkController->SetBool("open", false);
  }
  _isJumped = false;
  isWon = false;
  isLost = false;
  if (Solider) {
    Solider->SetActive(true);
    Solider->GetTransform().SetLocalPosition(SoliderPosition);
  }
  _moveShark = false;
  lerpTimeBoat = 0;
  sailing = false;
  if (Boat) {
    Boat->SetActive(false);
    Boat->GetTransform().SetLocalPosition(InitialBoatPosition);
  }
  if (Shark) Shark->GetTransform().SetLocalPosition(SharkIntialPosition);
  if (BoatCharacter) {
    BoatCharacter->GetTransform().SetLocalPosition(BoatSoliderPosition);
    BoatCharacter->SetActive(false);
  }
  _isBoatMoved = _isBoatRetreat = _isBoatAtTakePosition = false;
}

// After a loss this runs later than ResetBoatAndCharacter and so replaces the position set there.
void HangmanAnimationController::RestSolider() {
  if (Solider) Solider->GetTransform().SetLocalPosition({3.66f, -3.06f, -5.85f});
}

void HangmanAnimationController::MoveBoatToTakePosition() {
  if (!_isBoatAtTakePosition) _isBoatMoved = true;
}

void HangmanAnimationController::RetreatTheBoat() {
  _isBoatRetreat = true;
  _isBoatMoved = false;
}

void HangmanAnimationController::Update() {
  const float dt = GetEngine().DeltaTime();
  if (isActive) {
    lerpTime = math::Clamp(lerpTime + dt * speed * 0.5f, 0, 1);
    MoveLocal(Solider, pos, lerpTime);
  }
  // Runs from the jump until ResetBoatAndCharacter clears _isJumped. Soldier and boat character
  // trade places here, and when lerpTimeWin reaches 1 the boat is told to sail.
  if (_isJumped) {
    if (Solider) Solider->SetActive(false);
    if (BoatCharacter) BoatCharacter->SetActive(true);
    if (Boat) Boat->SetActive(true);
    lerpTimeWin = math::Clamp(lerpTimeWin + dt * speed, 0, 1);
    MoveLocal(BoatCharacter, WinCharacterpos, lerpTimeWin);
    if (lerpTimeWin >= 1) {
      lerpTime = 0;
      lerpTimeWin = 0;
      isActive = false;
      sailing = true;
    }
  }
  if (_moveShark && Shark) {
    // The shark advances only while it has not passed SharkMaxPosition.x. Beyond that point it
    // stays put and opens its mouth.
    if (Shark->GetTransform().LocalPosition().x >= SharkMaxPosition.x) {
      lerpTimeShark = math::Clamp(lerpTimeShark + dt, 0, 1);
      MoveLocal(Shark, SharkEndPosition, lerpTimeShark);
      if (lerpTimeShark >= 1) {
        if (SharkController) SharkController->SetBool("jump", false);
        if (PirateController) PirateController->SetBool("angry", false);
        _moveShark = false;
        lerpTimeShark = 0;
      }
    } else if (SharkController) {
      SharkController->SetBool("open", true);
    }
  }
  if (sailing && Boat) {
    lerpTimeBoat = math::Clamp(lerpTimeBoat + dt * speed * 0.25f, 0, 1);
    // FloatController rewrites the whole position each frame and would hold the boat in place, so
    // it is switched off before the boat moves.
    if (auto* bob = Boat->Get<FloatController>()) bob->SetEnabled(false);
    MoveLocal(Boat, Boatpos, lerpTimeBoat);
    if (lerpTimeBoat >= 1) {
      lerpTimeBoat = 0;
      sailing = false;
    }
  }
  // Uses the same lerpTimeWin as the jump into the boat, and resets it at the end so the next win
  // or loss starts from 0.
  if (isLost) {
    lerpTimeWin = math::Clamp(lerpTimeWin + dt * speed, 0, 1);
    MoveLocal(Solider, pos, lerpTimeWin);
    if (lerpTimeWin >= 1) {
      lerpTimeWin = 0;
      isLost = false;
    }
  }
}

// ---- The scene controller
// ------------------------------------------------------------------------------------

void HangmanGameController::OnSceneReady() { LoadSavedList(); }

// Asks for landscape only while another orientation is reported, so the request is not repeated on
// each frame.
void HangmanGameController::Update() {
  if (GetEngine().Input().orientation != ScreenOrientation::LandscapeLeft)
    SetScreenOrientation(GetEngine(), ScreenOrientation::LandscapeLeft);
}

// Restores the level and the used words, then starts the game. AfterLoad uses what the handler
// sets, so the handler has to run before LoadHangmanData returns.
void HangmanGameController::LoadSavedList() {
  // A record that cannot be read reaches the handler as a fresh one: level 1 and no used words.
  SaveSystem::LoadHangmanData([this](int level, const std::string& text) {
    _saveString = text;
    PlayerLevel = level;
    const int lists = WordController ? WordController->GetTextAssetsCount() : 1;
    // The upper limit comes first and the lower one second, so that with no word lists at all the
    // level still ends up as 1 and not 0.
    if (PlayerLevel > lists) PlayerLevel = lists;
    if (PlayerLevel < 1) PlayerLevel = 1;
    SavedList.clear();
    size_t start = 0;
    while (start <= text.size()) {
      const size_t comma = text.find(',', start);
      const std::string piece =
          text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      Log("Elements = {}", piece);
      // Keeps only pieces made of digits, so "3,,x,12" gives 3 and 12. At most nine digits are
      // accepted, which keeps stoi inside the range of an int.
      if (!piece.empty() &&
          std::all_of(piece.begin(), piece.end(),
                      [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) &&
          piece.size() < 10)
        SavedList.push_back(std::stoi(piece));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    // The count of won words continues from the used list, because WordWon compares it with the
    // length of the whole list to see that a level is finished. A challenge starts from 0.
    if (WordCheckerController)
      WordCheckerController->_completedWordCount =
          IsChallengeRun(*this) ? 0 : static_cast<int>(SavedList.size());
  });
  AfterLoad();
}

// Connects the parts and starts the first word. The order matters: the run type is needed by
// FetchLevelData, and startGame draws a word whose callbacks fire at once, so they must be set and
// the list loaded by then. The callbacks go through a handle, so one that comes after the
// controller is gone does nothing.
void HangmanGameController::AfterLoad() {
  GetEngine().Input().gyroEnabled = true;
  IsChallengeGame = IsChallengeRun(*this);
  FetchLevelData();
  _isDoubleTapPanelActive = false;
  GameSounds::PlayMusic(GameSoundEfect::PlankWalkerBGM, CorvaneMusic::PlankWalker, "PlankWalkerBGM");
  auto self = GetHandle<HangmanGameController>();
  if (SpawnController)
    SpawnController->Init(
        [self](const std::string& letter, int count) {
          if (auto* g = self.Get()) g->WrongLetterArrived(letter, count);
        },
        [self](const std::string& letter) {
          if (auto* g = self.Get()) g->RightLetterArrived(letter);
        });
  if (WordController)
    WordController->Init(
        SavedList,
        [self](const std::string& word, const std::string& hint) {
          if (auto* g = self.Get()) g->WordChosen(word, hint);
        },
        [self](const std::vector<int>& list) {
          if (auto* g = self.Get()) g->SaveSavedList(list);
        });
  if (WordCheckerController)
    WordCheckerController->Init(
        [self](bool match, const std::string& letter) {
          if (auto* g = self.Get()) g->LetterPicked(match, letter);
        },
        [self](int count) {
          if (auto* g = self.Get()) g->WordWon(count);
        },
        [self] {
          if (auto* g = self.Get(); g && g->hangmanAnimationController)
            g->hangmanAnimationController->MoveBoatToTakePosition();
        });
  if (TargetController)
    TargetController->Init([self](const std::string& letter) {
      if (auto* g = self.Get(); g && g->WordCheckerController) g->WordCheckerController->CheckTheWord(letter);
    });
  if (TestPanelController)
    TestPanelController->Init(
        [self] {
          if (auto* g = self.Get(); g && g->WordCheckerController) g->WordCheckerController->WinThisWord();
        },
        [self] {
          if (auto* g = self.Get()) g->selectNewWordAfterFailure(1);
        });
  if (miniGameController) {
    miniGameController->Init();
    miniGameController->StartMiniGame();
  }
  if (WordController) WordController->LoadTextAssets(PlayerLevel, IsChallengeGame);
  registerEvents();
  startGame();
}

// A level beyond the table uses its last entry: level 7 with 5 entries reads index 4. Challenges,
// and games with an empty table, use ChallengeLevelData.
void HangmanGameController::FetchLevelData() {
  if (AdditionalUI) AdditionalUI->SetLevel(PlayerLevel);
  HangmanLevelData data = ChallengeLevelData;
  if (!IsChallengeGame && !LevelData.empty())
    data = LevelData[static_cast<size_t>(std::clamp(PlayerLevel, 1, static_cast<int>(LevelData.size())) - 1)];
  _percentageOfSimilarLetters = data.PercentageOfSimilarLetters;
  _wordCount = data.NumberOfWords;
  _spawnDelay = data.SpawnDelay;
  _wordSpeed = data.WordSpeed;
  _repetitionRate = data.LetterRepetitionRate;
  _percentageOfWrongLetters = data.PercentageOfWrongLetters;
  setLevelValues();
}

void HangmanGameController::setLevelValues() {
  if (!SpawnController) return;
  SpawnController->SetLetterSpeed(_wordSpeed);
  SpawnController->SpawningDelay = _spawnDelay;
}

void HangmanGameController::startGame() {
  // The panel check also stops starts that were already waiting, such as the delayed one after a
  // win, when the restart menu opens in the meantime.
  if (_isDoubleTapPanelActive || !WordController) return;
  const int total = static_cast<int>(WordController->CurrentList.size());
  const auto& used = IsChallengeGame ? WordController->SavedListChallenge : WordController->SavedList;
  if (TestPanelController) {
    TestPanelController->SetTotalWords(std::to_string(total));
    TestPanelController->SetRemainingWords(std::to_string(total - static_cast<int>(used.size())));
    TestPanelController->SetCurrentLevel(std::to_string(PlayerLevel));
    TestPanelController->SetMaXNumberOfWords(std::to_string(_wordCount));
  }
  WordController->RandomSelectAWord();
}

// Prepares a round for the drawn word. The budget is worked out before the displays that show it,
// and the spawner comes after the row and the checker, so that both know the word before a tile
// can be picked.
void HangmanGameController::WordChosen(const std::string& word, const std::string& hint) {
  currentWord = word;
  currentHint = hint;
  WordLength = DistinctLetters(word);
  CurrentWrongWordLength = 0;
  if (SpawnController) SpawnController->ResetWrongLetterCount();
  if (WordOnScrennController) WordOnScrennController->Arrange(word, hint);
  calculateWrongCount(word);
  if (TestPanelController) TestPanelController->SetWrongWordCount(0, _wrongCount);
  if (ScrollTextController) ScrollTextController->SetWrongWordCount(0, _wrongCount);
  if (WordCheckerController) WordCheckerController->SetWord(word);
  if (SpawnController) SpawnController->startSpawning(word, _percentageOfSimilarLetters, _repetitionRate);
  Emit("word", WordOnScrennController ? WordOnScrennController->GetTransform().Position() : Vec3{0});
}

int HangmanGameController::calculateWrongCount(const std::string& word) {
  _wrongCount = WrongLetterBudget(word, _percentageOfWrongLetters);
  // The animation controller reads this copy to size the shark's steps.
  MaxWrongWordLength = _wrongCount;
  return _wrongCount;
}

// Handles the checker's answer for the held tile: a right letter flies to its box, a wrong one to
// the bin. Either way the letter leaves the list it was drawn from. The displays change only when
// the tile lands.
void HangmanGameController::LetterPicked(bool isMatching, const std::string& letter) {
  if (!TargetController) return;
  const Vec3 at = TargetController->GetTransform().Position();
  if (isMatching) {
    // The soldier walks only for a letter that has not landed yet, so a duplicate picked later
    // does not move him on.
    if (SpawnController && SpawnController->IsLetterPresentInWordList(letter) && hangmanAnimationController)
      hangmanAnimationController->PlaySoliderWalk();
    const Vec3 box = WordOnScrennController ? WordOnScrennController->GetPlanBoxPosition(letter) : Vec3{0};
    TargetController->MoveToSelectedPosition({box.x, box.y}, false);
    if (SpawnController) SpawnController->RemoveLetterFromWordList(letter);
    Emit("right", at);
  } else {
    if (hangmanAnimationController) hangmanAnimationController->PlaySharkAnimation();
    const Vec3 bin = WordOnScrennController ? WordOnScrennController->BinPoision : Vec3{0};
    TargetController->MoveToSelectedPosition({bin.x, bin.y}, true);
    if (SpawnController) SpawnController->RemoveLetterFromAlphabetList(letter);
    Emit("wrong", at);
  }
  // Cleared last, because MoveToSelectedPosition finds the tile through this handle.
  TargetController->_currentSelectedLetter = {};
}

void HangmanGameController::RightLetterArrived(const std::string& letter) {
  PlaySound(*this, "PlankWalkerRight");
  if (WordOnScrennController) {
    WordOnScrennController->ShowLetter(letter);
    Emit("box", WordOnScrennController->GetPlanBoxPosition(letter));
  }
  // Comes after the letter is shown, since it may complete the word and start the win sequence.
  if (WordCheckerController) WordCheckerController->checkForWin(letter);
}

void HangmanGameController::WrongLetterArrived(const std::string&, int count) {
  PlaySound(*this, "PlankWalkerWrong");
  CurrentWrongWordLength = count;
  if (TestPanelController) TestPanelController->SetWrongWordCount(count, _wrongCount);
  if (ScrollTextController) ScrollTextController->SetWrongWordCount(count, _wrongCount);
  Emit("bin", WordOnScrennController ? WordOnScrennController->BinPoision : Vec3{0});
  // With a budget of 6 the sixth wrong letter to land loses the word; with 0 the first one does.
  if (count >= _wrongCount) {
    if (hangmanAnimationController) hangmanAnimationController->PlayLossAnimation();
    ++wordsLost_;
    Emit("lost", hangmanAnimationController && hangmanAnimationController->Solider
                     ? hangmanAnimationController->Solider->GetTransform().Position()
                     : Vec3{0});
    selectNewWordAfterFailure(kLossDelay);
  }
}

// Ends the round without choosing what follows. Both the loss sequence and the restart menu use
// it.
void HangmanGameController::stopGame() {
  if (SpawnController) SpawnController->StopSpawning();
  // The held tile has gone back to the pool with the others: the hold ends with it.
  if (TargetController) TargetController->CancelHold();
  if (WordOnScrennController) WordOnScrennController->ClearAll();
}

void HangmanGameController::selectNewWordAfterFailure(double delay) {
  // Only one loss sequence may be pending, or two words would be started; a new request replaces
  // the old one.
  StopTask("selectNewWordAfterFailure");
  StartTask(Failure(delay), "selectNewWordAfterFailure");
}

// Stops the round, leaves the loss animation its delay, resets the figures and then draws again.
// The used list is not touched, so the lost word remains available.
Task HangmanGameController::Failure(double delay) {
  stopGame();
  if (ScrollTextController) ScrollTextController->ResetScrollText();
  co_await Seconds(delay);
  if (hangmanAnimationController) hangmanAnimationController->ResetBoatAndCharacter();
  co_await Seconds(kResetToWord);
  if (hangmanAnimationController) hangmanAnimationController->RestSolider();
  startGame();
}

// Stops tiles and hold as stopGame does, but keeps the boxes: the finished word is still shown
// while the row moves up, and is cleared once it has arrived.
void HangmanGameController::WordWon(int count) {
  if (SpawnController) SpawnController->StopSpawning();
  if (TargetController) TargetController->CancelHold();
  if (hangmanAnimationController) hangmanAnimationController->PlayWin();
  ++wordsWon_;
  Emit("won", WordOnScrennController ? WordOnScrennController->GetTransform().Position() : Vec3{0});
  // The rest of the win sequence, up to the next word, hangs on the row's arrival, so without a
  // row it ends here.
  if (!WordOnScrennController) return;
  auto self = GetHandle<HangmanGameController>();
  WordOnScrennController->MoveToAnimationPosiiton(static_cast<float>(kWinWait), [self, count] {
    auto* g = self.Get();
    if (!g) return;
    if (g->hangmanAnimationController) g->hangmanAnimationController->ResetBoatAndCharacter();
    if (g->WordOnScrennController) {
      g->WordOnScrennController->ResetThePosition();
      g->WordOnScrennController->ClearAll();
    }
    if (g->SpawnController) g->SpawnController->ResetWrongLetterCount();
    if (g->ScrollTextController) g->ScrollTextController->ResetScrollText();
    // Scores distinct letters, so "SEE SAW" earns 4 times kPointsPerLetter.
    const int score = g->WordLength * kPointsPerLetter;
    if (g->miniGameController) g->miniGameController->AddScore(score);
    g->Emit("score",
            g->WordOnScrennController ? g->WordOnScrennController->GetTransform().Position() : Vec3{0});
    HangmanWordController* words = g->WordController;
    // In a list of 10 words, the ninth win records its word and goes on; the tenth moves to the
    // next level and starts its list.
    if (words && count < static_cast<int>(words->CurrentList.size())) {
      words->WordCompletedSaveSaveList();
    } else if (words) {
      // Raised before the save below, because SaveSavedList writes PlayerLevel along with the
      // list. On the last list the level stays where it is and that list is played again.
      g->PlayerLevel = std::min(g->PlayerLevel + 1, words->GetTextAssetsCount());
      g->FetchLevelData();
      if (g->IsChallengeGame)
        words->clearSaveChallengeList();
      else
        words->ClearSaveArray();
      if (g->WordCheckerController) g->WordCheckerController->_completedWordCount = 0;
      words->LoadTextAssets(g->PlayerLevel, g->IsChallengeGame);
      if (!g->IsChallengeGame) words->LevelCompleteSaveSaveList();
      g->Emit("level", Vec3{0});
    }
    g->Invoke("startGameAfterDelay", kNextWordWait, [g] { g->startGame(); });
  });
}

// Writes the indexes as "3,7,12", the form LoadSavedList splits again. An empty list gives an
// empty text, which loads as no used words.
void HangmanGameController::SaveSavedList(const std::vector<int>& list) {
  std::string text;
  for (size_t i = 0; i < list.size(); ++i) text += (i ? "," : "") + std::to_string(list[i]);
  _saveString = text;
  SaveSystem::SaveHangmanData(PlayerLevel, text);
}

void HangmanGameController::registerEvents() {
  if (!miniGameController) return;
  miniGameController->OnReStartMenuInvoked.Subscribe(GetHandle<HangmanGameController>().Weak().lock(),
                                                     [this] { RestartMenuOpened(); });
}

void HangmanGameController::RestartMenuOpened() {
  // Set first, so that a word already due to start is turned away by startGame. AfterLoad sets it
  // back.
  _isDoubleTapPanelActive = true;
  if (ScrollTextController) ScrollTextController->GetObject().SetActive(false);
  if (WordOnScrennController) WordOnScrennController->DisableWordType();
  stopGame();
  if (TargetController) TargetController->stopTargetController();
  if (AudioController* audio = AudioController::Find()) audio->StopMusic();
}

}  // namespace corvane
