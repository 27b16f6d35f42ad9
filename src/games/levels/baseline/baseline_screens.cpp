/*
 * Runs the level menu, the win and failed screens, and the scene controller that joins them.
 * Control goes in a circle: the menu counts down and raises OnBaseLineLevelSelected, the scene
 * loads a fresh board and starts it, and the board's success or failure event posts the score and
 * opens a result screen. That screen's buttons lead to the next level, a retry, the menu or the
 * end of the run. IsScreenOverlay lets one result through at a time, and GameController must be
 * unsubscribed before it is cleared or its board destroyed. Loads, replies and screens arrive by
 * callback, so each callback checks what it still needs.
 */
#include "games/levels/baseline/baseline_screens.h"

#include "core/asset_loader.h"
#include "core/audio.h"
#include "core/corvane_helper.h"
#include "core/game_state.h"
#include "core/message_screen.h"
#include "core/messages.h"
#include "core/navigation.h"
#include "core/persistence_manager.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "minigame/exercise.h"
#include "minigame/game_sounds.h"
#include "minigame/messages.h"
#include "minigame/offline_queue.h"
#include "minigame/services.h"
#include "videos/video_player.h"
#include "webservice/web_service_manager.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>

namespace corvane {

namespace {

// Indexed by level - 1. The array's size is tied to kBaseLineLevels: raising that without adding
// names leaves empty entries at the end.
constexpr std::array<std::string_view, kBaseLineLevels> kGiftItems = {"Boots",
                                                                      "Map",
                                                                      "Backpack",
                                                                      "Rope Attachment",
                                                                      "Rope",
                                                                      "Carabiner",
                                                                      "Helmet",
                                                                      "Gloves",
                                                                      "Compass",
                                                                      "Platinum Hook",
                                                                      "Platinum Carabiner",
                                                                      "Snow Shoes",
                                                                      "Goggles",
                                                                      "Spare Climbing Gear",
                                                                      "Multitool",
                                                                      "Extra Rope",
                                                                      "Ice Pick",
                                                                      "Iceberg",
                                                                      "Grappling Hook",
                                                                      "The Summitt"};
// Sent to the web service for both the reached level and the posted scores; it equals the id the
// game is registered with.
constexpr int kBaseLineGame = 17;

GameState& State() { return GameState::GetSharedInstance(); }
// May be null, so each caller tests the result before using it.
RunServices* Services(const Component& c) { return c.GetEngine().GetService<RunServices>(); }

}  // namespace

// Levels count from 1: level 1 gives "Boots". A level outside the range gives an empty view, never
// a read past the table.
std::string_view LevelGiftItemName(int level) {
  return level >= 1 && level <= kBaseLineLevels ? kGiftItems[static_cast<size_t>(level - 1)]
                                                : std::string_view();
}

// Two digits at least, so level 7 becomes "GiftItemLevel_07".
std::string LevelGiftAssetName(int level) { return fmt::format("GiftItemLevel_{:02}", level); }

std::string LevelGiftText(int level) {
  const std::string item(LevelGiftItemName(level));
  switch (level) {
    // These items have plural names (gloves, snow shoes, goggles), so the sentence says "them"
    // where the default says "it".
    case 8:
    case 12:
    case 13:
      return "Great climbing! You made it to the next waypoint and acquired the " + item +
             ". You'll find them saved within your achievements.";
    // Levels 18 to 20 have fixed texts that do not use the item's name, so a change in kGiftItems
    // does not reach them.
    case 18:
      return "Great climbing! You have climbed the serac safely.You are almost to the peak!";
    case 19:
      return "Wow, you can almost see the summit! The air is thin, stop and catch your breath and then keep "
             "moving! You unlocked the Grappling Hook.";
    case 20:
      return "Congratulations! You have reached the summit! This is the highest achievement that only the "
             "most "
             "dedicated have unlocked.";
    default:
      return "Great climbing! You made it to the next waypoint and acquired the " + item +
             ". You'll find it saved within your achievements.";
  }
}

// ---- The level menu --------------------------------------------------------------------------------

BaseLineMenuScreenController::BaseLineMenuScreenController() {
  // Only builds the widgets. The handlers are connected later, in Init and Refresh, because which
  // levels are open depends on saved progress.
  SetLayout("baseline/BaseLineMenu");
  WidgetSet& w = Widgets();
  levels_ = &w.Add<List>("Levels");
  for (int level = 1; level <= kBaseLineLevels; ++level) {
    // Every row is a widget set of its own, which is why the same names can be used in all of them
    // and looked up through LevelRow.
    WidgetSet& row = levels_->AddRow();
    // The strip's button, the tab and the detail panel of one level.
    row.Add<Button>("LevelBtn").SetText(std::to_string(level));
    row.Add<Image>("LevelIndicator");
    row.Add<Button>("TabBtn");
    // The selection highlight: Select sets its alpha to 1 on the chosen level and 0 on the others.
    row.Add<Image>("Overlay").SetAlpha(0);
    row.Add<Image>("CloseIcon");
    row.Add<Image>("Icon");
    row.Add<Text>("Level").SetText(fmt::format("Level {}", level));
    Widget& detail = row.Add<Widget>("Detail");
    detail.SetVisible(false);
    row.Add<Image>("LevelIcon");
    row.Add<Text>("DetailLevel").SetText(fmt::format("Level {}", level));
    row.Add<Text>("DetailGift").SetText(std::string(LevelGiftItemName(level)));
    // BaslineTime counts in seconds: 95 reads "1:35 of balance", the seconds padded to two digits.
    const int minutes = BaslineTime(level) / 60, seconds = BaslineTime(level) % 60;
    row.Add<Text>("DetailTime").SetText(fmt::format("{}:{:02} of balance", minutes, seconds));
  }
  StartBtn = &w.Add<Button>("StartBtn");
  StartBtn->SetText("Start");
  BackBtn = &w.Add<Button>("BackBtn");
  BackBtn->SetText("Back");
  LeaderboardBtn = &w.Add<Button>("LeaderboardBtn");
  LeaderboardBtn->SetText("Leaderboard");
  InstructionBtn = &w.Add<Button>("InstructionBtn");
  InstructionBtn->SetText("How to play");
  CloseInstructionBtn = &w.Add<Button>("CloseInstructionBtn");
  CloseInstructionBtn->SetText("Close");
  InstructionBox = &w.Add<Widget>("InstructionBox");
  InstructionBox->SetVisible(false);
  CountDownObj = &w.Add<Widget>("CountDownObj");
  countDownText = &w.Add<Text>("countDownText");
  countDownText->SetText("3");
  w.Add<Image>("Backdrop");
  ScrollRect = &w.Add<Slider>("ScrollRect");
  // The strip moves left as the level rises, so positions run from a negative end up to 0, where
  // the first levels show.
  ScrollRect->SetRange(static_cast<float>(-(NumberOfLevels - LevelPerFrame) * PixelPerLevel), 0);
}

// Keeps the stored position and the slider in step; set the strip through here and not through
// either one alone.
void BaseLineMenuScreenController::SetStripX(float x) {
  stripX_ = x;
  ScrollRect->SetValue(x);
}

// Runs each time the menu is shown, not just the first time. Refresh must come before ShowArt,
// which reads open_, and before the final selection, since Refresh clears every highlight and
// detail panel.
void BaseLineMenuScreenController::Init() {
  selectedLevel = 1;
  // Undoes what StartButtonClicked left behind when the last level was started.
  StartBtn->SetVisible(true);
  CountDownObj->SetVisible(false);
  const int reached = PersistenceManager::GetSharedInstance().GetBaseLineGameLevel();
  // With no saved level the server is asked. The answer comes later, so this showing still goes on
  // with 0 and opens level 1 alone.
  if (reached == 0) GetLevel();
  if (auto* audio = InGameAudioController::Find()) audio->PlayBackgroundAudio(GameSoundEfect::BaselineBGM);
  // The same position Select works out for level reached + 1: the strip moves by the number of
  // levels beyond the first frame.
  if (reached >= LevelPerFrame) SetStripX(static_cast<float>((LevelPerFrame - reached - 1) * PixelPerLevel));
  Refresh(reached);
  LoadArt();
  ShowArt();
  // Init runs again on every return from a level; connecting twice would make one click act twice.
  if (!wired_) {
    // Each handler is connected once over the menu's life.
    wired_ = true;
    StartBtn->Clicked.Subscribe([this] { StartButtonClicked(); });
    LeaderboardBtn->Clicked.Subscribe([this] { LeaderBoardSelected(); });
    CloseInstructionBtn->Clicked.Subscribe([this] { CloseInstruction(); });
    BackBtn->Clicked.Subscribe([this] {
      if (auto* audio = InGameAudioController::Find()) audio->StopBackgroundAudio();
      if (RunServices* services = Services(*this)) services->LoadScene("MenuScene", std::string("submenu"));
    });
    InstructionBtn->Clicked.Subscribe([this] {
      SetScreenOrientation(GetEngine(), ScreenOrientation::LandscapeLeft);
      // The app's music is stopped before the video opens; the callback given to PlayVideo starts
      // the level's own background sound again.
      if (auto* app = AudioController::Find()) app->StopMusic();
      VimeoPlayeController& player = CreateVideoPlayer(*this, Orentation::Landscape);
      const int video = CorvaneHelper::GameInstructionVideo(PremiumGameType::BaseLine).value_or(0);
      player.PlayVideo(1, video, [this] {
        if (auto* audio = InGameAudioController::Find())
          audio->PlayBackgroundAudio(GameSoundEfect::BaselineBGM);
      });
    });
  }
  // Offers the level after the last one reached, or the final level when all are done. Reaching 4
  // selects 5.
  BaseLineLevelSelected(reached >= NumberOfLevels ? NumberOfLevels : reached + 1);
}

// Opens every level up to one past the last reached: with reached = 4, levels 1 to 5 are open and
// 5 is marked as next. Calling it again with a new value is fine, since it sets each row afresh.
void BaseLineMenuScreenController::Refresh(int reached) {
  for (int level = 1; level <= kBaseLineLevels; ++level) {
    WidgetSet& row = LevelRow(level);
    const bool open = level <= reached + 1;
    // The strip button.
    auto& button = *row.Find<Button>("LevelBtn");
    button.SetInteractive(open);
    // Kept for ShowArt, which may run much later, when a picture bundle arrives.
    open_[static_cast<size_t>(level - 1)] = open;
    // The tab.
    auto& tab = *row.Find<Button>("TabBtn");
    row.Find<Image>("CloseIcon")->SetVisible(!open);
    tab.SetInteractive(open);
    std::string text = fmt::format("Level {}", level);
    // Level 1 keeps its plain label, so a new player is not told of a "next" level before playing
    // any.
    if (open && level == reached + 1 && level != 1) text = fmt::format("Next Level \n Level {}", level);
    row.Find<Text>("Level")->SetText(text);
    row.Find<Image>("Overlay")->SetAlpha(0);
    row.Find<Widget>("Detail")->SetVisible(false);
    const auto i = static_cast<size_t>(level - 1);
    // Refresh runs on every showing, so connected_ remembers which rows already have handlers.
    if (open && !connected_[i]) {
      // A level is connected when it first opens, and only then.
      connected_[i] = true;
      button.Clicked.Subscribe([this, level] { BaseLineLevelSelected(level); });
      tab.Clicked.Subscribe([this, level] { BaseLineInfoSelected(level); });
    }
  }
}

void BaseLineMenuScreenController::LoadArt() {
  AssetLoader* loader = AssetLoader::Find();
  // Leaves before any flag is set, so a later Init can still ask once a loader exists.
  if (!loader) return;
  // Each picture bundle is asked for once; its pictures are shown once it has come.
  const std::array<std::pair<const char*, const char*>, 3> bundles = {
      {{"baseline/menu", "CompletedIndicator"},
       {"baseline/gameasset", "BaseLineBG_01"},
       {"baseline/levelgift", "GiftItemLevel_01"}}};
  // The index ties each bundle to its artArrived_ flag: 0 is the menu art, 1 the game art, 2 the
  // gifts. ShowArt relies on that order. One named picture stands for its whole bundle.
  for (size_t i = 0; i < bundles.size(); ++i) {
    // Set once and never cleared, so reopening the menu does not load the bundles again.
    if (artAsked_[i]) continue;
    artAsked_[i] = true;
    loader->LoadAsset(
        bundles[i].first, bundles[i].second, AssetKind::Texture,
        [this, i](const AssetRef&) {
          artArrived_[i] = true;
          ShowArt();
        },
        Lifetime(weak_from_this()));
  }
}

// Called from Init and again as each bundle comes, in whatever order. It touches only widgets
// whose bundle has arrived, so repeated calls do no harm and the others keep waiting.
void BaseLineMenuScreenController::ShowArt() {
  if (artArrived_[1]) Widgets().Find<Image>("Backdrop")->SetSource("baseline/gameasset:BaseLineBG_01");
  for (int level = 1; level <= kBaseLineLevels; ++level) {
    WidgetSet& row = LevelRow(level);
    const bool open = open_[static_cast<size_t>(level - 1)];
    if (artArrived_[0]) {
      row.Find<Image>("LevelIndicator")
          ->SetSource(open ? "baseline/menu:CompletedIndicator" : "baseline/menu:DefaultIndicator");
      row.Find<Image>("Icon")->SetSource(open ? "baseline/menu:UnLocked" : "baseline/menu:Locked");
    }
    if (artArrived_[2])
      row.Find<Image>("LevelIcon")->SetSource("baseline/levelgift:" + LevelGiftAssetName(level));
  }
}

// The single place that changes the chosen level. It goes over all rows so that the one selected
// before loses its highlight and its detail panel.
void BaseLineMenuScreenController::Select(int level, bool moveStrip) {
  selectedLevel = level;
  for (int l = 1; l <= kBaseLineLevels; ++l) {
    LevelRow(l).Find<Image>("Overlay")->SetAlpha(l == level ? 1 : 0);
    LevelRow(l).Find<Widget>("Detail")->SetVisible(l == level);
  }
  // Levels within the first frame put the strip at 0. Beyond it, each level moves the strip one
  // more step left: three past LevelPerFrame gives -3 * PixelPerLevel.
  if (moveStrip)
    SetStripX(level < LevelPerFrame ? 0 : static_cast<float>((LevelPerFrame - level) * PixelPerLevel));
}

// A press on the strip brings the level into place.
void BaseLineMenuScreenController::BaseLineLevelSelected(int level) { Select(level, true); }
// A press on a tab leaves the strip where it is.
void BaseLineMenuScreenController::BaseLineInfoSelected(int level) { Select(level, false); }

void BaseLineMenuScreenController::StartButtonClicked() {
  StartBtn->SetVisible(false);
  CountDownObj->SetVisible(true);
  // A countdown already running is stopped first, so two presses, or a press by script, cannot
  // start the level twice.
  StopTask("CountDown");
  StartTask(CountDown(), "CountDown");
}

// Shows 3, 2 and 1 for a second each, then raises the event, three seconds in all. The game
// entry's leadInSeconds allows for this length and should change with it.
Task BaseLineMenuScreenController::CountDown() {
  for (int value = 3; value >= 1; --value) {
    _countDownValue = value;
    countDownText->SetText(std::to_string(value));
    GameSounds::Play(*this, "Tick");
    co_await Seconds(1);
  }
  // Put back for the next showing, as Init does not reset the number.
  countDownText->SetText("3");
  _countDownValue = 3;
  CountDownObj->SetVisible(false);
  // Reads selectedLevel at the end, so a level picked during the countdown is the one that starts.
  // It comes last because the scene's handler switches this menu off.
  OnBaseLineLevelSelected(selectedLevel);
}

void BaseLineMenuScreenController::LeaderBoardSelected() {
  // Without a connection the press does nothing and shows no message.
  if (!State().IsInternetConnected) return;
  ScreenNavigationController::GetSharedInstance().NavigateModal(GameScreen::BaselineLeaderboardScreen);
}

void BaseLineMenuScreenController::CloseInstruction() { InstructionBox->SetVisible(false); }

void BaseLineMenuScreenController::GetLevel() {
  Log("GetLevel");
  auto* web = GetEngine().FindComponent<WebServiceManager>(true);
  RunServices* services = Services(*this);
  // Leaves before the busy hold is taken, so the indicator is not raised for a request that is
  // never sent.
  if (!web) return;
  // Held in a member so that it outlasts this call; the reply releases it. Without run services an
  // empty hold takes its place.
  busy_ = services ? services->HoldBusy() : BusyHold();
  web->GetCurrentLevel(State().AccessToken, kBaseLineGame,
                       WebHandler::For(*this, [this](const WebServiceResponseEventArgs& r) {
                         // Released before the reply is looked at, so success and failure alike
                         // take the indicator down.
                         busy_.Release();
                         Log("webResponse.Response : {}", r.Text());
                         if (r.Usable()) {
                           // A reply that is no whole number changes nothing; the menu shows it next time.
                           const std::string& text = r.Text();
                           int level = 0;
                           // The number must use up the whole text: "12" is stored, while "12a", "
                           // 12" and an empty reply leave the saved level as it was.
                           auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
                           if (error == std::errc() && end == text.data() + text.size())
                             PersistenceManager::GetSharedInstance().SetBaseLineGameLevel(level);
                           return;
                         }
                         // A reply with code 200 that still failed may carry the server's own
                         // words, which are shown. Any other failure gets the general network
                         // text.
                         const std::string message = r.ResponseCode == 200 && !r.ErrorMessage.empty()
                                                         ? r.ErrorMessage
                                                         : std::string(Corvane2ReWriteMessages::NetworkError);
                         MessageController::ShowMessage(message, MessageScreenType::OK, "ERROR");
                       }));
}

// ---- The result screens ----------------------------------------------------------------------------

BaseLineWinScreenController::BaseLineWinScreenController() {
  // Clicks are only passed on as events. The scene controller subscribes to them once the screen
  // is open, so the screen knows nothing about levels or scores.
  SetLayout("baseline/BaseLineWin");
  WidgetSet& w = Widgets();
  NextLevel = &w.Add<Button>("NextLevel");
  NextLevel->SetText("Next level");
  BaseLineMenu = &w.Add<Button>("BaseLineMenu");
  BaseLineMenu->SetText("Levels");
  LevelGift = &w.Add<Image>("LevelGift");
  GiftInfo = &w.Add<Text>("GiftInfo");
  GiftName = &w.Add<Text>("GiftName");
  LevelText = &w.Add<Text>("LevelText");
  NextLevel->Clicked.Subscribe([this] { NextLevelEvent(); });
  BaseLineMenu->Clicked.Subscribe([this] { BaseLineMenuEvent(); });
}

void BaseLineWinScreenController::Show(const std::any& arguments) {
  ScreenControllerBase::Show(arguments);
  // The pointer form of any_cast gives null in place of an exception when the argument is missing
  // or not exactly an int, and the texts then stay unset. The caller must therefore pass a plain
  // int.
  if (const int* level = std::any_cast<int>(&arguments)) Init(*level);
}

void BaseLineWinScreenController::Init(int level) {
  GiftInfo->SetText(LevelGiftText(level));
  GiftName->SetText(std::string(LevelGiftItemName(level)));
  LevelText->SetText(fmt::format("Level {} complete", level));
  // After the last level there is nothing to go on to, so only the way back to the level menu is
  // left.
  NextLevel->SetVisible(level < kBaseLineLevels);
  // The texts are set at once and the picture follows when it has loaded. Closing the screen first
  // is covered by the weak lifetime passed along.
  if (AssetLoader* loader = AssetLoader::Find())
    loader->LoadAsset(
        ASSET_FOLDER_PATH, LevelGiftAssetName(level), AssetKind::Texture,
        [this](const AssetRef& ref) {
          LevelGift->SetSource(ref.Source());
          LevelGift->SetNativeSize(true);
        },
        Lifetime(weak_from_this()));
}

BaseLineFailedScreenController::BaseLineFailedScreenController() {
  SetLayout("baseline/BaseLineFailed");
  WidgetSet& w = Widgets();
  RetryLevelBtn = &w.Add<Button>("RetryLevelBtn");
  RetryLevelBtn->SetText("Retry");
  GameOverBtn = &w.Add<Button>("GameOverBtn");
  GameOverBtn->SetText("End");
  LevelText = &w.Add<Text>("LevelText");
  // As on the win screen, the buttons just raise events for the scene controller.
  RetryLevelBtn->Clicked.Subscribe([this] { ReStartLevelBtnClick(); });
  GameOverBtn->Clicked.Subscribe([this] { GameOverBtnClick(); });
}

// The level is shown, the time is not; the parameter has no name because it goes unused.
void BaseLineFailedScreenController::Init(int level, int /*time*/) {
  LevelText->SetText(fmt::format("Level {}", level));
}

// ---- The scene -------------------------------------------------------------------------------------

void BaseLineGameSceneControllelr::OnSceneReady() {
  // The game list may open this scene from a count-down pop-up; its levels are always an endurance run.
  State().CurrentGameType = GameType::Endurance;
  // The run services keep their own run data beside the shared state, so both are set.
  if (RunServices* services = Services(*this)) services->Run().CurrentGameType = GameType::Endurance;
  SetScreenOrientation(GetEngine(), ScreenOrientation::LandscapeLeft);
  // The level is played by tilting, so the sensor is switched on before any board exists.
  GetEngine().Input().gyroEnabled = true;
  Scene& scene = GetScene();
  // Searched for only when the builder has not set it. The namespace prefix is needed because the
  // member has the same name as its type and would hide it.
  if (!MiniGameController) MiniGameController = scene.FindComponent<corvane::MiniGameController>(true);
  if (!BaseLineMenuScreenController)
    BaseLineMenuScreenController = scene.FindComponent<corvane::BaseLineMenuScreenController>(true);
  ShowMenuScreen();
}

void BaseLineGameSceneControllelr::ShowMenuScreen() {
  if (!BaseLineMenuScreenController) return;
  // Picking a level switched the menu's object off, so it is switched on again before Init.
  BaseLineMenuScreenController->GetObject().SetActive(true);
  BaseLineMenuScreenController->Init();
  // The old subscription goes first; otherwise each return to the menu would add a listener and
  // one countdown would load several boards.
  BaseLineMenuScreenController->OnBaseLineLevelSelected.Unsubscribe(menuSubscription_);
  menuSubscription_ = BaseLineMenuScreenController->OnBaseLineLevelSelected.Subscribe(
      shared_from_this(), [this](int level) { OnBaseLineLevelSelected(level); });
}

// Hides the menu, then loads the board's template. Everything else happens in the callback: the
// old board is cleared away, the new one made, set up and started, and its result events are
// connected.
void BaseLineGameSceneControllelr::OnBaseLineLevelSelected(int level) {
  if (BaseLineMenuScreenController) BaseLineMenuScreenController->GetObject().SetActive(false);
  CurrentGameLevel = level;
  AssetLoader* loader = AssetLoader::Find();
  if (!loader) return;
  // Numbers the loads so that only the newest one counts. If a second level is picked while the
  // first still loads, the first callback holds 1, finds 2 and stops, and no second board appears.
  const int request = ++loadRequest_;
  loader->LoadAsset(
      ASSET_FOLDER_PATH, ASSET_BASELINE_BALL, AssetKind::Template,
      [this, request](const AssetRef& ref) {
        if (request != loadRequest_) return;
        Scene& scene = GetScene();
        // Must come while GameController still points to the old board, since it works through
        // that pointer.
        Unsubscribe();
        // An earlier play object goes before the new one comes.
        while (Object* old = scene.Find("PatternGameObject")) {
          // Renamed before it is destroyed so that the next Find cannot return the same object,
          // even if it lingers after Destroy; the loop would then never end.
          old->SetName("PatternGameObject (gone)");
          old->Destroy();
        }
        // Cleared here so that the early returns below cannot leave a pointer to the destroyed
        // board.
        GameController = nullptr;
        if (MiniGameController) MiniGameController->Init(BaseLineMinGameData{CurrentGameLevel});
        ScreenNavigationController::GetSharedInstance().DismissLatestScreen();
        Object* play = GetEngine().Instantiate(ref.bundle, ref.name);
        if (!play) return;
        play->SetName("PatternGameObject");
        GameController = play->Get<BaseLineGameController>();
        if (!GameController) return;
        // InitGame sets the level up and StartGame sets it going, in that order here and in
        // OnNextLevelEventListener.
        GameController->InitGame(CurrentGameLevel);
        GameController->StartGame();
        if (MiniGameController) {
          MiniGameController->ReSetMiniGame();
          MiniGameController->StartMiniGame();
        }
        auto self = shared_from_this();
        // The tokens are kept so that Unsubscribe can cut exactly these two listeners later.
        failedSubscription_ = GameController->OnLevelFailed.Subscribe(
            self, [this](int l, int s, int t) { OnLevelFailedEventListener(l, s, t); });
        successSubscription_ = GameController->OnLevelSuccess.Subscribe(
            self, [this](int l, int s, int t) { OnLevelSuccessEventListener(l, s, t); });
      },
      Lifetime(weak_from_this()));
}

// Does nothing without a board. Call it before GameController is cleared, or the listeners stay
// connected with no way to reach them.
void BaseLineGameSceneControllelr::Unsubscribe() {
  if (!GameController) return;
  GameController->OnLevelFailed.Unsubscribe(failedSubscription_);
  GameController->OnLevelSuccess.Unsubscribe(successSubscription_);
}

void BaseLineGameSceneControllelr::OnLevelSuccessEventListener(int level, int score, int time) {
  // A result is already on screen, so another event is dropped; without this the score could be
  // posted twice and two screens stacked.
  if (IsScreenOverlay) return;
  // Filled for the share card, which is opened from the callback below.
  GameOverInfo info;
  info.Level = std::to_string(level);
  info.Score = score;
  info.Time = static_cast<float>(time);
  IsScreenOverlay = true;
  PostScoreToServer(level, score, time, BaseLineLevelStatus::Win);
  if (RunServices* services = Services(*this)) services->SaveWorkoutTime(time);
  if (MiniGameController) {
    MiniGameController->StopMiniGame();
    MiniGameController->ReSetScore(score);
  }
  // The callback holds a handle and not a bare pointer, because the scene may be gone by the time
  // the screen opens; Get then gives null and nothing is connected.
  auto self = GetHandle<BaseLineGameSceneControllelr>();
  ScreenNavigationController::GetSharedInstance().NavigateModal(
      GameScreen::BaseLineWinScreen, std::any(CurrentGameLevel), [self, info](Object& screen) {
        BaseLineGameSceneControllelr* me = self.Get();
        auto* win = screen.Get<BaseLineWinScreenController>();
        if (!me || !win) return;
        auto owner = me->shared_from_this();
        // Subscribed on each opening, under the scene controller as owner. The bare pointer is
        // used only by listeners tied to that owner.
        win->NextLevelEvent.Subscribe(owner, [me] { me->OnNextLevelEventListener(); });
        win->BaseLineMenuEvent.Subscribe(owner, [me] { me->OnBaseLineMenuEventListener(); });
        // The share card lies over the win screen until it is closed.
        if (shareCard) shareCard(me->GetScene(), info);
      });
}

// Follows the success path, but posts a loss, opens no share card and hands the level over through
// Init, as no argument is passed to the screen.
void BaseLineGameSceneControllelr::OnLevelFailedEventListener(int level, int score, int time) {
  if (IsScreenOverlay) return;
  if (RunServices* services = Services(*this)) services->SaveWorkoutTime(time);
  IsScreenOverlay = true;
  if (MiniGameController) {
    MiniGameController->StopMiniGame();
    MiniGameController->ReSetScore(score);
  }
  PostScoreToServer(level, score, time, BaseLineLevelStatus::Loss);
  auto self = GetHandle<BaseLineGameSceneControllelr>();
  ScreenNavigationController::GetSharedInstance().NavigateModal(
      GameScreen::BaseLineFailedScreen, std::any{}, [self, level, time](Object& screen) {
        BaseLineGameSceneControllelr* me = self.Get();
        auto* failed = screen.Get<BaseLineFailedScreenController>();
        if (!me || !failed) return;
        failed->Init(level, time);
        auto owner = me->shared_from_this();
        failed->ReStartLevelBtnClick.Subscribe(owner, [me] { me->OnReStartLevelEventListener(); });
        failed->GameOverBtnClick.Subscribe(owner, [me] { me->OnGameOverEventListener(); });
      });
}

void BaseLineGameSceneControllelr::CloseShareCard() {
  while (Object* card = GetScene().Find("ShareCard")) {
    // Renamed first for the same reason as the old board: the search must not find this card
    // again.
    card->SetName("ShareCard (closed)");
    card->Destroy();
  }
}

void BaseLineGameSceneControllelr::OnNextLevelEventListener() {
  // Lets the next level's result through again.
  IsScreenOverlay = false;
  CloseShareCard();
  if (MiniGameController) {
    MiniGameController->ReSetMiniGame();
    MiniGameController->ResumeMiniGame();
  }
  // Stops at the last level, so a press there would replay it. The new number must be set before
  // ResetData and InitGame read it.
  if (CurrentGameLevel < kBaseLineLevels) ++CurrentGameLevel;
  ScreenNavigationController::GetSharedInstance().DismissLatestScreen();
  if (MiniGameController) MiniGameController->ResetData(BaseLineMinGameData{CurrentGameLevel});
  if (GameController) {
    // The same board is used again for the next level, so the result listeners stay connected and
    // need no new subscription.
    GameController->InitGame(CurrentGameLevel);
    GameController->StartGame();
  }
  if (MiniGameController) MiniGameController->ReSetMiniGame();
}

void BaseLineGameSceneControllelr::OnReStartLevelEventListener() {
  IsScreenOverlay = false;
  // A retry still waiting is stopped, so quick presses do not reset and resume the board twice.
  StopTask("Retry");
  StartTask(Retry(), "Retry");
  ScreenNavigationController::GetSharedInstance().DismissLatestScreen();
}

// Resets board and run at once and lets both go after 0.2 seconds, so play does not resume in the
// same moment the failed screen closes. The pointers are tested again after the wait because the
// board may have been cleared meanwhile.
Task BaseLineGameSceneControllelr::Retry() {
  if (GameController) GameController->ReSetGame();
  if (MiniGameController) MiniGameController->ReSetMiniGame();
  co_await Seconds(0.2);
  if (GameController) GameController->ResumeGame();
  if (MiniGameController) MiniGameController->ResumeMiniGame();
}

void BaseLineGameSceneControllelr::OnBaseLineMenuEventListener() {
  IsScreenOverlay = false;
  CloseShareCard();
  // The order matters: unsubscribe through the pointer, destroy the board, then clear the pointer.
  // ShowMenuScreen comes last, and the next pick builds a new board.
  Unsubscribe();
  if (GameController) GameController->GetObject().Destroy();
  GameController = nullptr;
  ScreenNavigationController::GetSharedInstance().DismissLatestScreen();
  ShowMenuScreen();
}

void BaseLineGameSceneControllelr::OnGameOverEventListener() {
  // IsScreenOverlay stays set here, so a late result event is still ignored while the run ends.
  if (MiniGameController) MiniGameController->GameOver();
}

// Sends the result, or stores it when offline. The body is built once for both ways, so a stored
// score carries the local time of play and not that of sending. Without the services or the queue
// nothing is recorded.
void BaseLineGameSceneControllelr::PostScoreToServer(int level, int score, int time,
                                                     BaseLineLevelStatus status) {
  RunServices* services = Services(*this);
  auto* queue = GetEngine().GetService<LocalExerciseDataController>();
  if (!services || !queue) return;
  BusyHold busy = services->HoldBusy();
  // A win counts the level's full set time, a loss the time actually played: with 90 seconds set
  // and a failure after 40, 40 is sent.
  const int duration = status == BaseLineLevelStatus::Win ? BaslineTime(level) : time;
  const std::string body =
      BuildLevelExerciseBody(kBaseLineGame, level, score, duration, status == BaseLineLevelStatus::Win,
                             services->AccessToken(), services->LocalDateTime());
  if (!services->IsOnline()) {
    Log("no connection");
    queue->AddToExerciseDataList(body);
    return;
  }
  // The progress text drops the sign, so -45 becomes "45"; the posted body keeps the value as it
  // is.
  const std::string durationText = std::to_string(duration < 0 ? -duration : duration);
  const std::string scoreText = std::to_string(score);
  // The busy hold is copied into the handler so that it lasts until the reply, which releases it
  // before any of the early returns.
  queue->PostNow(body, [services, busy, durationText, scoreText](const ServiceReply& reply) mutable {
    busy.Release();
    // An ended session shows no message here and leaves the progress untouched.
    if (reply.sessionEnded) return;
    if (reply.status != 200) {
      Log(" NetworkError");
      services->ShowMessage(std::string(messages::kErrorTitle), std::string(messages::kSaveInLocalDB));
      return;
    }
    if (!reply.success) {
      Log(" ExcerciseCreationFailed");
      services->ShowMessage(std::string(messages::kErrorTitle),
                            std::string(messages::kExcerciseCreationFailed));
      return;
    }
    const ExerciseReply parsed = ExerciseReply::Parse(reply.text);
    if (!parsed.rank) return;  // the indicator is already down
    // Parsed without exceptions: text that is not JSON gives a discarded value, which fails the
    // is_object test, and the high score stays as it was.
    const auto json = nlohmann::json::parse(reply.text, nullptr, false);
    if (json.is_object() && json.contains("top_score")) {
      const auto& top = json["top_score"];
      int value = 0;
      // The score may come as a number or as text: 120 and "120" both give 120. Anything else,
      // such as null or a fraction, gives 0.
      if (top.is_number_integer()) value = top.get<int>();
      if (top.is_string()) {
        const std::string t = top.get<std::string>();
        std::from_chars(t.data(), t.data() + t.size(), value);
      }
      services->Run().HighScore = value;
    }
    // Reached whenever the reply has a rank, with or without a top score.
    services->UpdateProgress(durationText, scoreText);
  });
}

}  // namespace corvane
