/*
 * Drives a slicing game from its level menu through the countdown and play to the win or fail
 * dialog, and posts each finished level's result. The scene root joins the menu and the game
 * controller by callbacks: the menu announces a chosen level, the controller loads its record,
 * counts down, then starts spawner, blade and clock. Spawner callbacks report cuts, bombs and the
 * level's end. One flag, `_isGamePlaying`, separates a pause, which can be resumed, from a level
 * that is over. A win moves the menu's selected level on first, and the controller's current level
 * follows it, so code that needs the level just played must hold a copy.
 */
#include "games/levels/slicing/slicing_game.h"

#include "accounts/share_card.h"
#include "core/audio.h"
#include "core/corvane_helper.h"
#include "core/ids.h"
#include "core/navigation.h"
#include "core/persistence_manager.h"
#include "engine/base/log.h"
#include "engine/ports/display.h"
#include "engine/scene/engine.h"
#include "minigame/exercise.h"
#include "minigame/game_sounds.h"
#include "minigame/messages.h"
#include "minigame/offline_queue.h"
#include "minigame/router.h"
#include "videos/video_player.h"
#include "webservice/json_parser.h"

#include <algorithm>
#include <charconv>

namespace corvane {

namespace {

constexpr double kCountDownLeadSeconds = 0.1;
constexpr double kWinTaskSeconds = 0.1;
constexpr int kLastLevelWithOwnMusic = 10;

// Gives 0 when there is no persistence manager, so callers treat 0 as "start at level 1".
int StoredLevel() {
  PersistenceManager* prefs = PersistenceManager::Find();
  return prefs ? prefs->GetDiraruZavizGameLevel() : 0;
}

/// The scene's music player, when the app's audio is there to play through.
InGameAudioController* Audio() { return AudioController::Find() ? InGameAudioController::Find() : nullptr; }

void StopMusic() {
  if (InGameAudioController* audio = Audio()) audio->StopBackgroundAudio();
}

}  // namespace

// ---- Level records ---------------------------------------------------------------------------------------

void VovedUvazoLevelController::FetchLevelData(int level) {
  // Zero-based, unlike the argument: level 1 gives 0. It is set even when there are no records to
  // hand out.
  LevelCount = level - 1;
  // Must come before the clamp below: with no records, `size() - 1` would wrap to a huge index.
  if (LevelData.empty()) return;
  // Raising the level to at least 1 before subtracting keeps 0 or a negative level from wrapping
  // in the unsigned type. With twenty records, level 0 gives index 0, level 7 gives index 6 and
  // level 25 gives index 19.
  const size_t index =
      std::clamp<size_t>(static_cast<size_t>(std::max(1, level)) - 1, 0, LevelData.size() - 1);
  // Runs within this call, so the record has been applied by the time FetchLevelData returns.
  // Callers rely on that when they start the countdown next.
  if (callback) callback(LevelData[index]);
}

// ---- HUD items -------------------------------------------------------------------------------------------

VovedUvazoAdditionalUIController::VovedUvazoAdditionalUIController() {
  SetLayout("slicing/SlicingHud");
  WidgetSet& w = Widgets();
  RemainingCount = &w.Add<Text>("RemainingCount");
  RemainingCount->SetText("0");
  Level = &w.Add<Text>("Level");
  CountDown = &w.Add<Image>("CountDown");
  CountDown->SetVisible(false);
  CountDownTime = &w.Add<Text>("CountDownTime");
}

// Stops a countdown already under way under the same name, so that two of them do not both reach
// `completed` and start the level twice.
void VovedUvazoAdditionalUIController::StartCountdownTimer(int value, bool isRestart) {
  StopTask("countdown");
  StartTask(CountDownTask(value, isRestart), "countdown");
}

// Shows one number a second and then reports completion. With a value of 3 the text runs 3, 2, 1,
// and `completed` is called about 3.1 seconds after the start; a value of 0 or less skips the
// numbers. `isRestart` is only handed through, for the controller to choose between a new blade
// and the present one.
Task VovedUvazoAdditionalUIController::CountDownTask(int value, bool isRestart) {
  co_await Seconds(kCountDownLeadSeconds);
  CountDown->SetVisible(true);
  for (int n = value; n > 0; --n) {
    CountDownTime->SetText(std::to_string(n));
    GameSounds::Play(*this, "Count");
    co_await Seconds(1);
  }
  CountDown->SetVisible(false);
  GameSounds::Play(*this, "Go");
  if (completed) completed(isRestart);
}

// ---- Level buttons ---------------------------------------------------------------------------------------

const char* VovedUvazoLevel::SpriteIcon(Sprite sprite) {
  switch (sprite) {
    case Sprite::LockedIndicator:
      return "lock-fill";
    case Sprite::BlackPlainIndicator:
      return "circle-fill";
    case Sprite::CompletedIndicator:
      return "check-circle-fill";
    case Sprite::CurrentLevelIndicator:
      return "check-circle";
    case Sprite::QuestionMarkCurrentSelected:
      return "question-circle-fill";
    case Sprite::QuestionMark:
      return "question-lg";
    case Sprite::CurrentAchievement:
      return "star-fill";
  }
  return "";
}

// Sets both pictures of a level button. Without an achievement sprite the star is hidden and the
// `achievement` field keeps its earlier value, so that field alone does not tell what is on
// screen.
void VovedUvazoLevel::Show(Sprite indicatorSprite, std::optional<Sprite> achievementSprite, bool small) {
  indicator = indicatorSprite;
  LevelIndicator->SetIcon(SpriteIcon(indicatorSprite));
  if (!achievementSprite) {
    Achievement->SetVisible(false);
    return;
  }
  achievement = *achievementSprite;
  Achievement->SetVisible(true);
  Achievement->SetIcon(SpriteIcon(*achievementSprite));
  // A completed level's star is small, except on the last level, which keeps its full size.
  Achievement->SetNativeSize(!small);
}

// Derives a button's whole state from the stored level, which is the first level not yet won. With
// 5 stored, levels 1 to 4 are completed, 5 spins with a question mark and 6 to 20 are locked. With
// 21 stored, after the last level is won, all twenty are completed and none spins.
void VovedUvazoLevel::Init(int stored) {
  const int s = stored == 0 ? 1 : stored;
  if (GameLevel < s) {
    LevelBtn->SetInteractive(true);
    Show(Sprite::CompletedIndicator, Sprite::CurrentAchievement, GameLevel != 20);
    DisableRotatingAnimation();
  } else if (GameLevel == s) {
    LevelBtn->SetInteractive(true);
    Show(Sprite::QuestionMarkCurrentSelected, Sprite::QuestionMark);
    EnableRotatingAnimation();
  } else {
    LevelBtn->SetInteractive(false);
    Show(Sprite::LockedIndicator, std::nullopt);
    DisableRotatingAnimation();
  }
}

// Marks this button as the chosen one. A level above the stored one matches neither branch and
// keeps its locked picture.
void VovedUvazoLevel::SetImage(int stored) {
  if (GameLevel < stored)
    Show(Sprite::CurrentLevelIndicator, Sprite::CurrentAchievement, GameLevel != 20);
  else if (GameLevel == stored)
    Show(Sprite::QuestionMarkCurrentSelected, Sprite::QuestionMark);
}

// Undoes SetImage when the choice moves elsewhere. With 5 stored and level 3 picked, level 5 drops
// to the plain circle but keeps its question mark, while level 3 then gets the chosen look from
// SetImage.
void VovedUvazoLevel::resetImage(int stored) {
  if (GameLevel < stored)
    Show(Sprite::CompletedIndicator, Sprite::CurrentAchievement, GameLevel != 20);
  else if (GameLevel == stored)
    Show(Sprite::BlackPlainIndicator, Sprite::QuestionMark);
}

void VovedUvazoLevel::EnableRotatingAnimation() {
  spinning = true;
  LevelIndicator->SetAnimationState("spin");
}

void VovedUvazoLevel::DisableRotatingAnimation() {
  spinning = false;
  LevelIndicator->SetAnimationState("");
}

// ---- Menu ------------------------------------------------------------------------------------------------

VovedUvazoMenuScreenController::VovedUvazoMenuScreenController() {
  SetLayout("slicing/SlicingMenu");
  WidgetSet& w = Widgets();
  BackBtn = &w.Add<Button>("BackBtn");
  StartBtn = &w.Add<Button>("StartBtn");
  StartBtn->SetText("Start");
  InstructionBtn = &w.Add<Button>("InstructionBtn");
  LeaderboardBtn = &w.Add<Button>("LeaderboardBtn");
  // Widget names carry the one-based level: `i` = 0 makes Level1, LevelIndicator1 and
  // Achievement1.
  for (int i = 0; i < NumberOfLevels; ++i) {
    VovedUvazoLevel& level = VovedUvazoLevelList[static_cast<size_t>(i)];
    const std::string n = std::to_string(i + 1);
    level.GameLevel = i + 1;
    level.LevelBtn = &w.Add<Button>("Level" + n);
    level.LevelBtn->SetText(n);
    level.LevelIndicator = &w.Add<Image>("LevelIndicator" + n);
    level.Achievement = &w.Add<Image>("Achievement" + n);
    // The handler looks up the level's callback at the time of the click, because setupLevels
    // assigns it only later and replaces it each time the menu is shown.
    level.LevelBtn->Clicked.Subscribe([this, i] {
      VovedUvazoLevel& l = VovedUvazoLevelList[static_cast<size_t>(i)];
      if (l.OnDiraruZavizLevelSelected) l.OnDiraruZavizLevelSelected(l.GameLevel);
    });
  }
  StartBtn->Clicked.Subscribe([this] { StartButtonClicked(); });
  LeaderboardBtn->Clicked.Subscribe([this] { LeaderBoardSelected(); });
}

// The namespace qualifier is needed: a plain `StoredLevel()` here would find this method and call
// itself without end.
int VovedUvazoMenuScreenController::StoredLevel() const { return corvane::StoredLevel(); }

void VovedUvazoMenuScreenController::Init(std::function<void(int)> levelChanged,
                                          std::function<void(int)> music) {
  // Both callbacks must be in place before setupLevels at the end, which calls `music_` straight
  // away.
  levelChanged_ = std::move(levelChanged);
  music_ = std::move(music);
  selectedLevel = 1;
  StartBtn->SetVisible(true);
  BackBtn->Clicked.Subscribe([this] {
    StopMusic();
    if (auto* services = GetEngine().GetService<RunServices>())
      services->LoadScene(scenes::kMenu, std::string("submenu"));
  });
  InstructionBtn->Clicked.Subscribe([this] { Instruction(); });
  selectedLevel = StoredLevel() == 0 ? 1 : StoredLevel();
  setupLevels();
}

// Brings the buttons, the Start button and the music in line with `selectedLevel` and the stored
// level. After the last level is won `selectedLevel` is 21, so Start is disabled until the player
// picks a level.
void VovedUvazoMenuScreenController::setupLevels() {
  StartBtn->SetInteractive(selectedLevel <= NumberOfLevels);
  if (music_) music_(selectedLevel);
  for (VovedUvazoLevel& level : VovedUvazoLevelList) {
    level.Init(StoredLevel());
    // Assigned rather than subscribed, so running this again on each return to the menu does not
    // pile up handlers.
    level.OnDiraruZavizLevelSelected = [this](int chosen) { VovedUvazoLevelSelected(chosen); };
  }
}

// Resets every button before marking the chosen one, so that at most one spins. Only the selection
// changes here; nothing is stored and the game is not told until Start is pressed.
void VovedUvazoMenuScreenController::VovedUvazoLevelSelected(int level) {
  const int stored = StoredLevel();
  for (VovedUvazoLevel& button : VovedUvazoLevelList) {
    button.DisableRotatingAnimation();
    button.resetImage(stored);
  }
  selectedLevel = level;
  StartBtn->SetInteractive(level <= NumberOfLevels);
  // Guards the array index below, which is one less than the level.
  if (level >= 1 && level <= NumberOfLevels) {
    VovedUvazoLevel& chosen = VovedUvazoLevelList[static_cast<size_t>(level - 1)];
    chosen.EnableRotatingAnimation();
    chosen.SetImage(stored);
  }
  if (music_) music_(level);
}

// Hides the menu, then raises the event that the game controller answers by loading the level and
// starting its countdown.
void VovedUvazoMenuScreenController::StartButtonClicked() {
  StartBtn->SetVisible(false);
  GetObject().SetActive(false);
  OnDiraruZavizLevelSelected(selectedLevel);
}

// Called when the game reports a win. Winning level 3 makes 4 the selected level, passes it to the
// game controller and stores it. Winning level 20 gives 21, a value past the last button, which
// Init reads as "all completed" and which disables Start.
void VovedUvazoMenuScreenController::LevelCompletd() {
  selectedLevel = selectedLevel <= NumberOfLevels ? selectedLevel + 1 : NumberOfLevels;
  if (levelChanged_) levelChanged_(selectedLevel);
  if (PersistenceManager* prefs = PersistenceManager::Find()) prefs->SetDiraruZavizGameLevel(selectedLevel);
}

// Reads the stored level again, dropping whatever was picked earlier, and shows the Start button
// that StartButtonClicked hid.
void VovedUvazoMenuScreenController::ShowMenuScreen() {
  selectedLevel = StoredLevel() == 0 ? 1 : StoredLevel();
  GetObject().SetActive(true);
  StartBtn->SetVisible(true);
  setupLevels();
}

void VovedUvazoMenuScreenController::LeaderBoardSelected() {
  auto* services = GetEngine().GetService<RunServices>();
  if (!services || !services->IsOnline()) return;
  if (auto* navigator = ScreenNavigationController::Find())
    navigator->NavigateModal(GameScreen::NinjaLeaderBoard);
}

void VovedUvazoMenuScreenController::Instruction() {
  SetScreenOrientation(GetEngine(), ScreenOrientation::LandscapeLeft);
  if (InGameAudioController* audio = Audio()) audio->PauseBackground();
  const std::optional<int> video = CorvaneHelper::GameInstructionVideo(PremiumGameType::VovedUvazo);
  if (!video) return;
  // The callback captures nothing and looks the audio up again, so it does not depend on this
  // screen still being there when it runs.
  CreateVideoPlayer(*this, Orentation::Landscape).PlayVideo(1, *video, [] {
    if (InGameAudioController* audio = Audio()) audio->ResumeBackground();
  });
}

// ---- Result screens --------------------------------------------------------------------------------------

VovedUvazoWinScreenController::VovedUvazoWinScreenController() {
  SetLayout("slicing/SlicingWin");
  // A dialog over the run: nothing below it takes a touch while it shows.
  blocksInput = true;
  WidgetSet& w = Widgets();
  NextLevel = &w.Add<Button>("NextLevel");
  NextLevel->SetText("Next level");
  MenuRedirection = &w.Add<Button>("MenuRedirection");
  MenuRedirection->SetText("Menu");
  LevelText = &w.Add<Text>("LevelText");
  LevelGift = &w.Add<Image>("LevelGift");
  GiftInfo = &w.Add<Text>("GiftInfo");
}

// Both buttons close the dialog before calling on, so the callback starts with the screen already
// clear. The callbacks are captured by value because the handlers outlive this call.
void VovedUvazoWinScreenController::Init(std::function<void()> menu, std::function<void()> next) {
  MenuRedirection->Clicked.Subscribe([this, menu] {
    GetObject().SetActive(false);
    if (menu) menu();
  });
  NextLevel->Clicked.Subscribe([this, next] {
    GetObject().SetActive(false);
    if (next) next();
  });
}

void VovedUvazoWinScreenController::EnableWinScreen(int level) {
  LevelText->SetText("Level " + std::to_string(level));
  // Level 20 is the last one, so there is no next level to offer.
  NextLevel->SetInteractive(level < 20);
  // Picks the entry for a level, with the last entry serving all levels beyond the list. In a list
  // of ten, level 3 takes index 2 and level 15 takes index 9. The empty check comes first because
  // the subtraction would otherwise wrap below zero.
  const auto pick = [level](const std::vector<std::string>& list) -> std::string {
    if (list.empty()) return {};
    return list[std::min(list.size(), static_cast<size_t>(std::max(1, level))) - 1];
  };
  LevelGift->SetIcon(pick(GiftSprite));
  LevelGift->SetNativeSize(true);
  GiftInfo->SetText(pick(WinTexts));
  GetObject().SetActive(true);
}

VovedUvazoFailedScreenController::VovedUvazoFailedScreenController() {
  SetLayout("slicing/SlicingFail");
  // A dialog over the run: nothing below it takes a touch while it shows.
  blocksInput = true;
  WidgetSet& w = Widgets();
  RestartLevel = &w.Add<Button>("RestartLevel");
  RestartLevel->SetText("Restart");
  GameOver = &w.Add<Button>("GameOver");
  GameOver->SetText("Game over");
  LevelText = &w.Add<Text>("LevelText");
}

void VovedUvazoFailedScreenController::Init(std::function<void()> restart, std::function<void()> gameOver) {
  RestartLevel->Clicked.Subscribe([this, restart] {
    GetObject().SetActive(false);
    if (restart) restart();
  });
  GameOver->Clicked.Subscribe([this, gameOver] {
    GetObject().SetActive(false);
    if (gameOver) gameOver();
  });
}

void VovedUvazoFailedScreenController::EnableFailPop(bool show, int level) {
  LevelText->SetText("Level " + std::to_string(level));
  GetObject().SetActive(show);
}

// ---- Game controller -------------------------------------------------------------------------------------

RunServices* VovedUvazoGameController::Services() const { return GetEngine().GetService<RunServices>(); }

void VovedUvazoGameController::Say(const std::string& what, Vec3 where) {
  if (feedback) feedback(what, where);
}

// Connects the spawner, clock, dialogs and countdown to this controller. Nothing starts here; play
// begins when the menu's event leads to a finished countdown.
void VovedUvazoGameController::Init(std::function<void()> levelCompleted,
                                    std::function<void()> goTomenuScreen, Event<int>& selected) {
  _levelCompleted = std::move(levelCompleted);
  _gotoMenuScreen = std::move(goTomenuScreen);
  auto self = GetHandle<VovedUvazoGameController>();
  auto owner = self.Weak().lock();
  Spawner->Init([this](int score, Vec3 where, int remaining) { ReportScore(score, where, remaining); },
                [this](Vec3 where) { BombSliced(where); }, [this] { levelWin(); }, [this] { levelFailed(); },
                [](float) {});
  // The end of the clock is left to the spawner's GameOverCheck, subscribed below, so that the
  // level can end through this class's own win and fail paths.
  miniGameController->gameOverAtClockEnd = false;
  miniGameController->Init();
  LevelController->callback = [this](const VovedUvazoLevelData& data) { ApplyLevel(data); };
  LevelFailController->Init([this] { Restart(); },
                            [this] {
                              if (miniGameController) miniGameController->GameOver();
                            });
  ParticleController->Init();
  // Pauses without clearing `_isGamePlaying`, which is what lets the twist handler below resume
  // the level.
  miniGameController->OnReStartMenuInvoked.Subscribe(owner, [this] {
    stopPlay();
    StopMusic();
    Say("paused", {0, 0, 0});
  });
  // Resumes a level paused by a bomb or by the restart menu. Once a level is won or lost the flag
  // is false, and hiding the indicator starts nothing.
  miniGameController->OnTwistIndicatorHide.Subscribe(owner, [this] {
    if (_isGamePlaying) startPlay();
  });
  miniGameController->CountDownTimmerComplete.Subscribe(owner, [this] { Spawner->GameOverCheck(); });
  LevelWinController->Init(
      [this] {
        if (_gotoMenuScreen) _gotoMenuScreen();
      },
      [this] { NextLevel(); });
  // A restart keeps the present blade and goes straight to the new level; any other start builds
  // the blade for the current level first.
  AdditionalUIController->Init([this](bool isRestart) {
    if (isRestart)
      startNewLevel();
    else
      startGame();
  });
  selected.Subscribe(owner, [this](int level) { OnLevelSelected(level); });
}

void VovedUvazoGameController::SetCurrentLevel(int level) {
  CurrentSelectedLevel = level;
  if (miniGameController && miniGameController->MiniGameHudController)
    miniGameController->MiniGameHudController->CurrentLevel = std::to_string(level);
}

void VovedUvazoGameController::PlayBGMAccordingToLevel(int level) {
  StopMusic();
  // Levels past ten replay the tenth level's music.
  const int track = std::clamp(level, 1, kLastLevelWithOwnMusic);
  // Counts on the ten level tracks being consecutive enumerators. Level 3 is two past
  // VovedUvazoLevel1; level 15 is held to track 10, nine past it, under the name HNLevel10.
  const auto music = static_cast<CorvaneMusic>(static_cast<int>(CorvaneMusic::VovedUvazoLevel1) + track - 1);
  if (InGameAudioController* audio = Audio())
    audio->PlayBackgroundVovedUvazoMusic(music, "HNLevel" + std::to_string(track));
}

// The level must be set before the fetch, since the fetch runs ApplyLevel, which writes the
// current level to the HUD.
void VovedUvazoGameController::OnLevelSelected(int level) {
  SetCurrentLevel(level);
  LevelController->FetchLevelData(level);
  AdditionalUIController->StartCountdownTimer(3, false);
}

// Takes over a level's record. The copy in `level_` and the settings given to the spawner stay
// valid for a restart, which does not fetch again.
void VovedUvazoGameController::ApplyLevel(const VovedUvazoLevelData& data) {
  level_ = data;
  Spawner->SetLevelData(data.SpawnDelay, data.BombRepeatRate, data.ComboRate, data.SwordSize, data.Time,
                        data.TargetFruits, data.IsBigFruitLevel, data.BigFruitList, data.BigFruitRate);
  AdditionalUIController->ShowRemainingCount(data.TargetFruits);
  AdditionalUIController->SetLevel(std::to_string(CurrentSelectedLevel));
  // The cast drops any fraction of a second: 30.9 becomes 30.
  _countDownTime = static_cast<int>(data.Time);
}

// Makes the blade for a level, the last template serving all higher levels. `Blade` stays null
// when a template cannot be made or has no blade component, so each use of it has to test for
// null.
void VovedUvazoGameController::MakeBlade(int level) {
  if (BladePref.empty()) return;
  const size_t index = std::min(BladePref.size(), static_cast<size_t>(std::max(1, level))) - 1;
  Object* blade = GetEngine().Instantiate(bladeBundle, BladePref[index], &GetObject());
  Blade = blade ? blade->Get<VovedUvazoBlade>() : nullptr;
  // The blade lies idle until startNewLevel sets it playing.
  if (Blade) Blade->_isPlaying = false;
}

// Removes the old blade before making the next, since one is still there after a failed level; a
// win has already cleared it.
void VovedUvazoGameController::startGame() {
  if (Blade) Blade->GetObject().Destroy();
  MakeBlade(CurrentSelectedLevel);
  AdditionalUIController->SetLevel(std::to_string(CurrentSelectedLevel));
  startNewLevel();
}

// Common start for new levels and restarts. Score and clock are reset, and the run gets its type
// and duration, before StartMiniGame is called.
void VovedUvazoGameController::startNewLevel() {
  _isGamePlaying = true;
  miniGameController->ReSetScore(0);
  // A fresh clock: nothing of the last level's time is carried into this one's post.
  miniGameController->ReSetMiniGame();
  if (Blade) Blade->_isPlaying = true;
  Spawner->StartSpawningNewLevel();
  if (RunServices* services = Services()) {
    GameState& run = services->Run();
    run.CurrentGameType = GameType::CountDown;
    run.CurrentGameInfo->CountDownTime = _countDownTime;
  }
  AdditionalUIController->ShowRemainingCount(level_.TargetFruits);
  AdditionalUIController->SetLevel(std::to_string(CurrentSelectedLevel));
  miniGameController->StartMiniGame();
  Say("go", {0, 0, 0});
}

// Halts spawner, blade and clock together. It leaves `_isGamePlaying` alone, so code that ends a
// level must clear that flag itself.
void VovedUvazoGameController::stopPlay() {
  Spawner->StopSpawning();
  if (Blade) Blade->StopGame();
  miniGameController->StopMiniGame();
}

// The counterpart of stopPlay. It calls StartSpawning and ResumeMiniGame rather than their
// new-level versions, because this continues a level and does not begin one.
void VovedUvazoGameController::startPlay() {
  _isGamePlaying = true;
  if (Blade) Blade->_isPlaying = true;
  Spawner->StartSpawning();
  miniGameController->ResumeMiniGame();
}

void VovedUvazoGameController::ReportScore(int score, Vec3 where, int remaining) {
  // A stroke into a big fruit chops; a fruit cut in the air slices.
  const bool big = Spawner->BigFruitController && Spawner->BigFruitController->GetObject().ActiveSelf();
  GameSounds::Play(*this, big ? "Chop" : "VovedUvazoSlice");
  ParticleController->PlayJunkFoodParticle(where);
  miniGameController->AddScore(score);
  AdditionalUIController->ShowRemainingCount(remaining);
  Say("+" + std::to_string(score), where);
}

void VovedUvazoGameController::BombSliced(Vec3 where) {
  // A bomb touched after the level has ended must not stop play again or bring up the twist
  // prompt.
  if (!_isGamePlaying) return;
  GameSounds::Play(*this, "VovedUvazoBlast");
  ParticleController->PlayBallParticle(where);
  Say("bomb", where);
  stopPlay();
  Invoke("twist", kTwistDelaySeconds, [this] {
    // Checked again because the level may have ended or the restart menu opened during the delay.
    // Play resumes later, when the indicator hides.
    if (_isGamePlaying && !miniGameController->IsRestartMenuActive) miniGameController->ShowTwistIndicator();
  });
}

void VovedUvazoGameController::levelWin() {
  if (!_isGamePlaying) return;  // a level ends once
  // Copied now because the win callback moves CurrentSelectedLevel on to the next level.
  const int level = CurrentSelectedLevel;
  GameOverInfo info;
  info.Level = std::to_string(level);
  info.Score = miniGameController->GetGameScore();
  info.Time = static_cast<float>(miniGameController->GetElapsedTime());
  if (ShareCard) {
    ShareCard->GetObject().SetActive(true);
    ShareCard->gameOverInfo = info;
    ShareCard->FbshareItemOn();
  }
  // A win posts the level's full duration, while a loss posts the elapsed seconds. The workout
  // time saved below is the elapsed time in both cases.
  PostScoreToServer(level, info.Score, _countDownTime, VovedUvazoLevelStatus::Win);
  if (RunServices* services = Services()) {
    services->SaveWorkoutTime(static_cast<int>(info.Time));
    services->Run().IsGameCompletedCountDownOver = false;
  }
  Say("win", {0, 0, 0});
  StartTask(WinTask(level), "win");
  if (Blade) Blade->GetObject().Destroy();
  // Cleared so that nothing uses the destroyed blade; startGame makes a new one for the next
  // level.
  Blade = nullptr;
}

// Ends the won level and opens its dialog. The level comes in as a parameter because
// `_levelCompleted` advances the current one: after winning level 3 the dialog says 3, while
// CurrentSelectedLevel is already 4.
Task VovedUvazoGameController::WinTask(int level) {
  stopPlay();
  StopMusic();
  _isGamePlaying = false;
  CancelInvoke("twist");
  LevelWinController->EnableWinScreen(level);
  if (_levelCompleted) _levelCompleted();
  co_await Seconds(kWinTaskSeconds);
}

// Ends a lost level. Unlike a win it leaves the blade and the current level as they are, which is
// what Restart builds on.
void VovedUvazoGameController::levelFailed() {
  if (!_isGamePlaying) return;
  const int elapsed = miniGameController->GetElapsedTime();
  PostScoreToServer(CurrentSelectedLevel, miniGameController->GetGameScore(), elapsed,
                    VovedUvazoLevelStatus::Loss);
  if (RunServices* services = Services()) {
    services->SaveWorkoutTime(elapsed);
    // The clock's end marked the run as counted down; the level's post has been made, so it must not
    // reach the next game.
    services->Run().IsGameCompletedCountDownOver = false;
  }
  stopPlay();
  StopMusic();
  _isGamePlaying = false;
  // Drops a twist prompt still waiting after a bomb, so that it cannot appear in a later attempt.
  CancelInvoke("twist");
  Say("fail", {0, 0, 0});
  LevelFailController->EnableFailPop(true, CurrentSelectedLevel);
}

// Repeats the same level without fetching its record, since the controller and the spawner still
// hold it.
void VovedUvazoGameController::Restart() {
  PlayBGMAccordingToLevel(CurrentSelectedLevel);
  AdditionalUIController->StartCountdownTimer(3, true);
}

// Adds nothing to the level itself: the win has already advanced CurrentSelectedLevel through the
// menu's callback.
void VovedUvazoGameController::NextLevel() {
  LevelController->FetchLevelData(CurrentSelectedLevel);
  AdditionalUIController->StartCountdownTimer(3, false);
  PlayBGMAccordingToLevel(CurrentSelectedLevel);
}

// Sends one level's result, or puts it in the local queue when offline. Without run services it
// does nothing. Each path has to release the busy hold it took.
void VovedUvazoGameController::PostScoreToServer(int level, int score, int time,
                                                 VovedUvazoLevelStatus status) {
  RunServices* services = Services();
  if (!services) return;
  const std::string body = BuildLevelExerciseBody(GameId(services->Run()), level, score, time,
                                                  status == VovedUvazoLevelStatus::Win,
                                                  services->AccessToken(), services->LocalDateTime());
  auto* queue = GetEngine().GetService<LocalExerciseDataController>();
  BusyHold busy = services->HoldBusy();
  if (!services->IsOnline() || !queue) {
    if (queue) queue->AddToExerciseDataList(body);
    busy.Release();
    services->HideBusy();
    return;
  }
  // Counted before the call, so the number is right even if the reply comes back at once.
  ++pendingPosts_;
  const std::string duration = std::to_string(std::abs(time)), scoreText = std::to_string(score);
  // The queue keeps the level's result until the service has taken it; the reply only decides what the
  // user sees. Every answer takes the busy indicator down, also one without a rank.
  queue->PostNow(body, [self = GetHandle<VovedUvazoGameController>(), services, busy, duration,
                        scoreText](const ServiceReply& reply) mutable {
    // The reply may arrive after the scene has gone, so the controller is reached through a handle
    // and skipped when it no longer exists.
    if (auto* game = self.Get()) game->pendingPosts_ -= 1;
    busy.Release();
    // With the session ended, the result is neither reported to the user nor applied to the run.
    if (reply.sessionEnded) return;
    services->HideBusy();
    if (reply.status != 200) {
      services->ShowMessage(std::string(messages::kErrorTitle), std::string(messages::kSaveInLocalDB));
      return;
    }
    if (!reply.success) {
      services->ShowMessage(std::string(messages::kErrorTitle),
                            std::string(messages::kExcerciseCreationFailed));
      return;
    }
    // A successful reply without a rank ends here and leaves the high score and progress
    // untouched.
    if (!ExerciseReply::Parse(reply.text).rank) return;
    const GameOverScoreData data = JsonParser::GetGameOverInfoScoreList(reply.text);
    if (data.HighScore) {
      // Stays 0 if the text does not begin with a number; from_chars reports that without
      // throwing. "1200" gives 1200, and "12.5" stops at the point and gives 12.
      int high = 0;
      std::from_chars(data.HighScore->data(), data.HighScore->data() + data.HighScore->size(), high);
      services->Run().HighScore = high;
    }
    services->UpdateProgress(duration, scoreText);
  });
}

// ---- Scene root ------------------------------------------------------------------------------------------

void VovedUvazoGameSceneController::OnSceneReady() {
  // The phone lies on the board through many levels without a touch: its screen must stay on.
  if (auto* display = GetEngine().GetService<DisplayPort>()) display->SetNeverSleep(true);
  GetEngine().Input().gyroEnabled = true;
  SetScreenOrientation(GetEngine(), ScreenOrientation::LandscapeLeft);
  // The screen and sensor settings above apply even when the menu or the game is absent.
  if (!menu || !game) return;
  menu->GetObject().SetActive(true);
  // The menu calls the music callback during its own Init, before the game's Init has run. That
  // works because PlayBGMAccordingToLevel uses only the audio controller and none of the game's
  // wiring.
  menu->Init([this](int level) { game->SetCurrentLevel(level); },
             [this](int level) { game->PlayBGMAccordingToLevel(level); });
  game->Init([this] { menu->LevelCompletd(); }, [this] { menu->ShowMenuScreen(); },
             menu->OnDiraruZavizLevelSelected);
  // Needed because the menu reports a level change only after a win, so its starting level has to
  // be handed over here.
  game->SetCurrentLevel(menu->selectedLevel);
}

}  // namespace corvane
